// Writing finished sounds in the two formats the game opens: Ogg Vorbis and MP3.
#pragma once

#include <cstdint>
#include <string>

#include "synth.h"

namespace soundgen {

// Variable bit rate Vorbis at `quality` (-0.1 … 1.0). The stream serial number is fixed so that
// the same sound always gives the same bytes. Throws std::runtime_error on failure.
void writeOgg(const std::string& path, const Stereo& sound, float quality, int serial);

// Variable bit rate MP3 at `vbrQuality` (0 best … 9), with the header frame that tells decoders the exact
// length (encoder delay and padding), so a looping sound joins its start without a gap.
void writeMp3(const std::string& path, const Stereo& sound, int vbrQuality);

}  // namespace soundgen

// Writing a run's mix to a WAV file: what the player would have heard, for listening and measuring.
#pragma once

#include <span>
#include <string>

namespace replay {

// Writes interleaved left, right floats at `rate` as a 32-bit float stereo WAV file, levels beyond full
// scale kept as they are (an overloaded mix stays visible to a meter). False when the file cannot be
// written or the mix is too long for a WAV file's 32-bit sizes.
bool writeWav(const std::string& path, std::span<const float> mix, int rate);

}  // namespace replay

// The menu music: three pieces composed by the generator from a seed each.
#pragma once

#include <cstdint>

#include "synth.h"

namespace soundgen {

Stereo composeAgainstEvil(std::uint64_t seed);  // heroic march: D major, 112 beats a minute, arch form
Stereo composeEndOfGame(std::uint64_t seed);    // tense: F minor, 96 beats a minute, one late climax
Stereo composeWhosNext(std::uint64_t seed);     // driving dance: E minor, 138 beats a minute, break and build

}  // namespace soundgen

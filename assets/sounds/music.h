// The menu music: three pieces composed by the generator from a seed each.
#pragma once

#include <cstdint>

#include "synth.h"

namespace soundgen {

Stereo composeAgainstEvil(std::uint64_t seed);  // heroic: D major, 112 beats a minute
Stereo composeEndOfGame(std::uint64_t seed);    // tense: F minor, 96 beats a minute
Stereo composeWhosNext(std::uint64_t seed);     // driving: E minor, 138 beats a minute

}  // namespace soundgen

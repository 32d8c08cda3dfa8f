// The menu music: three pieces, each with its own form and its own band, composed from a seed each.
#pragma once

#include <cstdint>

#include "synth.h"

namespace soundgen {

Stereo composeAgainstEvil(std::uint64_t seed);  // heroic march, D major, 112 a minute: strain, trio, strain returned
Stereo composeEndOfGame(std::uint64_t seed);    // tense, F minor, 96 a minute: a theme and variations to one climax
Stereo composeWhosNext(std::uint64_t seed);     // driving dance, E minor, 138 a minute: one riff that keeps evolving

}  // namespace soundgen

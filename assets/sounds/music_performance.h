// Playing a written score into the stereo mix a listener hears.
#pragma once

#include <cstdint>

#include "music_score.h"

namespace soundgen {

// Plays every track on its instrument into one stereo mix with the piece's hall; refuses a copied section.
// `seed` is the composer's: the performance draws its own numbers from it.
Stereo perform(const Score& score, std::uint64_t seed);

}  // namespace soundgen

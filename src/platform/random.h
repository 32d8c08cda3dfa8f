// The runtime's uniform random numbers (RND), seeded from the backend clock's time of day.
#pragma once

#include <cstdint>

namespace platform {

// A 32-bit float r with 0 ≤ r < 1 at 24-bit resolution.
float rnd();
// Seeds from the backend clock's time of day: the real time on the real backend, a fixed day on a
// virtual clock (installing a backend does this; the game does it again during start-up).
void seedRandomFromTimeOfDay();
// Seeds with a fixed value: the same seed gives the same sequence (tests, replays).
void seedRandom(std::uint64_t seed);

}  // namespace platform

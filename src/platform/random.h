// The runtime's uniform random numbers (RND), seeded from the time of day at start.
#pragma once

#include <cstdint>

namespace platform {

// A 32-bit float r with 0 ≤ r < 1 at 24-bit resolution.
float rnd();
// Seeds from the time of day (the game does this once during start-up).
void seedRandomFromTimeOfDay();
// Seeds with a fixed value: the same seed gives the same sequence (tests, replays).
void seedRandom(std::uint64_t seed);

}  // namespace platform

// RND: a splitmix64 generator with 24-bit float output.
#include "platform/random.h"

#include "platform/backend.h"

namespace platform {
namespace {

std::uint64_t state = 0x853c49e6748fea9bULL;  // whole run; reseeded when a backend is installed and at start-up

// splitmix64: every seed, zero included, gives a well-mixed sequence.
std::uint64_t next() {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

float rnd() {
  constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24: 24 bits fit a float mantissa exactly
  return static_cast<float>(next() >> 40) * kScale;
}

void seedRandomFromTimeOfDay() {
  seedRandom(static_cast<std::uint64_t>(backend().clock->timeOfDayUs()));
}

void seedRandom(std::uint64_t seed) { state = seed; }

}  // namespace platform

// The one float-to-integer rule of the game and the runtime: nearest, an exact half to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// 2.5 → 2, 3.5 → 4, −2.5 → −2. Independent of the floating-point rounding mode in force.
inline double roundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for every double
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Rounds and converts; the value must lie inside the 32-bit range (callers range-check outside data).
inline std::int32_t roundToInt(double value) { return static_cast<std::int32_t>(roundHalfEven(value)); }

}  // namespace platform

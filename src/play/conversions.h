// Small conversions the stage routines share: floats into the 16-bit records, and kind names.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/errors.h"
#include "platform/rounding.h"

namespace play {

// Rounds half to even into a 16-bit field; a value the field cannot hold raises Overflow and the
// field keeps `kept` (a hostile stage's speed must not turn into undefined behaviour).
inline std::int16_t toInt16(double value, std::int16_t kept) {
  const double rounded = platform::roundHalfEven(value);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max())) {
    platform::raiseError(platform::kOverflow);
    return kept;
  }
  return static_cast<std::int16_t>(rounded);
}

// A fixed-width name without the blanks that pad it.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Jets leave explosions; every other kind leaves blood.
inline bool isJet(std::string_view kind) { return kind == "jet1" || kind == "jet2" || kind == "jet3"; }

}  // namespace play

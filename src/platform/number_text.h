// Number text: the form in which the runtime writes numbers into data files and shows them on screen.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace platform {

// A blank before a number that is 0 or positive, its minus sign before a negative one: " 90", "-1".
std::string signedNumberText(std::int64_t value);
std::string unsignedNumberText(std::uint64_t value);

// A 64-bit float with at most 16 significant digits, no leading 0 before the point and D for large and
// tiny exponents: 0.1 → " .1", -0.5 → "-.5", 0.9999999999999999 → " 1.0", 1.5e17 → " 1.5D+17".
std::string numberText(double value);

template <std::signed_integral T>
std::string numberText(T value) {
  return signedNumberText(value);
}
template <std::unsigned_integral T>
std::string numberText(T value) {
  return unsignedNumberText(value);
}

}  // namespace platform

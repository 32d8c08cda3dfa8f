// Number text for integers and 64-bit floats.
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string signedNumberText(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string text(digits, end);
  return value < 0 ? text : " " + text;
}

std::string unsignedNumberText(std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return " " + std::string(digits, end);
}

namespace {

// The significant digits of `value` in scientific form, `count` of them, and the decimal exponent.
struct Scientific {
  std::string digits;
  int exponent = 0;
};

Scientific scientific(double magnitude, int count) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);  // "d.ddd…e±xx"
  Scientific form;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') form.digits += *p;
  }
  form.exponent = std::atoi(p + 1);
  return form;
}

}  // namespace

std::string numberText(double value) {
  const char* sign = std::signbit(value) ? "-" : " ";
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) return std::string(sign) + "nan";
  if (std::isinf(value)) return std::string(sign) + "inf";

  // Sixteen significant digits, except that a 9 in the sixteenth place is rounded away at fifteen:
  // that hides the binary noise of sums such as 0.1 stepped nine times.
  Scientific form = scientific(magnitude, 16);
  const int e = form.exponent;
  int shownExponent = e;
  if (form.digits[15] == '9') {
    const Scientific shorter = scientific(magnitude, 15);
    form.digits = shorter.digits + "0";
    // Rounding up can carry into a new leading digit (9.99… → 10.0…); the exponential form must then
    // show the larger exponent, or the text would name a number ten times too small.
    shownExponent = shorter.exponent;
  }
  const auto lastNonZero = form.digits.find_last_not_of('0');
  if (lastNonZero == std::string::npos) return " 0";  // zero, and negative zero as well
  const int d = static_cast<int>(lastNonZero) + 1;

  if (e <= 15 && e - d >= -17) {
    // Fixed point: the decimals are decided by the digits found above, with the exponent before
    // any carry, so 0.9999999999999999 keeps one decimal and reads " 1.0".
    const int decimals = std::max(0, d - e - 1);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, magnitude);
    std::string fixed = text;
    if (fixed.starts_with("0.")) fixed.erase(0, 1);
    return sign + fixed;
  }

  std::string text = sign;
  text += form.digits[0];
  if (d > 1) {
    text += '.';
    text.append(form.digits, 1, static_cast<std::size_t>(d - 1));
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "D%c%02d", shownExponent < 0 ? '-' : '+', std::abs(shownExponent));
  return text + exponent;
}

}  // namespace platform

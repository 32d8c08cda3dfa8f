// Number text for integers and 64-bit floats, and reading it back with the number reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "platform/files.h"
#include "platform/number_text.h"
#include "scratch_folder.h"

namespace {

TEST(NumberText, Integers) {
  EXPECT_EQ(platform::numberText(std::int8_t{0}), " 0");
  EXPECT_EQ(platform::numberText(std::int8_t{-1}), "-1");
  EXPECT_EQ(platform::numberText(std::int16_t{90}), " 90");
  EXPECT_EQ(platform::numberText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(platform::numberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(platform::numberText(std::uint16_t{65535}), " 65535");
  EXPECT_EQ(platform::numberText(std::numeric_limits<std::uint64_t>::max()), " 18446744073709551615");
}

TEST(NumberText, Floats) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1, " 1"},
      {0.1, " .1"},
      {-0.5, "-.5"},
      {2.5, " 2.5"},
      {123.456, " 123.456"},
      {0.9999999999999999, " 1.0"},  // the ninth rounds up, the decimals stay
      {1.5e17, " 1.5D+17"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.30000000000000004, " .3"},
      {0.7999999999999999, " .8"},
      {0.8999999999999999, " .9"},
      {-1, "-1"},
      {100, " 100"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {-1234567890123456.0, "-1234567890123456"},
      {0.001, " .001"},
      {1e-16, " .0000000000000001"},
      {1.5e-16, " 1.5D-16"},
      {1e-17, " 1D-17"},
      {1.25e-300, " 1.25D-300"},
      {-6.02214076e23, "-6.02214076D+23"},
      {1.7976931348623157e308, " 1.797693134862316D+308"},
      {5e-324, " 4.940656458412465D-324"},
      {1.0 / 3, " .3333333333333333"},
      {2.0 / 3, " .6666666666666666"},  // 16th digit 6 after rounding: kept at sixteen
      {99.99999999999999, " 100"},
      {9.999999999999999e20, " 1D+21"},  // the carry moves the exponent, or the text would say 1D+20
      {-9.999999999999999e-21, "-1D-20"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::numberText(c.value), c.text) << c.value;
}

using NumberTextRoundTrip = files_test::ScratchFolder;

// Written as a number line and read back, a float gives its value rounded to 16 significant digits
// (15 when the sixteenth is a 9), except that a whole number below 10^16 keeps all its digits; and every
// text is one the reader takes whole.
TEST_F(NumberTextRoundTrip, RandomDoublesReadBackAsTheirShortenedValue) {
  std::mt19937_64 random(20261215);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    double v;
    if (i % 2 == 0) {  // any bit pattern: tiny, huge and denormal values as well
      const std::uint64_t bits = random();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    } else {  // the magnitudes the game meets, and whole numbers with a 9 in the 16th place
      v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 100);
      if (i % 3 == 0) v = std::nextafter(std::round(v), 0.0);
      if (i % 5 == 0) v = 1e15 + static_cast<double>(random() % 1000000000) * 1000 + 9;
    }
    values.push_back(v);
  }

  const int file = platform::freeFile();
  platform::openFile("numbers.txt", platform::OpenMode::Output, file);
  for (double v : values) platform::writeNumberLine(file, v);
  platform::closeFile(file);

  platform::openFile("numbers.txt", platform::OpenMode::Input, file);
  for (double v : values) {
    char sixteen[40], fifteen[40];
    std::snprintf(sixteen, sizeof sixteen, "%.15e", std::fabs(v));
    std::snprintf(fifteen, sizeof fifteen, "%.14e", std::fabs(v));
    const bool nine = sixteen[16] == '9';
    const std::string digits = nine ? std::string(1, fifteen[0]) + std::string(fifteen + 2, 14)
                                    : std::string(1, sixteen[0]) + std::string(sixteen + 2, 15);
    const int significant = static_cast<int>(digits.find_last_not_of('0')) + 1;
    const int exponent = std::atoi(sixteen + 18);
    double expected = std::copysign(std::strtod(nine ? fifteen : sixteen, nullptr), v);
    if (exponent <= 15 && significant <= exponent + 1) expected = std::nearbyint(v);

    double back = -7;
    platform::readNumber(file, back);
    ASSERT_EQ(back, expected) << sixteen << " written as " << platform::numberText(v);
  }
  platform::closeFile(file);
  EXPECT_TRUE(rt.errors.codes().empty());
}

}  // namespace

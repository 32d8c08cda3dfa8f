// The rounding rule, RND and the error report path.
#include <gtest/gtest.h>

#include <limits>

#include "platform/errors.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace {

// Calls the rounding and random functions directly, with no backend, while the tests that raise an
// error or end the program first construct a HeadlessBackend. It records each report and supplies
// the decision, so one test sees raiseError both return and throw. Ending the program arrives as a
// ProgramExit exception, whose status the tests catch and read.
TEST(Rounding, NearestWithHalvesToEven) {
  struct Case { double in, out; };
  // The last value is 2^52 + 1, where doubles lie one apart: adding 0.5 and flooring would give
  // 4503599627370498, so it must come back unchanged.
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{1.5, 2},
                       Case{-0.5, 0}, Case{2.4999999, 2}, Case{2.5000001, 3}, Case{-1.2, -1}, Case{1e300, 1e300},
                       Case{4503599627370497.0, 4503599627370497.0}}) {
    EXPECT_EQ(platform::roundHalfEven(c.in), c.out) << c.in;
  }
}

TEST(Random, StaysInUnitIntervalOn24BitGrid) {
  platform::seedRandom(42);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const float r = platform::rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // Scaling by 2^24 is exact in a float, so a whole product proves that r is a multiple of
    // 2^-24.
    ASSERT_EQ(r * 16777216.0f, std::floor(r * 16777216.0f));
    sum += r;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(Random, SameSeedSameSequence) {
  platform::seedRandom(7);
  const float a = platform::rnd(), b = platform::rnd();
  platform::seedRandom(7);
  EXPECT_EQ(platform::rnd(), a);
  EXPECT_EQ(platform::rnd(), b);
}

TEST(Errors, ContinueReturnsToCallerAndDeclineEndsWithFailureStatus) {
  platform::headless::HeadlessBackend rt;
  platform::raiseError(platform::kFileNotFound, "Save_Game/save.dat");
  ASSERT_EQ(rt.errors.errors.size(), 1u);
  EXPECT_EQ(rt.errors.errors[0].code, 53);
  EXPECT_GT(rt.errors.errors[0].where.line(), 0u);
  EXPECT_EQ(platform::errorDescription(53), "File not found");

  // With decide left alone, the report above let the caller go on; answering End makes the next
  // raiseError throw.
  rt.errors.decide = [](const platform::RuntimeError&) { return platform::ErrorDecision::End; };
  try {
    platform::raiseError(platform::kOverflow);
    FAIL() << "declining did not end the program";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, platform::kExitAfterError);
  }
}

TEST(Errors, EndOperationWaitsForAKeyThenExitsWithZero) {
  platform::headless::HeadlessBackend rt;
  try {
    platform::endProgram();
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(rt.errors.endKeyWaits, 1);
}

TEST(Errors, EveryRuntimeCodeHasItsDescription) {
  // Comparing with the generic text catches a code that has no entry of its own.
  for (int code : {5, 6, 9, 53, 62, 63, 64, 75}) EXPECT_NE(platform::errorDescription(code), "Unprintable error") << code;
  EXPECT_EQ(platform::errorDescription(62), "Input past end of file");
  EXPECT_EQ(platform::errorDescription(75), "Path/File access error");
}

}  // namespace

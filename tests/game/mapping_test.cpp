// Random ranges, range mapping and the two-point selector.
#include <gtest/gtest.h>

#include <array>

#include "platform/random.h"
#include "platform/rounding.h"
#include "world/mapping.h"

namespace {

TEST(P5Random, ExchangesReversedBoundsInTheCallersVariables) {
  platform::seedRandom(1);
  float low = 14, high = 1;
  for (int i = 0; i < 1000; ++i) {
    const float r = P5RANDOM(low, high);
    ASSERT_GE(r, 1.0f);
    ASSERT_LT(r, 14.0f);
  }
  // The exchange stays in the caller's variables, so only the first draw meets reversed bounds.
  EXPECT_EQ(low, 1.0f);
  EXPECT_EQ(high, 14.0f);
  EXPECT_EQ(P5RANDOM(5, 5), 5.0f);
}

TEST(P5Random, RoundedStageNumbersFavourTheInnerValues) {
  // A stage drawn as P5RANDOM(1, 14) rounded half-to-even: 1 and 14 half as often as each of 2 to 13.
  platform::seedRandom(2026);
  // Slot 0 only lets a stage number serve as the index; at() throws on a number past 14.
  std::array<int, 15> counts{};
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) ++counts.at(platform::roundToInt(P5RANDOM(1, 14)));
  // The range is 13 wide and 1 gets only the draws up to 1.5, so 0.5 / 13, about 0.038, against
  // 0.077 for an inner stage.
  EXPECT_NEAR(counts[1] / double(kDraws), 0.5 / 13, 0.004);
  EXPECT_NEAR(counts[14] / double(kDraws), 0.5 / 13, 0.004);
  for (int stage = 2; stage <= 13; ++stage) EXPECT_NEAR(counts[stage] / double(kDraws), 1.0 / 13, 0.005) << stage;
}

TEST(P5Map, MapsLinearlyWithoutClamping) {
  EXPECT_EQ(P5MAP(0, 0, 600, 1, -1), 1.0f);
  EXPECT_EQ(P5MAP(600, 0, 600, 1, -1), -1.0f);
  // 900 lies 1.5 ranges along: 1 + 1.5 * -2 = -2.
  EXPECT_EQ(P5MAP(900, 0, 600, 1, -1), -2.0f);
  EXPECT_EQ(P5MAP(300, 0, 600, 1, -1), 0.0f);
}

TEST(Map, SelectsOnlyAtTheTwoPoints) {
  // Between the points the result is 0, not the interpolated 12.
  EXPECT_EQ(MAP(0.5f, 0, 1, 8, 16), 0.0f);
  EXPECT_EQ(MAP(0, 0, 1, 8, 16), 8.0f);
  EXPECT_EQ(MAP(1, 0, 1, 8, 16), 16.0f);
  // When both points coincide, the second one's value wins.
  EXPECT_EQ(MAP(3, 3, 3, 8, 16), 16.0f);
}

}  // namespace

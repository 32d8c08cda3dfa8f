// The blur kernels against the plain rule on made-up pictures of awkward sizes and pass counts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "blur_agreement.h"

namespace {

using namespace platform;

// Sizes around the SIMD widths, the 4 x 4 blocks, the chunk of diagonals and the short-diagonal fallback;
// pass counts within one sweep of the diagonal ring, exactly one full sweep, and more than one.
TEST(BlurKernels, AgreeWithThePlainRuleOnRandomPicturesOfAwkwardSizes) {
  std::mt19937 random(19);
  const std::pair<int, int> sizes[] = {{1, 1},   {1, 9},    {9, 1},    {2, 2},   {5, 3},   {3, 7},   {7, 8},
                                       {8, 8},   {3, 50},   {50, 3},   {9, 17},  {24, 24}, {25, 23}, {33, 31},
                                       {47, 49}, {100, 60}, {61, 130}, {801, 27}, {13, 301}};
  for (const auto& [width, height] : sizes) {
    for (const int passes : {1, 2, 5, 8, 9, 17}) {
      // Saturated and empty pixels among random ones, so sums reach 0 and 1020 and every remainder.
      std::vector<Colour> original(std::size_t(width) * std::size_t(height));
      for (auto& p : original) {
        const unsigned kind = random() % 4;
        p = kind == 0 ? 0xFFFFFFFFu : kind == 1 ? 0u : Colour(random());
      }
      blur_testing::expectAllKernelsAgree(
          original, width, height, passes,
          std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(passes) + " passes");
    }
  }
}

TEST(BlurKernels, ZeroPassesLeaveThePictureAlone) {
  std::vector<Colour> pixels(40 * 30, rgba(10, 20, 30, 40));
  const std::vector<Colour> original = pixels;
  detail::blurDiagonal(pixels.data(), 40, 30, 0);
  detail::blurPacked(pixels.data(), 40, 30, 0);
  blurPixels(pixels.data(), 40, 30, 0);
  EXPECT_EQ(pixels, original);
}

}  // namespace

// The vector blend kernels against the one-pixel rule: every alpha, source and destination channel value
// over an opaque destination, and large random spans and scaled copies over any destination.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/image.h"

namespace {

using namespace platform;

// Each test runs on every instruction set the kernels are written for, up to what the processor has.
class BlendKernels : public testing::TestWithParam<detail::BlendKernels> {
 protected:
  void SetUp() override { before_ = detail::limitBlendKernels(GetParam()); }
  void TearDown() override { detail::limitBlendKernels(before_); }

 private:
  detail::BlendKernels before_ = detail::BlendKernels::Avx2;
};
INSTANTIATE_TEST_SUITE_P(InstructionSets, BlendKernels,
                         testing::Values(detail::BlendKernels::Avx2, detail::BlendKernels::Ssse3,
                                         detail::BlendKernels::Sse2),
                         [](const testing::TestParamInfo<detail::BlendKernels>& set) {
                           switch (set.param) {
                             case detail::BlendKernels::Avx2: return "Avx2";
                             case detail::BlendKernels::Ssse3: return "Ssse3";
                             case detail::BlendKernels::Sse2: break;
                           }
                           return "Sse2";
                         });

// Index of the first pixel where two spans differ, or -1.
long firstDifference(const std::vector<Colour>& a, const std::vector<Colour>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return long(i);
  return -1;
}

// For each source alpha, a span of 256 x 256 pixels pairs every source channel value with every
// destination channel value, in red, green and blue at once (in different orders), over opaque pixels.
TEST_P(BlendKernels, EveryAlphaAndChannelPairOverAnOpaqueDestinationFollowsTheRule) {
  constexpr int kPairs = 256 * 256;
  std::vector<Colour> source(kPairs), destination(kPairs), expected(kPairs), fast(kPairs);
  for (int k = 0; k < kPairs; ++k) {
    const int d = k & 255;
    destination[std::size_t(k)] = rgb(d, 255 - d, d ^ 0x5A);
  }
  for (int a = 0; a < 256; ++a) {
    for (int k = 0; k < kPairs; ++k) {
      const int s = k >> 8;
      source[std::size_t(k)] = rgba(s, 255 - s, s ^ 0x5A, a);
      expected[std::size_t(k)] = reference::blendPixel(source[std::size_t(k)], destination[std::size_t(k)]);
    }
    fast = destination;
    detail::blendSpan(fast.data(), source.data(), kPairs);
    const long at = firstDifference(fast, expected);
    ASSERT_EQ(at, -1) << "alpha " << a << ": " << std::hex << source[std::size_t(at)] << " over "
                      << destination[std::size_t(at)] << " gave " << fast[std::size_t(at)] << ", not "
                      << expected[std::size_t(at)];
  }
}

// A colour over every destination channel value: the span kernel of boxes, veils and panels.
TEST_P(BlendKernels, EveryColourChannelAndAlphaOverEveryOpaqueValueFollowsTheRule) {
  std::vector<Colour> destination(256), expected(256), fast(256);
  for (int d = 0; d < 256; ++d) destination[std::size_t(d)] = rgb(d, 255 - d, d ^ 0x5A);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      const Colour colour = rgba(c, 255 - c, c ^ 0x5A, a);
      for (int d = 0; d < 256; ++d) expected[std::size_t(d)] = reference::blendPixel(colour, destination[std::size_t(d)]);
      fast = destination;
      detail::blendColourSpan(fast.data(), colour, 256);
      const long at = firstDifference(fast, expected);
      ASSERT_EQ(at, -1) << std::hex << colour << " over " << destination[std::size_t(at)] << " gave "
                        << fast[std::size_t(at)] << ", not " << expected[std::size_t(at)];
    }
}

// Random pixels where destinations are opaque in long stretches and partly transparent or clear in others
// (pictures being built: panels, text on cleared images), at every start offset and length.
Colour randomSource(std::mt19937& random) {
  const Colour c = random();
  switch (random() % 4) {
    case 0: return c & 0x00FFFFFFu;
    case 1: return c | 0xFF000000u;
    default: return c;
  }
}

TEST_P(BlendKernels, LongRandomSpansOverMixedDestinationsFollowTheRule) {
  std::mt19937 random(19);
  for (int round = 0; round < 400; ++round) {
    // Pixels before `start` and after the run are there to show that nothing outside it is touched.
    const int count = int(random() % 1200), start = int(random() % 8), end = start + count;
    std::vector<Colour> source(std::size_t(end + 8)), destination(std::size_t(end + 8));
    bool opaque = true;
    for (std::size_t i = 0; i < source.size(); ++i) {
      if (random() % 64 == 0) opaque = !opaque;
      source[i] = round % 3 == 0 ? Colour(random()) : randomSource(random);
      const Colour d = random();
      destination[i] = opaque ? d | 0xFF000000u : random() % 3 == 0 ? d & 0x00FFFFFFu : d;
    }
    std::vector<Colour> expected = destination;
    for (std::size_t i = std::size_t(start); i < std::size_t(end); ++i) expected[i] = reference::blendPixel(source[i], destination[i]);
    std::vector<Colour> fast = destination;
    detail::blendSpan(fast.data() + start, source.data() + start, count);
    ASSERT_EQ(firstDifference(fast, expected), -1) << "round " << round;

    const Colour colour = random();
    for (std::size_t i = std::size_t(start); i < std::size_t(end); ++i) expected[i] = reference::blendPixel(colour, destination[i]);
    fast = destination;
    detail::blendColourSpan(fast.data() + start, colour, count);
    ASSERT_EQ(firstDifference(fast, expected), -1) << "colour round " << round;
  }
}

// Every short run at every start: slivers of one to three pixels, and the last one to three pixels of
// longer runs, which go through a group of four ending with the run (its first lanes blended already).
TEST_P(BlendKernels, EveryShortRunLengthFollowsTheRuleAndTouchesNothingOutside) {
  std::mt19937 random(29);
  for (int count = 0; count <= 24; ++count)
    for (int start = 0; start < 8; ++start)
      for (const bool opaqueBelow : {true, false}) {
        std::vector<Colour> source(std::size_t(start + count + 8)), destination(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
          source[i] = randomSource(random);
          destination[i] = opaqueBelow || random() % 2 ? Colour(random()) | 0xFF000000u : Colour(random());
        }
        std::vector<Colour> expected = destination;
        for (int i = start; i < start + count; ++i)
          expected[std::size_t(i)] = reference::blendPixel(source[std::size_t(i)], destination[std::size_t(i)]);
        std::vector<Colour> fast = destination;
        detail::blendSpan(fast.data() + start, source.data() + start, count);
        ASSERT_EQ(firstDifference(fast, expected), -1) << count << " pixels from " << start;
      }
}

// A scaled, mirrored copy reads its source columns through a map (another way into the same blend):
// each destination pixel is the rule applied to the source pixel the scaling rule names.
TEST_P(BlendKernels, ScaledCopiesOfPartlyTransparentPicturesFollowTheRule) {
  std::mt19937 random(23);
  constexpr int kW = 97, kH = 41, kTargetW = 150, kTargetH = 60;
  std::vector<Colour> picture(kW * kH);
  for (Colour& p : picture) p = randomSource(random);
  for (int round = 0; round < 40; ++round) {
    std::vector<Colour> target(kTargetW * kTargetH);
    for (Colour& p : target) p = round % 2 ? Colour(random()) | 0xFF000000u : Colour(random());
    const int x1 = int(random() % kTargetW), x2 = int(random() % kTargetW);
    const int y1 = int(random() % kTargetH), y2 = int(random() % kTargetH);
    std::vector<Colour> expected = target;
    const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        int sx = nearestSourceIndex(0, kW - 1, i, width), sy = nearestSourceIndex(0, kH - 1, j, height);
        if (x2 < x1) sx = nearestSourceIndex(0, kW - 1, width - 1 - i, width);
        if (y2 < y1) sy = nearestSourceIndex(0, kH - 1, height - 1 - j, height);
        Colour& out = expected[std::size_t(std::min(y1, y2) + j) * kTargetW + std::size_t(std::min(x1, x2) + i)];
        out = reference::blendPixel(picture[std::size_t(sy) * kW + std::size_t(sx)], out);
      }
    detail::copyRegion({target.data(), kTargetW, kTargetH}, {picture.data(), kW, kH}, 0, 0, kW - 1, kH - 1, x1, y1, x2, y2);
    ASSERT_EQ(firstDifference(target, expected), -1) << "round " << round << ": " << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

}  // namespace

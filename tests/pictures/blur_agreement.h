// Checks that every blur kernel turns a picture into the plain rule's pixels, bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/blur_kernels.h"
#include "platform/draw.h"

namespace blur_testing {

// Runs every kernel on its own copy and checks each against the one-channel-at-a-time rule.
inline void expectAllKernelsAgree(const std::vector<platform::Colour>& original, int width, int height, int passes,
                                  const std::string& what) {
  using platform::detail::BlurSimd;
  std::vector<platform::Colour> plain = original;
  platform::detail::blurStraightforward(plain.data(), width, height, passes);

  std::vector<platform::Colour> packed = original;
  platform::detail::blurPacked(packed.data(), width, height, passes);
  EXPECT_EQ(packed, plain) << "packed scan, " << what;

  for (const BlurSimd simd : {BlurSimd::Baseline, BlurSimd::Avx2}) {
    if (!platform::detail::blurSimdAvailable(simd)) continue;
    std::vector<platform::Colour> fast = original;
    platform::detail::blurDiagonal(fast.data(), width, height, passes, simd);
    EXPECT_EQ(fast, plain) << "diagonal scan (" << (simd == BlurSimd::Avx2 ? "256-bit" : "baseline") << "), " << what;
  }

  std::vector<platform::Colour> runtime = original;
  platform::blurPixels(runtime.data(), width, height, passes);
  EXPECT_EQ(runtime, plain) << "blurPixels, " << what;
}

}  // namespace blur_testing

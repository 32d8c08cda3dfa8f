// The pixel loops under drawing and presentation: blended spans and the nearest-pixel region copy.
#pragma once

#include <cstddef>

#include "platform/image.h"

namespace platform::detail {

// A block of pixels to draw into or read from: rows top to bottom, no padding.
struct Surface {
  Colour* pixels;
  int width;
  int height;
};
struct ConstSurface {
  const Colour* pixels;
  int width;
  int height;
};

// x / 255 rounded to nearest, exact for 0 … 255·255.
constexpr unsigned div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The nearest-pixel scaling rule (draw.h) for source indices first … last drawn over `count` indices,
// evaluated exactly: index i lands on first − 0.499999 + i·(last − first + 0.999998) / (count − 1),
// that is first + (i·B − A) / Q with the integers below, so a value that is exactly half-way is seen as
// such and goes to the even neighbour instead of wherever binary rounding pushes it.
class NearestMap {
  __extension__ using Wide = __int128;  // i·B needs more than 64 bits for huge rectangles

 public:
  NearestMap(long long first, long long last, long long count)
      : first_(first), q_(kScale * (count - 1)), a_(499'999 * (count - 1)), b_(kScale * (last - first) + 999'998) {}

  // Consecutive indices without a division each: the value's whole part and remainder step by B / Q.
  class Walk {
   public:
    int index() const { return nearest(first_, whole_, rest_, q_); }
    void forward() {
      whole_ += stepWhole_, rest_ += stepRest_;
      if (rest_ >= q_) rest_ -= q_, ++whole_;
    }
    void back() {
      whole_ -= stepWhole_, rest_ -= stepRest_;
      if (rest_ < 0) rest_ += q_, --whole_;
    }

   private:
    friend class NearestMap;
    long long first_ = 0, q_ = 0, whole_ = 0, rest_ = 0, stepWhole_ = 0, stepRest_ = 0;
  };

  Walk walkFrom(long long i) const {
    Walk walk;
    walk.first_ = first_;
    walk.q_ = q_;
    if (q_ <= 0) return walk;  // one destination index: every step stays on the first source index
    const Wide n = Wide(i) * b_ - a_;
    walk.whole_ = static_cast<long long>(n / q_);
    walk.rest_ = static_cast<long long>(n % q_);
    if (walk.rest_ < 0) walk.rest_ += q_, --walk.whole_;  // floor, for the negative values near index 0
    walk.stepWhole_ = b_ / q_;
    walk.stepRest_ = b_ % q_;
    return walk;
  }
  // The source index of destination index i (0 … count − 1).
  int at(long long i) const { return walkFrom(i).index(); }

 private:
  static constexpr long long kScale = 1'000'000;
  // first + whole + rest / q to the nearest integer, an exact half to the even one.
  static int nearest(long long first, long long whole, long long rest, long long q) {
    if (q <= 0) return int(first);
    const long long below = first + whole;
    const bool up = 2 * rest > q || (2 * rest == q && (below & 1) != 0);
    return int(below + (up ? 1 : 0));
  }

  long long first_, q_, a_, b_;
};

// Blends `count` source pixels over the destination span (the rule of draw.h).
void blendSpan(Colour* destination, const Colour* source, int count);
// Blends one colour over the destination span.
void blendColourSpan(Colour* destination, Colour colour, int count);
// The instruction sets the blends are written for, narrowest first. Every x86-64 processor has SSE2;
// the blends run on the widest set the processor has, eight pixels a step in AVX2, four in the others.
enum class BlendKernels { Sse2, Ssse3, Avx2 };
// Keeps the blends to `widest` or narrower (tests check every set, benchmarks time the sets older
// processors run); returns the limit before.
BlendKernels limitBlendKernels(BlendKernels widest);
// The set the blends run on now ("AVX2", "SSSE3" or "SSE2"), for benchmark reports.
const char* blendKernelsInUse();

// Adds `amount` (−255 … 255) to red, green and blue of `count` pixels, clamped; alpha stays.
void brightenPixels(Colour* pixels, std::size_t count, int amount);

// The source rectangle (corners included, reversed corners mirror) scaled by nearest pixel into the
// destination rectangle, blended, clipped to the destination; source pixels outside are skipped.
void copyRegion(Surface destination, ConstSurface source, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1,
                int dx2, int dy2);

}  // namespace platform::detail

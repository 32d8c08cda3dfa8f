// The in-place four-neighbour blur: the plain pass, a packed scalar scan, and the fast diagonal scan.
#include "platform/blur_kernels.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw.h"

namespace platform::detail {

void blurStraightforward(Colour* pixels, int width, int height, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t* p = pixels + std::size_t(y) * std::size_t(width) + std::size_t(x);
        unsigned sum[4] = {0, 0, 0, 0};  // blue, green, red, alpha
        auto take = [&](std::uint32_t neighbour) {
          for (int c = 0; c < 4; ++c) sum[c] += (neighbour >> (8 * c)) & 255;
        };
        if (y > 0) take(p[-width]);
        if (x > 0) take(p[-1]);
        if (x < width - 1) take(p[1]);
        if (y < height - 1) take(p[width]);
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
          // sum / 4 to nearest, an exact half to even: remainder 1 down, 3 up, 2 toward the even quotient.
          const unsigned rounded = (sum[c] + 1 + ((sum[c] >> 2) & 1)) >> 2;
          result |= std::uint32_t(rounded) << (8 * c);
        }
        *p = result;
      }
    }
  }
}

namespace {

constexpr std::uint32_t kChannelPair = 0x00FF00FFu;  // two 8-bit channels, 16 bits apart
constexpr std::uint32_t kPairOnes = 0x00010001u;

// Sum of four neighbours (each 16-bit field at most 4 · 255) divided by 4, to nearest with halves to even.
inline std::uint32_t quarterPair(std::uint32_t sum) {
  return ((sum + kPairOnes + ((sum >> 2) & kPairOnes)) >> 2) & kChannelPair;
}
inline std::uint32_t redBlue(std::uint32_t pixel) { return pixel & kChannelPair; }
inline std::uint32_t alphaGreen(std::uint32_t pixel) { return (pixel >> 8) & kChannelPair; }

// One row of one pass. `up` is the row above (already replaced), `down` the row below (not yet);
// kUp / kDown say whether they exist, so the top and bottom rows carry no per-pixel tests.
template <bool kUp, bool kDown>
void packedRow(std::uint32_t* row, const std::uint32_t* up, const std::uint32_t* down, int width) {
  auto vertical = [&](int x, std::uint32_t& rb, std::uint32_t& ag) {
    rb = 0;
    ag = 0;
    if constexpr (kUp) rb += redBlue(up[x]), ag += alphaGreen(up[x]);
    if constexpr (kDown) rb += redBlue(down[x]), ag += alphaGreen(down[x]);
  };
  std::uint32_t rb, ag;
  vertical(0, rb, ag);
  if (width == 1) {
    row[0] = quarterPair(rb) | (quarterPair(ag) << 8);
    return;
  }
  // The first pixel has no left neighbour; every later one takes the pixel just replaced.
  std::uint32_t leftRb = quarterPair(rb + redBlue(row[1]));
  std::uint32_t leftAg = quarterPair(ag + alphaGreen(row[1]));
  row[0] = leftRb | (leftAg << 8);
  for (int x = 1; x < width - 1; ++x) {
    vertical(x, rb, ag);
    const std::uint32_t right = row[x + 1];
    leftRb = quarterPair(rb + redBlue(right) + leftRb);
    leftAg = quarterPair(ag + alphaGreen(right) + leftAg);
    row[x] = leftRb | (leftAg << 8);
  }
  vertical(width - 1, rb, ag);  // the last pixel has no right neighbour
  row[width - 1] = quarterPair(rb + leftRb) | (quarterPair(ag + leftAg) << 8);
}

}  // namespace

void blurPacked(Colour* pixels, int width, int height, int passes) {
  if (width <= 0 || height <= 0) return;
  const std::size_t stride = std::size_t(width);
  for (int pass = 0; pass < passes; ++pass) {
    if (height == 1) {
      packedRow<false, false>(pixels, nullptr, nullptr, width);
      continue;
    }
    packedRow<false, true>(pixels, nullptr, pixels + stride, width);
    for (int y = 1; y < height - 1; ++y) {
      std::uint32_t* row = pixels + std::size_t(y) * stride;
      packedRow<true, true>(row, row - stride, row + stride, width);
    }
    std::uint32_t* last = pixels + std::size_t(height - 1) * stride;
    packedRow<true, false>(last, last - stride, nullptr, width);
  }
}

namespace {

// ---- The diagonal scan ------------------------------------------------------------------------------
//
// Pixel (x, y) takes its up and left neighbours already replaced and its right and down ones not yet.
// Up and left lie on the anti-diagonal x + y − 1, right and down on x + y + 1, so replacing whole
// anti-diagonals in order gives exactly the row-by-row scan's result, and the pixels of one anti-diagonal
// do not depend on each other: they go through SIMD lanes side by side. The anti-diagonals are copied
// into a small ring (slot d, lane y holds pixel (d − y, y)); several passes follow each other through the
// ring two diagonals apart, and a diagonal goes back into the picture once the last pass is done with it.
// So the picture is read and written once per sweep of passes, and the ring stays in the cache.
//
// The scan is flattened into one function per instruction set, so the 256-bit build encodes all of it,
// transposes included, in the newer form (mixing in the older form costs time on some processors).

constexpr long kChunk = 8;           // diagonals moved between picture and ring at once, in 4 x 4 blocks
constexpr int kPassesPerSweep = 8;   // passes sharing one trip through the picture
constexpr long kRingSlots = 32;      // a power of two: slot of diagonal d is d mod kRingSlots
// A chunk is loaded at the step before its first diagonal is needed and stored kChunk − 1 steps after its
// last diagonal is final; the slot it overwrites must be past both (see sweep).
static_assert(kRingSlots >= 2 * kPassesPerSweep + 2 * kChunk - 2 && (kRingSlots & (kRingSlots - 1)) == 0);
constexpr int kMinLanes = 8;         // shorter diagonals gain nothing from SIMD lanes

// The four channel bytes sum to at most 1020; divided by 4 to nearest, halves to even.
[[gnu::always_inline]] inline std::uint8_t quarterOfSum(unsigned sum) {
  return std::uint8_t((sum + 1 + ((sum >> 2) & 1)) >> 2);
}

// Replacing one diagonal: `out` gets `bytes` channel bytes. `before` is the previous diagonal (already
// replaced in this pass), `after` the next one (not yet); both point at the same lane as `out`, so a
// pixel's up neighbour is 4 bytes before `before`'s and its down neighbour 4 bytes after `after`'s.
// In 16-bit lanes (s + 1 + ((s >> 2) & 1)) >> 2, the rounded quarter, is avg(s, (s >> 2) & 1) >> 1.
// The vector forms let their last step overlap the one before: it writes the same values again, since
// `out` is neither input.
[[gnu::always_inline]] inline void replaceScalar(std::uint8_t* out, const std::uint8_t* before, const std::uint8_t* after,
                                                 std::size_t bytes) {
  const std::uint8_t* up = before - 4;
  const std::uint8_t* down = after + 4;
  for (std::size_t j = 0; j < bytes; ++j) out[j] = quarterOfSum(unsigned(up[j]) + before[j] + after[j] + down[j]);
}

[[gnu::always_inline]] inline __m128i quarterSse2(__m128i up, __m128i left, __m128i right, __m128i down) {
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(up, left), _mm_add_epi16(right, down));
  return _mm_srli_epi16(_mm_avg_epu16(sum, _mm_and_si128(_mm_srli_epi16(sum, 2), _mm_set1_epi16(1))), 1);
}

// Any x86-64: 16 bytes (4 pixels) a step.
struct Sse2Lanes {
  [[gnu::always_inline]] static void replace(std::uint8_t* out, const std::uint8_t* before, const std::uint8_t* after,
                                             std::size_t bytes) {
    if (bytes < 16) return replaceScalar(out, before, after, bytes);
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t j = 0;; j += 16) {
      if (j + 16 > bytes) j = bytes - 16;
      const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + j - 4));
      const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + j));
      const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + j));
      const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + j + 4));
      const __m128i low = quarterSse2(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(left, zero),
                                      _mm_unpacklo_epi8(right, zero), _mm_unpacklo_epi8(down, zero));
      const __m128i high = quarterSse2(_mm_unpackhi_epi8(up, zero), _mm_unpackhi_epi8(left, zero),
                                       _mm_unpackhi_epi8(right, zero), _mm_unpackhi_epi8(down, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(low, high));
      if (j + 16 == bytes) break;
    }
  }
};

// With 256-bit registers: 32 bytes (8 pixels) a step, each byte widened straight from memory.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i widenAvx2(const std::uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i quarterAvx2(const std::uint8_t* before, const std::uint8_t* after) {
  const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(widenAvx2(before - 4), widenAvx2(before)),
                                       _mm256_add_epi16(widenAvx2(after), widenAvx2(after + 4)));
  return _mm256_srli_epi16(_mm256_avg_epu16(sum, _mm256_and_si256(_mm256_srli_epi16(sum, 2), _mm256_set1_epi16(1))), 1);
}
struct Avx2Lanes {
  [[gnu::target("avx2")]] static void replace(std::uint8_t* out, const std::uint8_t* before,
                                                                  const std::uint8_t* after, std::size_t bytes) {
    if (bytes < 32) return Sse2Lanes::replace(out, before, after, bytes);
    for (std::size_t j = 0;; j += 32) {
      if (j + 32 > bytes) j = bytes - 32;
      const __m256i packed = _mm256_packus_epi16(quarterAvx2(before + j, after + j), quarterAvx2(before + j + 16, after + j + 16));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_permute4x64_epi64(packed, 0xD8));
      if (j + 32 == bytes) break;
    }
  }
};

[[gnu::always_inline]] inline void transpose(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i t0 = _mm_unpacklo_epi32(a, b), t1 = _mm_unpacklo_epi32(c, d);
  const __m128i t2 = _mm_unpackhi_epi32(a, b), t3 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(t0, t1);
  b = _mm_unpackhi_epi64(t0, t1);
  c = _mm_unpacklo_epi64(t2, t3);
  d = _mm_unpackhi_epi64(t2, t3);
}

template <class Lanes>
class DiagonalScan {
 public:
  DiagonalScan(Colour* pixels, int width, int height)
      : pixels_(pixels),
        width_(width),
        height_(height),
        diagonals_(long(width) + height - 1),
        stride_(std::size_t(height) + 2),
        ring_(std::size_t(kRingSlots) * stride_) {}

  // One trip through the picture with `passes` (1 … kPassesPerSweep) passes, pass p replacing diagonal
  // t − 2p at step t: the diagonal before it was replaced by pass p at step t − 1, the one after it by
  // pass p − 1 at step t − 1, and pass p + 1 is two diagonals behind. A chunk enters the ring the step
  // before pass 0 first reads it and leaves once the last pass is past it; with kRingSlots slots no slot
  // is refilled while a pass or the copy back still needs it.
  void sweep(int passes) {
    std::fill(ring_.begin(), ring_.end(), 0);  // the diagonal before the first and the lanes outside the picture
    long loaded = 0, stored = 0;
    const long lag = 2L * (passes - 1);
    for (long t = 0; t <= diagonals_ - 1 + lag; ++t) {
      if (loaded <= t + 1) {
        load(loaded);
        loaded += kChunk;
      }
      for (int p = 0; p < passes; ++p) {
        const long d = t - 2L * p;
        if (d < 0) break;
        if (d >= diagonals_) continue;
        const long first = firstLane(d), count = lastLane(d) - first + 1;
        Lanes::replace(bytes(slot(d) + first), bytes(slot(d - 1) + first), bytes(slot(d + 1) + first),
                       std::size_t(count) * sizeof(Colour));
      }
      if (stored + kChunk <= t - lag + 1) {
        store(stored);
        stored += kChunk;
      }
    }
    for (; stored < diagonals_; stored += kChunk) store(stored);
  }

 private:
  // Lane 0 of diagonal d's slot; lanes −1 and height stay 0 for the rows above and below the picture.
  Colour* slot(long d) { return ring_.data() + std::size_t(d & (kRingSlots - 1)) * stride_ + 1; }
  static std::uint8_t* bytes(Colour* p) { return reinterpret_cast<std::uint8_t*>(p); }
  long firstLane(long d) const { return std::max(0L, d - width_ + 1); }
  long lastLane(long d) const { return std::min(height_ - 1, d); }
  Colour* row(long y) const { return pixels_ + std::size_t(y) * std::size_t(width_); }

  // Whether rows y … y + 3 all hold a pixel on each of the diagonals d0 … d0 + kChunk − 1.
  bool wholeBlock(long d0, long y, long lastRow) const {
    return y + 3 <= lastRow && d0 - (y + 3) >= 0 && d0 + kChunk - 1 - y <= width_ - 1;
  }

  // Diagonals d0 … d0 + kChunk − 1 into the ring. A pass reads one lane beyond a diagonal's ends on its
  // neighbours (a pixel outside the picture), which must read 0. Past the last lane that holds already:
  // the diagonals that used the slot before were shorter there. Before the first lane the slot may still
  // hold a pixel of an earlier diagonal, so that lane is cleared.
  void load(long d0) {
    for (long d = d0; d < d0 + kChunk; ++d) {
      Colour* lanes = slot(d);
      if (d >= diagonals_) std::fill(lanes, lanes + height_, 0);
      else lanes[firstLane(d) - 1] = 0;
    }
    if (d0 >= diagonals_) return;
    const long from = firstLane(d0), to = lastLane(std::min(d0 + kChunk - 1, diagonals_ - 1));
    for (long y = from; y <= to; y += 4) {
      if (wholeBlock(d0, y, to)) {
        for (long g = d0; g < d0 + kChunk; g += 4) {
          __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(y) + (g - y)));
          __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(y + 1) + (g - y - 1)));
          __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(y + 2) + (g - y - 2)));
          __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(y + 3) + (g - y - 3)));
          transpose(a, b, c, d);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(slot(g) + y), a);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(slot(g + 1) + y), b);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(slot(g + 2) + y), c);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(slot(g + 3) + y), d);
        }
        continue;
      }
      for (long lane = y; lane <= std::min(y + 3, to); ++lane)
        for (long d = d0; d < d0 + kChunk; ++d) {
          const long x = d - lane;
          slot(d)[lane] = x >= 0 && x < width_ ? row(lane)[x] : 0;
        }
    }
  }

  // Diagonals d0 … d0 + kChunk − 1, finished, back into the picture.
  void store(long d0) {
    if (d0 >= diagonals_) return;
    const long from = firstLane(d0), to = lastLane(std::min(d0 + kChunk - 1, diagonals_ - 1));
    for (long y = from; y <= to; y += 4) {
      if (wholeBlock(d0, y, to)) {
        for (long g = d0; g < d0 + kChunk; g += 4) {
          __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot(g) + y));
          __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot(g + 1) + y));
          __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot(g + 2) + y));
          __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot(g + 3) + y));
          transpose(a, b, c, d);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row(y) + (g - y)), a);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row(y + 1) + (g - y - 1)), b);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row(y + 2) + (g - y - 2)), c);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(row(y + 3) + (g - y - 3)), d);
        }
        continue;
      }
      for (long lane = y; lane <= std::min(y + 3, to); ++lane)
        for (long d = d0; d < d0 + kChunk; ++d) {
          const long x = d - lane;
          if (x >= 0 && x < width_) row(lane)[x] = slot(d)[lane];
        }
    }
  }

  Colour* pixels_;
  long width_, height_, diagonals_;
  std::size_t stride_;
  std::vector<Colour> ring_;
};

template <class Lanes>
void scanDiagonals(Colour* pixels, int width, int height, int passes) {
  DiagonalScan<Lanes> scan(pixels, width, height);
  for (int done = 0; done < passes; done += kPassesPerSweep) scan.sweep(std::min(kPassesPerSweep, passes - done));
}

[[gnu::flatten]] void scanDiagonalsSse2(Colour* pixels, int width, int height, int passes) {
  scanDiagonals<Sse2Lanes>(pixels, width, height, passes);
}

[[gnu::target("avx2"), gnu::flatten]] void scanDiagonalsAvx2(Colour* pixels, int width, int height, int passes) {
  scanDiagonals<Avx2Lanes>(pixels, width, height, passes);
}

bool hasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

}  // namespace

bool blurSimdAvailable(BlurSimd simd) { return simd == BlurSimd::Baseline || hasAvx2(); }

void blurDiagonal(Colour* pixels, int width, int height, int passes, BlurSimd simd) {
  if (passes <= 0 || width <= 0 || height <= 0) return;
  if (height < kMinLanes) return blurPacked(pixels, width, height, passes);
  if (simd == BlurSimd::Avx2 && hasAvx2()) scanDiagonalsAvx2(pixels, width, height, passes);
  else scanDiagonalsSse2(pixels, width, height, passes);
}

void blurDiagonal(Colour* pixels, int width, int height, int passes) {
  blurDiagonal(pixels, width, height, passes, hasAvx2() ? BlurSimd::Avx2 : BlurSimd::Baseline);
}

}  // namespace platform::detail

namespace platform {

void blurPixels(Colour* pixels, int width, int height, int passes) { detail::blurDiagonal(pixels, width, height, passes); }

}  // namespace platform

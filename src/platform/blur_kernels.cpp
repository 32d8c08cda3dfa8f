// The in-place four-neighbour blur: the plain pass, and the same pass as an SSE2 wavefront.
#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_kernels.h"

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

constexpr int kGroups = 3;               // groups of four rows (more run slower: registers spill)
constexpr int kBandRows = 4 * kGroups;   // rows in flight
constexpr int kPad = kBandRows + 8;      // zero columns either side: missing neighbours count 0

// A padded copy of the picture: one zero row above, zero rows below for the last band and its
// "down" row, zero columns either side. Reused between calls.
struct Padded {
  std::vector<std::uint32_t> pixels;
  int stride = 0;
  std::uint32_t* at(int x, int y) { return pixels.data() + std::size_t(y + 1) * std::size_t(stride) + std::size_t(x + kPad); }
};

inline void transpose(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i t0 = _mm_unpacklo_epi32(a, b), t1 = _mm_unpacklo_epi32(c, d);
  const __m128i t2 = _mm_unpackhi_epi32(a, b), t3 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(t0, t1);
  b = _mm_unpackhi_epi64(t0, t1);
  c = _mm_unpacklo_epi64(t2, t3);
  d = _mm_unpackhi_epi64(t2, t3);
}

// [a's upper pixel, b's lower pixel]: the pixel lanes shifted by one row.
inline __m128i between(__m128i a, __m128i b) {
  return _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b), 1));
}

// Sum of four neighbours per 16-bit channel, divided by 4 to nearest with halves to even.
inline __m128i average(__m128i up, __m128i left, __m128i right, __m128i down) {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(up, left), _mm_add_epi16(right, down));
  const __m128i odd = _mm_and_si128(_mm_srli_epi16(sum, 2), one);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), odd), 2);
}

// Band state: the outputs of the previous step, lanes = rows, 16-bit channels, two rows per register.
struct Band {
  __m128i low[kGroups];   // rows 4g, 4g + 1
  __m128i high[kGroups];  // rows 4g + 2, 4g + 3
};

// Four steps t0 … t0 + 3 of the band starting at row y0: at step t, band row j replaces column t − j.
template <bool kMasked>
void fourSteps(Padded& image, Band& band, int y0, int t0, int width, int height) {
  const __m128i zero = _mm_setzero_si128();
  // "Right" inputs, transposed so that right[g][k] holds the four rows of group g at step t0 + k.
  __m128i right[kGroups][4];
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g) {
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      const int row = 4 * g + i;
      right[g][i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image.at(t0 - row + 1, y0 + row)));
    }
    transpose(right[g][0], right[g][1], right[g][2], right[g][3]);
  }
  // The row above the band (final already) and the row below it (not yet replaced), one lane per step.
  const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image.at(t0, y0 - 1)));
  const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image.at(t0 - kBandRows + 1, y0 + kBandRows)));

  __m128i out[kGroups][4];
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    __m128i aboveK, belowK;
    switch (k) {  // the step's pixel of the row above and below, in both 64-bit halves
      case 0: aboveK = _mm_shuffle_epi32(above, 0x00); belowK = _mm_shuffle_epi32(below, 0x00); break;
      case 1: aboveK = _mm_shuffle_epi32(above, 0x55); belowK = _mm_shuffle_epi32(below, 0x55); break;
      case 2: aboveK = _mm_shuffle_epi32(above, 0xAA); belowK = _mm_shuffle_epi32(below, 0xAA); break;
      default: aboveK = _mm_shuffle_epi32(above, 0xFF); belowK = _mm_shuffle_epi32(below, 0xFF); break;
    }
    aboveK = _mm_unpacklo_epi8(aboveK, zero);
    belowK = _mm_unpacklo_epi8(belowK, zero);

    // Descending, so each group still sees the previous step's value of the group above it.
#pragma GCC unroll 8
    for (int g = kGroups - 1; g >= 0; --g) {
      const __m128i rightLow = _mm_unpacklo_epi8(right[g][k], zero);
      const __m128i rightHigh = _mm_unpackhi_epi8(right[g][k], zero);
      const __m128i nextRightLow = g + 1 < kGroups ? _mm_unpacklo_epi8(right[g + 1][k], zero) : belowK;
      const __m128i upLow = between(g > 0 ? band.high[g - 1] : aboveK, band.low[g]);
      const __m128i upHigh = between(band.low[g], band.high[g]);
      __m128i low = average(upLow, band.low[g], rightLow, between(rightLow, rightHigh));
      __m128i high = average(upHigh, band.high[g], rightHigh, between(rightHigh, nextRightLow));
      if constexpr (kMasked) {  // rows below the picture and columns outside it stay 0
        const int t = t0 + k;
        const __m128i column = _mm_sub_epi32(_mm_set1_epi32(t - 4 * g), _mm_set_epi32(3, 2, 1, 0));
        const __m128i row = _mm_add_epi32(_mm_set1_epi32(y0 + 4 * g), _mm_set_epi32(3, 2, 1, 0));
        __m128i valid = _mm_and_si128(_mm_cmpgt_epi32(column, _mm_set1_epi32(-1)),
                                      _mm_cmplt_epi32(column, _mm_set1_epi32(width)));
        valid = _mm_and_si128(valid, _mm_cmplt_epi32(row, _mm_set1_epi32(height)));
        low = _mm_and_si128(low, _mm_unpacklo_epi32(valid, valid));
        high = _mm_and_si128(high, _mm_unpackhi_epi32(valid, valid));
      }
      band.low[g] = low;
      band.high[g] = high;
      out[g][k] = _mm_packus_epi16(low, high);
    }
  }
  // Back to rows: row 4g + i replaced columns t0 − (4g + i) … + 3 in these four steps.
#pragma GCC unroll 8
  for (int g = 0; g < kGroups; ++g) {
    transpose(out[g][0], out[g][1], out[g][2], out[g][3]);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      const int row = 4 * g + i;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(image.at(t0 - row, y0 + row)), out[g][i]);
    }
  }
}

}  // namespace

void blurWavefront(Colour* pixels, int width, int height, int passes) {
  if (passes <= 0 || width <= 0 || height <= 0) return;
  thread_local Padded image;
  image.stride = width + 2 * kPad;
  image.pixels.assign(std::size_t(image.stride) * std::size_t(height + kBandRows + 2), 0);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + std::size_t(y) * std::size_t(width), width, image.at(0, y));

  const int lastStep = width - 1 + kBandRows - 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y0 = 0; y0 < height; y0 += kBandRows) {
      Band band;
      for (int g = 0; g < kGroups; ++g) band.low[g] = band.high[g] = _mm_setzero_si128();
      const bool allRows = y0 + kBandRows <= height;
      for (int t0 = 0; t0 <= lastStep; t0 += 4) {
        // Every lane's column is inside the picture only once the last row has started and
        // until the first row has finished.
        if (allRows && t0 >= kBandRows - 1 && t0 + 3 <= width - 1) fourSteps<false>(image, band, y0, t0, width, height);
        else fourSteps<true>(image, band, y0, t0, width, height);
      }
    }
  }
  for (int y = 0; y < height; ++y)
    std::copy_n(image.at(0, y), width, pixels + std::size_t(y) * std::size_t(width));
}

}  // namespace platform::detail

namespace platform {

void blurPixels(Colour* pixels, int width, int height, int passes) { detail::blurWavefront(pixels, width, height, passes); }

}  // namespace platform

// Text's pixel loop in SSE2: four pixels a step over the opaque screen, whole empty groups skipped, whole
// solid groups of opaque ink stored; other destinations a pixel at a time by the full blend rule.
#include "platform/glyph_blend.h"

#include <emmintrin.h>

#include <cstring>

#include "platform/draw.h"
#include "platform/draw_kernels.h"

namespace platform::detail {

void blendCoverage(Colour* destination, std::ptrdiff_t destinationStride, const std::uint8_t* coverage,
                   std::ptrdiff_t coveragePitch, Colour ink, int count, int rows) {
  const unsigned inkAlpha = ink >> 24;
  if (inkAlpha == 0 || count <= 0) return;
  const Colour inkColour = ink & 0x00FFFFFFu;
  auto onePixel = [&](Colour* out, const std::uint8_t* mask, int i) {
    const unsigned c = mask[i];
    if (c == 0) return;
    const Colour colour = inkColour | (Colour(div255(inkAlpha * c)) << 24);
    out[i] = reference::blendPixel(colour, out[i]);
  };

  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i solid = _mm_set1_epi32(int(ink));
  // Two pixels of ink in 16-bit lanes, its alpha lane 255: over an opaque pixel the alpha channel then
  // follows the colour formula and stays 255.
  const __m128i ink16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(ink | 0xFF000000u)), zero);
  const __m128i inkAlpha16 = _mm_set1_epi16(short(inkAlpha));
  const bool opaqueInk = inkAlpha == 255;
  // Over an opaque pixel the rule is (s·a + d·(255 − a)) / 255 rounded; (x + 128) · 257 >> 16 is that
  // division for every x up to 255 · 255.
  auto mix = [&](__m128i d16, __m128i a16) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(ink16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)));
    return _mm_mulhi_epu16(_mm_add_epi16(t, half), by257);
  };

  for (int row = 0; row < rows; ++row, destination += destinationStride, coverage += coveragePitch) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      std::uint32_t four;
      std::memcpy(&four, coverage + i, sizeof four);
      if (four == 0) continue;
      auto* d = reinterpret_cast<__m128i*>(destination + i);
      const __m128i old = _mm_loadu_si128(d);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(old, alphaMask), alphaMask)) != 0xFFFF) [[unlikely]] {
        for (int k = 0; k < 4; ++k) onePixel(destination, coverage, i + k);
        continue;
      }
      if (opaqueInk && four == 0xFFFFFFFFu) {
        _mm_storeu_si128(d, solid);
        continue;
      }
      __m128i alpha = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);
      if (!opaqueInk) alpha = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(alpha, inkAlpha16), half), by257);
      const __m128i pairs = _mm_unpacklo_epi16(alpha, alpha);  // a0 a0 a1 a1 a2 a2 a3 a3
      const __m128i lo = mix(_mm_unpacklo_epi8(old, zero), _mm_unpacklo_epi32(pairs, pairs));
      const __m128i hi = mix(_mm_unpackhi_epi8(old, zero), _mm_unpackhi_epi32(pairs, pairs));
      _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
    }
    for (; i < count; ++i) onePixel(destination, coverage, i);
  }
}

void blendCoverageSpan(Colour* destination, const std::uint8_t* coverage, Colour ink, int count) {
  blendCoverage(destination, 0, coverage, 0, ink, count, 1);
}

}  // namespace platform::detail

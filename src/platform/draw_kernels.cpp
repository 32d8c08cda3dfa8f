// Blended spans in SSE2, SSSE3 and AVX2 (whole transparent or opaque groups skipped or copied, the rest
// blended over opaque destinations without a division) and the nearest-pixel region copy built on them.
#include "platform/draw_kernels.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/draw.h"
#include "platform/rounding.h"

namespace platform {

Colour reference::blendPixel(Colour s, Colour d) {
  const unsigned a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const unsigned keep = 255 - a;
  const unsigned da = d >> 24;
  if (da == 255) {  // the common case, an opaque destination: stays opaque
    auto mix = [&](unsigned sc, unsigned dc) { return detail::div255(sc * a + dc * keep); };
    return 0xFF000000u | (Colour(mix((s >> 16) & 255, (d >> 16) & 255)) << 16) |
           (Colour(mix((s >> 8) & 255, (d >> 8) & 255)) << 8) | Colour(mix(s & 255, d & 255));
  }
  if (da == 0) return s;  // nothing underneath: the source as it is, colour and alpha
  // Each colour is weighted by how much of it shows: the source by a, the destination by what the
  // source leaves of its alpha. 255 · out alpha, unrounded, is the sum of the weights.
  const unsigned weightD = da * keep;
  const unsigned total = 255 * a + weightD;
  auto mix = [&](unsigned sc, unsigned dc) { return (2 * (sc * a * 255 + dc * weightD) + total) / (2 * total); };
  return (Colour(detail::div255(total)) << 24) | (Colour(mix((s >> 16) & 255, (d >> 16) & 255)) << 16) |
         (Colour(mix((s >> 8) & 255, (d >> 8) & 255)) << 8) | Colour(mix(s & 255, d & 255));
}

namespace detail {
namespace {

// Four pixels over four opaque ones, as every x86-64 processor can: out = (s·a + d·(255 − a) + 128) · 257
// >> 16 per channel, which is (s·a + d·(255 − a)) / 255 rounded to nearest for every sum up to 255 · 255.
// The channels stay in place in 16-bit lanes (blue and red in one register, green and alpha in the other),
// so nothing is unpacked or packed, and the alpha lanes that weight both registers come from one pair of
// shuffles. a = 0 gives the destination and a = 255 the source exactly, so mixed groups need no select;
// the result is opaque.
struct Sse2Blend {
  static __m128i overOpaque(__m128i s, __m128i d) {
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i sGA = _mm_srli_epi16(s, 8), dGA = _mm_srli_epi16(d, 8);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sGA, 0xF5), 0xF5);
    const __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    const __m128i rb = _mm_mulhi_epu16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), a),
                                                                   _mm_mullo_epi16(_mm_and_si128(d, low), keep)),
                                                     half),
                                       by257);
    const __m128i ga = _mm_mulhi_epu16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sGA, a), _mm_mullo_epi16(dGA, keep)), half), by257);
    return _mm_or_si128(_mm_or_si128(rb, _mm_slli_epi16(ga, 8)), _mm_set1_epi32(int(0xFF000000u)));
  }
};

// The same four pixels with SSSE3's byte multiply-add, one instruction for both products of a channel.
// It multiplies unsigned bytes by signed ones, so the weights (a, 255 − a) stay unsigned and the two
// channels are moved to signed bytes by subtracting 128: (s − 128)·a + (d − 128)·(255 − a) is the sum
// less 128 · 255 and lies within ±32640, so it never saturates. Adding 32768 (flipping the top bit)
// restores the sum plus the 128 of the rounding. The alpha byte gets the weights (0, 255), which keeps
// the opaque destination's 255 without a mask.
struct Ssse3Blend {
  [[gnu::target("ssse3")]] static __m128i overOpaque(__m128i s, __m128i d) {
    const __m128i toSigned = _mm_set1_epi8(char(0x80));
    const __m128i spreadLow = _mm_setr_epi8(3, 3, 3, 3, 3, 3, -1, -1, 7, 7, 7, 7, 7, 7, -1, -1);
    const __m128i spreadHigh = _mm_setr_epi8(11, 11, 11, 11, 11, 11, -1, -1, 15, 15, 15, 15, 15, 15, -1, -1);
    const __m128i keepFromA = _mm_set1_epi16(short(0xFF00));  // (a, a) → (a, 255 − a)
    const __m128i restore = _mm_set1_epi16(short(0x8000));
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i sSigned = _mm_xor_si128(s, toSigned), dSigned = _mm_xor_si128(d, toSigned);
    const __m128i weightsLow = _mm_xor_si128(_mm_shuffle_epi8(s, spreadLow), keepFromA);
    const __m128i weightsHigh = _mm_xor_si128(_mm_shuffle_epi8(s, spreadHigh), keepFromA);
    const __m128i low = _mm_maddubs_epi16(weightsLow, _mm_unpacklo_epi8(sSigned, dSigned));
    const __m128i high = _mm_maddubs_epi16(weightsHigh, _mm_unpackhi_epi8(sSigned, dSigned));
    return _mm_packus_epi16(_mm_mulhi_epu16(_mm_xor_si128(low, restore), by257),
                            _mm_mulhi_epu16(_mm_xor_si128(high, restore), by257));
  }
};

// A group over a destination that is not all opaque, a pixel at a time by the full rule; kept out of
// line so the loops around the common case stay small.
[[gnu::noinline, gnu::cold]] __m128i blend4OverAny(__m128i s, __m128i d) {
  alignas(16) Colour source[4], destination[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(source), s);
  _mm_store_si128(reinterpret_cast<__m128i*>(destination), d);
  for (int k = 0; k < 4; ++k) destination[k] = reference::blendPixel(source[k], destination[k]);
  return _mm_load_si128(reinterpret_cast<const __m128i*>(destination));
}

// Whether every alpha byte of `pixels` is 255, or 0: one compare and the alpha bits of its byte mask, so
// the bit tests run on the scalar side beside the vector work.
inline bool alphasAllOpaque(__m128i pixels) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
}
inline bool alphasAllClear(__m128i pixels) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_setzero_si128())) & 0x8888) == 0x8888;
}

// Four pixels over any destination. Destinations are nearly always opaque (the screen, backdrops).
template <class Blend>
[[gnu::always_inline]] inline __m128i blend4(__m128i s, __m128i d) {
  if (alphasAllOpaque(d)) [[likely]] return Blend::overOpaque(s, d);
  return blend4OverAny(s, d);
}

// Eight pixels over a destination not all opaque, each half by blend4; out of line, so the registers of
// the loops around it stay with the common case. Every kernel gives the same results, so SSE2 serves all.
[[gnu::noinline, gnu::cold]] void blend8OverAny(Colour* at, __m128i s0, __m128i s1) {
  auto* d = reinterpret_cast<__m128i*>(at);
  _mm_storeu_si128(d, blend4<Sse2Blend>(s0, _mm_loadu_si128(d)));
  _mm_storeu_si128(d + 1, blend4<Sse2Blend>(s1, _mm_loadu_si128(d + 1)));
}

// Four pixels at the end of a run: skipped if clear, stored if opaque, blended otherwise.
template <class Blend>
[[gnu::always_inline]] inline void blendGroup(Colour* at, __m128i s) {
  auto* d = reinterpret_cast<__m128i*>(at);
  if (alphasAllClear(s)) return;
  if (alphasAllOpaque(s)) {
    _mm_storeu_si128(d, s);
    return;
  }
  _mm_storeu_si128(d, blend4<Blend>(s, _mm_loadu_si128(d)));
}

}  // namespace

namespace {

// Where a blended run reads its source pixels: consecutive pixels, or columns picked by a map.
struct Consecutive {
  const Colour* pixels;
  __m128i four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)); }
  [[gnu::target("avx2")]] __m256i eight(int i) const {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
  }
  // The first `count` (below eight) pixels from i in the lanes set in `lanes`, the others clear.
  [[gnu::target("avx2")]] __m256i some(int i, int count, __m256i lanes) const {
    (void)count;
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(pixels + i), lanes);
  }
  Colour one(int i) const { return pixels[i]; }
};
struct Picked {
  const Colour* row;
  const int* columns;
  __m128i four(int i) const {
    return _mm_set_epi32(int(row[columns[i + 3]]), int(row[columns[i + 2]]), int(row[columns[i + 1]]),
                         int(row[columns[i]]));
  }
  [[gnu::target("avx2")]] __m256i eight(int i) const {
    const int* c = columns + i;
    return _mm256_setr_epi32(int(row[c[0]]), int(row[c[1]]), int(row[c[2]]), int(row[c[3]]), int(row[c[4]]),
                             int(row[c[5]]), int(row[c[6]]), int(row[c[7]]));
  }
  [[gnu::target("avx2")]] __m256i some(int i, int count, __m256i lanes) const {
    (void)lanes;
    alignas(32) Colour picked[8] = {};
    for (int k = 0; k < count; ++k) picked[k] = row[columns[i + k]];
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(picked));
  }
  Colour one(int i) const { return row[columns[i]]; }
};

// Pixels 0 … count − 1, eight a step: fully transparent groups are skipped and fully opaque ones copied
// (the long runs of sprites and overlays); any other group over an opaque destination (the screen,
// backdrops) is blended straight through, whatever mix of alphas it holds. Four at a time at the end of
// a run, the last group ending with the run.
template <class Blend, class Source>
void blendRunNarrow(Colour* destination, const Source& from, int count) {
  const Source source = from;  // a copy the stores below cannot change, kept in registers
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s0 = source.four(i), s1 = source.four(i + 4);
    if (alphasAllClear(_mm_or_si128(s0, s1))) continue;
    auto* d = reinterpret_cast<__m128i*>(destination + i);
    if (alphasAllOpaque(_mm_and_si128(s0, s1))) {
      _mm_storeu_si128(d, s0);
      _mm_storeu_si128(d + 1, s1);
      continue;
    }
    const __m128i d0 = _mm_loadu_si128(d), d1 = _mm_loadu_si128(d + 1);
    if (!alphasAllOpaque(_mm_and_si128(d0, d1))) [[unlikely]] {
      blend8OverAny(destination + i, s0, s1);
      continue;
    }
    _mm_storeu_si128(d, Blend::overOpaque(s0, d0));
    _mm_storeu_si128(d + 1, Blend::overOpaque(s1, d1));
  }
  if (i + 4 <= count) {
    blendGroup<Blend>(destination + i, source.four(i));
    i += 4;
  }
  if (i == count) return;
  if (count < 4) {  // a sliver: too narrow for a group
    for (; i < count; ++i) destination[i] = reference::blendPixel(source.one(i), destination[i]);
    return;
  }
  // The last one to three pixels: the group of four ending with the run, its first lanes (blended
  // already) given a clear source, which leaves any destination as it is.
  const int done = 4 - (count - i);
  const __m128i fresh = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(done - 1));
  blendGroup<Blend>(destination + count - 4, _mm_and_si128(source.four(count - 4), fresh));
}

// The narrow loop in SSE2, and again with the SSSE3 arithmetic: flattening it into a function built for
// SSSE3 lets the compiler use those instructions inside, and only there.
template <class Source>
void blendRunSse2(Colour* destination, const Source& source, int count) {
  blendRunNarrow<Sse2Blend>(destination, source, count);
}
template <class Source>
[[gnu::target("ssse3"), gnu::flatten]] void blendRunSsse3(Colour* destination, const Source& source, int count) {
  blendRunNarrow<Ssse3Blend>(destination, source, count);
}

// ---- The same in AVX2, eight pixels a register, where the processor has it ----------------------

// Ssse3Blend::overOpaque on eight pixels (the byte shuffles and the unpacking work within each half).
[[gnu::target("avx2")]] inline __m256i blend8OverOpaque(__m256i s, __m256i d) {
  const __m256i toSigned = _mm256_set1_epi8(char(0x80));
  const __m256i spreadLow = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, -1, -1, 7, 7, 7, 7, 7, 7, -1, -1,  //
                                             3, 3, 3, 3, 3, 3, -1, -1, 7, 7, 7, 7, 7, 7, -1, -1);
  const __m256i spreadHigh = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, -1, -1, 15, 15, 15, 15, 15, 15, -1, -1,  //
                                              11, 11, 11, 11, 11, 11, -1, -1, 15, 15, 15, 15, 15, 15, -1, -1);
  const __m256i keepFromA = _mm256_set1_epi16(short(0xFF00));
  const __m256i restore = _mm256_set1_epi16(short(0x8000));
  const __m256i by257 = _mm256_set1_epi16(257);
  const __m256i sSigned = _mm256_xor_si256(s, toSigned), dSigned = _mm256_xor_si256(d, toSigned);
  const __m256i weightsLow = _mm256_xor_si256(_mm256_shuffle_epi8(s, spreadLow), keepFromA);
  const __m256i weightsHigh = _mm256_xor_si256(_mm256_shuffle_epi8(s, spreadHigh), keepFromA);
  const __m256i low = _mm256_maddubs_epi16(weightsLow, _mm256_unpacklo_epi8(sSigned, dSigned));
  const __m256i high = _mm256_maddubs_epi16(weightsHigh, _mm256_unpackhi_epi8(sSigned, dSigned));
  return _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_xor_si256(low, restore), by257),
                             _mm256_mulhi_epu16(_mm256_xor_si256(high, restore), by257));
}

// The lanes of the first `count` (0 … 8) pixels of a group.
[[gnu::target("avx2")]] inline __m256i firstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

template <class Source>
[[gnu::target("avx2")]] void blendRunWide(Colour* destination, const Source& source, int count) {
  const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = source.eight(i);
    if (_mm256_testz_si256(s, alphaMask)) continue;  // every alpha 0
    auto* at = reinterpret_cast<__m256i*>(destination + i);
    if (_mm256_testc_si256(s, alphaMask)) {  // every alpha 255
      _mm256_storeu_si256(at, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(at);
    if (_mm256_testc_si256(d, alphaMask)) [[likely]] {
      _mm256_storeu_si256(at, blend8OverOpaque(s, d));
    } else {
      auto* half = reinterpret_cast<__m128i*>(at);
      _mm_storeu_si128(half, blend4<Sse2Blend>(_mm256_castsi256_si128(s), _mm256_castsi256_si128(d)));
      _mm_storeu_si128(half + 1, blend4<Sse2Blend>(_mm256_extracti128_si256(s, 1), _mm256_extracti128_si256(d, 1)));
    }
  }
  // The last one to seven pixels (all of a sprite's narrow rows) in one masked group; the lanes past
  // the run count as clear source over opaque destination and are never stored.
  const int rest = count - i;
  if (rest <= 0) return;
  const __m256i lanes = firstLanes(rest);
  const __m256i s = source.some(i, rest, lanes);
  if (_mm256_testz_si256(s, alphaMask)) return;
  int* at = reinterpret_cast<int*>(destination + i);
  const __m256i d = _mm256_or_si256(_mm256_maskload_epi32(at, lanes), _mm256_andnot_si256(lanes, alphaMask));
  if (_mm256_testc_si256(d, alphaMask)) [[likely]] {
    _mm256_maskstore_epi32(at, lanes, blend8OverOpaque(s, d));
    return;
  }
  for (; i < count; ++i) destination[i] = reference::blendPixel(source.one(i), destination[i]);
}

[[gnu::target("avx2")]] int blendColourWide(Colour* destination, Colour colour, int count) {
  const unsigned a = colour >> 24;
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i by257 = _mm256_set1_epi16(257);
  const __m256i s = _mm256_set1_epi32(int(colour));
  const __m256i weight = _mm256_set1_epi16(short(a)), keep = _mm256_set1_epi16(short(255 - a));
  const __m256i shareRB = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(s, low), weight), _mm256_set1_epi16(128));
  const __m256i shareGA = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(s, 8), weight), _mm256_set1_epi16(128));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(destination + i);
    const __m256i d = _mm256_loadu_si256(at);
    if (!_mm256_testc_si256(d, alphaMask)) [[unlikely]] {
      auto* half = reinterpret_cast<__m128i*>(at);
      _mm_storeu_si128(half, blend4OverAny(_mm256_castsi256_si128(s), _mm256_castsi256_si128(d)));
      _mm_storeu_si128(half + 1, blend4OverAny(_mm256_castsi256_si128(s), _mm256_extracti128_si256(d, 1)));
      continue;
    }
    const __m256i rb =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, low), keep), shareRB), by257);
    const __m256i ga =
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), keep), shareGA), by257);
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_or_si256(rb, _mm256_slli_epi16(ga, 8)), alphaMask));
  }
  return i;
}

// ---- Choosing between them ----------------------------------------------------------------------

const BlendKernels widestAvailable = [] {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return BlendKernels::Avx2;
  if (__builtin_cpu_supports("ssse3")) return BlendKernels::Ssse3;
  return BlendKernels::Sse2;
}();
std::atomic<BlendKernels> widestAllowed{BlendKernels::Avx2};

inline BlendKernels kernelsInUse() {
  return std::min(widestAvailable, widestAllowed.load(std::memory_order_relaxed));
}

template <class Source>
void blendRun(Colour* destination, const Source& source, int count) {
  switch (kernelsInUse()) {
    case BlendKernels::Avx2: return blendRunWide(destination, source, count);
    case BlendKernels::Ssse3: return blendRunSsse3(destination, source, count);
    case BlendKernels::Sse2: return blendRunSse2(destination, source, count);
  }
}

// ---- Blocks of rows (unscaled copies: sprites, backdrops, weather) ---------------------------------

// Rows of `width` pixels blended from `in` onto `out`, each image's rows `stride` pixels apart.
struct Rows {
  Colour* out;
  std::ptrdiff_t outStride;
  const Colour* in;
  std::ptrdiff_t inStride;
  int width, count;
};

// Asks for the cache lines of the destination row blended next while this one is blended: a sprite's
// rows lie a screen width apart, too far for the processor to guess, and each starts with a miss. Long
// rows (backdrops, weather) gain nothing: the processor follows them on its own.
constexpr int kShortRow = 256;
inline void prefetchSpan(const Colour* row, int count) {
  constexpr int kLine = 64 / int(sizeof(Colour));
  for (int i = 0; i < count; i += kLine) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
}

// The rows through one kernel; flattened into a function per instruction set below, so a block costs
// one call and one setup of the kernel's constants, not one a row.
template <void (*blendRow)(Colour*, const Consecutive&, int)>
void blendRowsWith(Rows rows) {
  const bool shortRows = rows.width <= kShortRow;
  for (int r = 0; r < rows.count; ++r, rows.out += rows.outStride, rows.in += rows.inStride) {
    if (shortRows && r + 1 < rows.count) prefetchSpan(rows.out + rows.outStride, rows.width);
    blendRow(rows.out, Consecutive{rows.in}, rows.width);
  }
}
[[gnu::flatten]] void blendRowsSse2(Rows rows) { blendRowsWith<blendRunSse2<Consecutive>>(rows); }
[[gnu::target("ssse3"), gnu::flatten]] void blendRowsSsse3(Rows rows) {
  blendRowsWith<blendRunSsse3<Consecutive>>(rows);
}
[[gnu::target("avx2"), gnu::flatten]] void blendRowsWide(Rows rows) { blendRowsWith<blendRunWide<Consecutive>>(rows); }

void blendRows(const Rows& rows) {
  switch (kernelsInUse()) {
    case BlendKernels::Avx2: return blendRowsWide(rows);
    case BlendKernels::Ssse3: return blendRowsSsse3(rows);
    case BlendKernels::Sse2: return blendRowsSse2(rows);
  }
}

}  // namespace

BlendKernels limitBlendKernels(BlendKernels widest) { return widestAllowed.exchange(widest); }

const char* blendKernelsInUse() {
  switch (kernelsInUse()) {
    case BlendKernels::Avx2: return "AVX2";
    case BlendKernels::Ssse3: return "SSSE3";
    case BlendKernels::Sse2: break;
  }
  return "SSE2";
}

void blendSpan(Colour* destination, const Colour* source, int count) {
  blendRun(destination, Consecutive{source}, count);
}

void blendColourSpan(Colour* destination, Colour colour, int count) {
  const unsigned a = colour >> 24;
  if (a == 0 || count <= 0) return;
  if (a == 255) {
    std::fill_n(destination, count, colour);
    return;
  }
  int i = kernelsInUse() == BlendKernels::Avx2 ? blendColourWide(destination, colour, count) : 0;
  // The blend of Sse2Blend::overOpaque with the colour's share, colour·a + 128, worked out once for the span.
  const __m128i low = _mm_set1_epi32(0x00FF00FF);
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i by257 = _mm_set1_epi16(257);
  const __m128i s = _mm_set1_epi32(int(colour));
  const __m128i weight = _mm_set1_epi16(short(a)), keep = _mm_set1_epi16(short(255 - a));
  const __m128i shareRB = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), weight), _mm_set1_epi16(128));
  const __m128i shareGA = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 8), weight), _mm_set1_epi16(128));
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(destination + i);
    const __m128i d = _mm_loadu_si128(at);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphaMask), alphaMask)) != 0xFFFF) [[unlikely]] {
      _mm_storeu_si128(at, blend4OverAny(s, d));
      continue;
    }
    const __m128i rb = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, low), keep), shareRB), by257);
    const __m128i ga = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(d, 8), keep), shareGA), by257);
    _mm_storeu_si128(at, _mm_or_si128(_mm_or_si128(rb, _mm_slli_epi16(ga, 8)), alphaMask));
  }
  for (; i < count; ++i) destination[i] = reference::blendPixel(colour, destination[i]);
}

void brightenPixels(Colour* pixels, std::size_t count, int amount) {
  amount = std::clamp(amount, -255, 255);
  const int step = amount < 0 ? -amount : amount;
  // Saturating byte arithmetic does the clamping; the alpha byte of the addend is 0.
  const __m128i add = _mm_set1_epi32(int(rgba(step, step, step, 0)));
  std::size_t i = 0;
  if (amount >= 0) {
    for (; i + 8 <= count; i += 8) {
      auto* at = reinterpret_cast<__m128i*>(pixels + i);
      _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
      _mm_storeu_si128(at + 1, _mm_adds_epu8(_mm_loadu_si128(at + 1), add));
    }
  } else {
    for (; i + 8 <= count; i += 8) {
      auto* at = reinterpret_cast<__m128i*>(pixels + i);
      _mm_storeu_si128(at, _mm_subs_epu8(_mm_loadu_si128(at), add));
      _mm_storeu_si128(at + 1, _mm_subs_epu8(_mm_loadu_si128(at + 1), add));
    }
  }
  for (; i < count; ++i) {
    const Colour c = pixels[i];
    auto channel = [&](int value) { return std::clamp(value + amount, 0, 255); };
    pixels[i] = rgba(channel(redOf(c)), channel(greenOf(c)), channel(blueOf(c)), alphaOf(c));
  }
}


namespace {

// Scratch rows and maps reused by every copy, so a copy allocates nothing once warmed up.
// Game thread only (the headless display composes on it too).
struct Scratch {
  std::vector<int> columns;
  std::vector<Colour> aliasCopy;
};
Scratch& scratch() {
  thread_local Scratch instance;
  return instance;
}

// Maps the visible destination indices [v0, v1] of a run d0 … d0 + count − 1 to source indices and
// trims both ends to those inside 0 … limit − 1 (the map is monotonic, so the inside ones are
// contiguous). Returns false when nothing is left.
bool mapIndices(std::vector<int>& out, int& v0, int& v1, long long d0, long long count, int s0, int s1, bool mirror,
                int limit) {
  out.resize(std::size_t(v1 - v0 + 1));
  const long long i0 = mirror ? count - 1 - (v0 - d0) : v0 - d0;
  NearestMap::Walk walk = NearestMap(s0, s1, count).walkFrom(i0);
  for (int& index : out) {
    index = walk.index();
    if (mirror) {
      walk.back();
    } else {
      walk.forward();
    }
  }
  std::size_t first = 0, last = out.size();
  while (first < last && (out[first] < 0 || out[first] >= limit)) ++first;
  while (last > first && (out[last - 1] < 0 || out[last - 1] >= limit)) --last;
  if (first == last) return false;
  out.erase(out.begin() + std::ptrdiff_t(last), out.end());
  out.erase(out.begin(), out.begin() + std::ptrdiff_t(first));
  v0 += int(first);
  v1 = v0 + int(out.size()) - 1;
  return true;
}

}  // namespace

void copyRegion(Surface dst, ConstSurface src, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1, int dx2,
                int dy2) {
  if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
  const bool mirrorX = (sx2 < sx1) != (dx2 < dx1);
  const bool mirrorY = (sy2 < sy1) != (dy2 < dy1);
  const int s0 = std::min(sx1, sx2), s1 = std::max(sx1, sx2);
  const int t0 = std::min(sy1, sy2), t1 = std::max(sy1, sy2);
  const long long d0 = std::min(dx1, dx2), e0 = std::min(dy1, dy2);
  const long long columns = std::max<long long>(dx1, dx2) - d0 + 1;
  const long long rows = std::max<long long>(dy1, dy2) - e0 + 1;
  int c0 = int(std::max<long long>(d0, 0)), c1 = int(std::min<long long>(d0 + columns - 1, dst.width - 1));
  int r0 = int(std::max<long long>(e0, 0)), r1 = int(std::min<long long>(e0 + rows - 1, dst.height - 1));
  if (c0 > c1 || r0 > r1) return;

  Scratch& work = scratch();
  if (src.pixels == dst.pixels) {  // copying within one image: read from a snapshot
    work.aliasCopy.assign(src.pixels, src.pixels + std::size_t(src.width) * std::size_t(src.height));
    src.pixels = work.aliasCopy.data();
  }

  const bool plainColumns = !mirrorX && columns == (long long)(s1) - s0 + 1;
  const bool plainRows = !mirrorY && rows == (long long)(t1) - t0 + 1;

  // Columns: a plain run of source columns, or a map.
  int firstColumn = 0;
  if (plainColumns) {
    const long long lo = std::max<long long>({c0, d0 + (0 - s0)}), hi = std::min<long long>(c1, d0 + (src.width - 1 - s0));
    if (lo > hi) return;
    c0 = int(lo);
    c1 = int(hi);
    firstColumn = int(s0 + (c0 - d0));
  } else if (!mapIndices(work.columns, c0, c1, d0, columns, s0, s1, mirrorX, src.width)) {
    return;
  }
  const int width = c1 - c0 + 1;
  if (plainColumns && plainRows) {  // unscaled and unmirrored: walk both images row by row
    const long long lo = std::max<long long>(r0, e0 - t0), hi = std::min<long long>(r1, e0 + (src.height - 1 - t0));
    if (lo > hi) return;
    const Colour* in = src.pixels + std::size_t(t0 + lo - e0) * std::size_t(src.width) + firstColumn;
    Colour* out = dst.pixels + std::size_t(lo) * std::size_t(dst.width) + c0;
    blendRows({out, dst.width, in, src.width, width, int(hi - lo + 1)});
    return;
  }
  for (int r = r0; r <= r1; ++r) {
    long long i = r - e0;
    if (mirrorY) i = rows - 1 - i;
    const int sourceRow = plainRows ? int(t0 + i) : NearestMap(t0, t1, rows).at(i);
    if (sourceRow < 0 || sourceRow >= src.height) continue;
    const Colour* in = src.pixels + std::size_t(sourceRow) * std::size_t(src.width);
    Colour* out = dst.pixels + std::size_t(r) * std::size_t(dst.width) + c0;
    if (plainColumns) {
      blendRun(out, Consecutive{in + firstColumn}, width);
      continue;
    }
    blendRun(out, Picked{in, work.columns.data()}, width);
  }
}

}  // namespace detail

int nearestSourceIndex(int first, int last, int i, int count) {
  return detail::NearestMap(first, last, count).at(i);
}

}  // namespace platform

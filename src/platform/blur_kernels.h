// The in-place four-neighbour blur behind the backdrops: the fast pass and the plain ones it is checked against.
#pragma once

#include "platform/image.h"

namespace platform::detail {

// Every kernel gives the same result as draw.h's blurPixels: pixels in memory order, each replaced at once
// by the average of its four neighbours (up and left already replaced, right and down not yet; a missing
// neighbour counts as 0), each channel rounded to nearest with halves to even.

// One pixel and one channel at a time, exactly as the rule reads.
void blurStraightforward(Colour* pixels, int width, int height, int passes);
// A well-made scalar scan: two channels per 32-bit word (red and blue, alpha and green), the pixel just
// replaced kept in registers as the next one's left neighbour, borders handled outside the inner loop.
void blurPacked(Colour* pixels, int width, int height, int passes);
// The fast pass: a pixel depends only on the anti-diagonals either side of its own, so whole
// anti-diagonals are replaced at once in SIMD lanes, several passes following each other through a small
// ring of diagonals. The first form uses the best instructions the processor has; the second a chosen set
// (one the processor lacks falls back to Baseline), so tests can check each.
enum class BlurSimd { Baseline, Avx2 };
bool blurSimdAvailable(BlurSimd simd);
void blurDiagonal(Colour* pixels, int width, int height, int passes);
void blurDiagonal(Colour* pixels, int width, int height, int passes, BlurSimd simd);

}  // namespace platform::detail

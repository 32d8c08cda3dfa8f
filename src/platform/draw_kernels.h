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

// Blends `count` source pixels over the destination span (the rule of draw.h).
void blendSpan(Colour* destination, const Colour* source, int count);
// Blends one colour over the destination span.
void blendColourSpan(Colour* destination, Colour colour, int count);

// Adds `amount` (−255 … 255) to red, green and blue of `count` pixels, clamped; alpha stays.
void brightenPixels(Colour* pixels, std::size_t count, int amount);

// The source rectangle (corners included, reversed corners mirror) scaled by nearest pixel into the
// destination rectangle, blended, clipped to the destination; source pixels outside are skipped.
void copyRegion(Surface destination, ConstSurface source, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1,
                int dx2, int dy2);

// The in-place four-neighbour blur (draw.h's blurPixels), exactly as stated: pixels in memory order,
// each replaced at once by the average of its four neighbours (up and left already replaced, right and
// down not yet; a missing neighbour counts as 0), halves to even.
void blurStraightforward(Colour* pixels, int width, int height, int passes);
// The same result, with 12 rows in flight at once: row y may replace pixel x as soon as row y − 1 has
// replaced it, so the rows run as a skewed wavefront, one column apart, in SSE2 lanes.
void blurWavefront(Colour* pixels, int width, int height, int passes);

}  // namespace platform::detail

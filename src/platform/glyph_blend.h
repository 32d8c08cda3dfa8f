// The pixel loop under text drawing: one colour blended through a row of a glyph's coverage mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/image.h"

namespace platform::detail {

// Blends `ink` onto `count` destination pixels through `coverage` (0 … 255 a pixel): pixel i gets the ink
// with its alpha scaled by coverage[i] / 255, rounded to nearest, blended by the rule of draw.h. Coverage 0
// leaves the pixel as it is.
void blendCoverageSpan(Colour* destination, const std::uint8_t* coverage, Colour ink, int count);
// The same for a block of `rows` rows of `count` pixels: destination rows `destinationStride` pixels apart,
// coverage rows `coveragePitch` bytes apart (a glyph's mask at once).
void blendCoverage(Colour* destination, std::ptrdiff_t destinationStride, const std::uint8_t* coverage,
                   std::ptrdiff_t coveragePitch, Colour ink, int count, int rows);

}  // namespace platform::detail

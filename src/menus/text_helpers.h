// Text and image helpers every screen uses: centring texts and pictures, text width, and the backdrop blur.
#pragma once

#include <cstdint>
#include <string_view>

// ---- Text on the current destination, in its selected font ----------------------------------------

float CENTERPRINTX(std::string_view TEXT);       // x at which TEXT is centred on the destination
float TXTWIDTH(std::string_view TEXT);           // sum of the widths of TEXT's characters, each measured alone
void CENTERPRINT(std::string_view TEXT, float Y);  // TEXT centred horizontally with its top at row Y

// ---- Pictures ----------------------------------------------------------------------------------------

void CENTERIMAGE(std::int32_t IMAGE);                     // IMAGE blended, centred, one pixel larger each way
void BLURIMAGE(std::int32_t IMAGE, std::uint16_t PASSES);  // in-place four-neighbour blur, PASSES times

// ---- The blur's pixel loops (the fast one must match the plain one bit for bit) ---------------------

namespace blur {
// The pass exactly as stated: pixels in memory order, each replaced at once by the average of its
// four neighbours (up and left already replaced, right and down not yet), halves to even.
void straightforward(std::uint32_t* pixels, int width, int height, int passes);
// The same result, with 12 rows in flight at once: row y may replace pixel x as soon as row y − 1 has
// replaced it, so the rows run as a skewed wavefront, one column apart, in SSE2 lanes.
void wavefront(std::uint32_t* pixels, int width, int height, int passes);
}  // namespace blur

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

// Inside the font table: text drawing onto an image with explicit font and colours (the text screen uses it).
#pragma once

#include <string_view>

#include "platform/image_table.h"

namespace platform::detail {

// Draws text with its first cell's top-left at (x, y): cell backgrounds in `paper`, glyphs in `ink`,
// both blended and clipped. A font handle that no longer exists draws in the built-in font.
void drawTextOnto(Image& target, FontHandle font, int x, int y, std::string_view text, Colour ink, Colour paper);

}  // namespace platform::detail

// Inside the font table: text drawing onto an image with explicit font and colours (the text screen uses it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/image_table.h"

namespace platform::detail {

// Draws text with its first cell's top-left at (x, y): cell backgrounds in `paper`, glyphs in `ink`,
// both blended and clipped. A font handle that no longer exists draws in the built-in font.
void drawTextOnto(Image& target, FontHandle font, int x, int y, std::string_view text, Colour ink, Colour paper);

// One character's coverage mask as text drawing uses it: rows of `pitch` bytes (0 … 255, columns past
// `width` are 0), its top-left `left` columns and `top` rows from the character cell's top-left. The
// pointer stays valid until the font draws or measures again or is freed. A font handle that no longer
// exists gives the built-in font's glyph.
struct GlyphMask {
  int advance = 0;
  int left = 0, top = 0;
  int width = 0, height = 0;
  int pitch = 0;
  const std::uint8_t* coverage = nullptr;
};
GlyphMask glyphMask(FontHandle font, unsigned char code);

// Coverage bytes a font keeps in its glyph cache at most. The game's fonts use a small part of it; a font
// loaded at a huge size drops its masks and renders them again as needed instead of growing without
// bound. Metrics are always kept (a few bytes a character).
inline constexpr std::size_t kGlyphMaskBudget = std::size_t{4} << 20;
// Coverage bytes the font's glyph cache holds now.
std::size_t glyphCacheBytes(FontHandle font);

}  // namespace platform::detail

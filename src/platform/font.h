// Fonts and text drawing: TrueType fonts at a pixel size through FreeType, and the built-in 8 x 16 font.
#pragma once

#include <string_view>

#include "platform/image.h"

namespace platform {

// ---- Font table -----------------------------------------------------------------------------------

// The built-in 8 x 16 bitmap font (Latin-1), the font of every new image; never freed.
inline constexpr FontHandle kBuiltinFont = 0;

// Loads a TrueType/OpenType file at `pixelSize` pixels. `options` is a list of words; "dontblend"
// draws glyphs without anti-aliasing (every pixel fully on or off). "\" in the path is read as "/".
// A missing or unreadable file gives -1 without an error; a size below 1 raises error 5 and gives -1.
FontHandle loadFont(std::string_view path, int pixelSize, std::string_view options = {}, Here where = Here::current());
// Releases a loaded font; images that selected it fall back to the built-in font.
void freeFont(FontHandle font, Here where = Here::current());
// The font's height: the size it was loaded at (16 for the built-in font).
int fontHeight(FontHandle font, Here where = Here::current());

// ---- Fonts of images -------------------------------------------------------------------------------

// Selects a font for an image (for the destination, pass destination()).
void selectFont(ImageHandle image, FontHandle font, Here where = Here::current());
FontHandle selectedFont(ImageHandle image, Here where = Here::current());

// ---- Measuring and drawing text ----------------------------------------------------------------------

// Width in pixels of the text drawn in the font: the sum of the glyph advances, no kerning.
// Bytes are Latin-1 characters.
int textWidth(FontHandle font, std::string_view text, Here where = Here::current());
// Draws the text on the destination in its selected font, the top-left of the first character cell
// at (x, y). Glyphs take the destination's foreground colour; each character cell (advance × font
// height) is first filled with the destination's background colour; both are blended, so a fully
// transparent background leaves what is there.
void drawText(int x, int y, std::string_view text, Here where = Here::current());

}  // namespace platform

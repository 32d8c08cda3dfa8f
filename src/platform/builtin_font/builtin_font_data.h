// The built-in 8 x 16 font's glyph bits, generated at build time (see make_builtin_font.cpp).
#pragma once

namespace platform::detail {

// Row r of the glyph for Latin-1 character c is kBuiltinFontBits[c][r]; bit 7 is the leftmost pixel.
// Control characters are blank.
extern const unsigned char kBuiltinFontBits[256][16];

}  // namespace platform::detail

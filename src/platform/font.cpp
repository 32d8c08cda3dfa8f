// The font table: the built-in 8 x 16 font and FreeType fonts, each with a cache of its rendered glyphs, text drawing.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/builtin_font/builtin_font_data.h"
#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/font_internal.h"
#include "platform/glyph_blend.h"
#include "platform/image_table.h"
#include "platform/timers.h"

namespace platform {
namespace {

// One character's picture: coverage 0 … 255 per pixel, placed relative to the cell's top-left. Rows are
// padded with zeros to a whole number of four-pixel groups, so drawing takes them a group at a time.
struct Glyph {
  bool measured = false;  // advance and placement known
  bool rendered = false;  // coverage holds the mask (a glyph that draws nothing has an empty one)
  int advance = 0;
  int left = 0, top = 0;  // offset of the bitmap's top-left from the cell's top-left
  int width = 0, height = 0;
  int pitch = 0;  // bytes a row: width rounded up to a multiple of 4
  std::vector<std::uint8_t> coverage;
};

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

struct Font {
  std::vector<std::uint8_t> file;                   // the font file: FreeType reads it for as long as the face lives
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;  // null for the built-in font
  int size = 16;
  bool dontBlend = false;
  int baseline = 0;  // rows from the cell's top to the baseline
  // The glyph cache: it lives and dies with the font, so a font loaded later into the same slot (or at
  // the same address) starts with nothing cached.
  std::array<Glyph, 256> glyphs;
  std::size_t maskBytes = 0;  // coverage bytes held by the glyphs
};

// Whole run: reset when a backend is installed; slot 0 is the built-in font. FreeType is opened on
// first use and closed only after every face, when the process ends.
struct FontTable {
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<Font>> slots;
  // The game never checks its loads: the first use of a failed font's -1 names the font file.
  std::string lastFailedLoad;
  ~FontTable() {
    slots.clear();
    if (library) FT_Done_FreeType(library);
  }
};
FontTable table;

FT_Library freeType() {
  if (!table.library) FT_Init_FreeType(&table.library);
  return table.library;
}

std::vector<std::unique_ptr<Font>>& fonts = table.slots;

std::unique_ptr<Font> builtinFont() {
  auto font = std::make_unique<Font>();
  for (int code = 0; code < 256; ++code) {
    Glyph& glyph = font->glyphs[std::size_t(code)];
    glyph.measured = glyph.rendered = true;
    glyph.advance = 8;
    glyph.width = glyph.pitch = 8;
    glyph.height = 16;
    glyph.coverage.resize(8 * 16);
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 8; ++column)
        glyph.coverage[std::size_t(row * 8 + column)] = (detail::kBuiltinFontBits[code][row] & (0x80 >> column)) ? 255 : 0;
  }
  return font;
}

void ensureTable() {
  if (fonts.empty()) fonts.push_back(builtinFont());
}

Font* peekFont(FontHandle handle) {
  ensureTable();
  if (handle < 0 || std::size_t(handle) >= fonts.size()) return nullptr;
  return fonts[std::size_t(handle)].get();
}

Font* findFont(FontHandle handle, const Here& where) {
  Font* font = peekFont(handle);
  if (font) return font;
  std::string detail = "font " + std::to_string(handle);
  if (handle == -1 && !table.lastFailedLoad.empty()) {
    detail += " (the last font that failed to load: \"" + table.lastFailedLoad + "\")";
  }
  raiseError(kInvalidHandle, std::move(detail), where);
  return nullptr;
}

FontHandle failedLoad(std::string_view path) {
  table.lastFailedLoad = path;
  return -1;
}

// How far from its cell a glyph of a font at this pixel size may reach, in pixels, and still be drawn.
long glyphLimit(int pixelSize) { return 8L * pixelSize + 64; }
bool withinLimit(long value, long limit) { return value >= -limit && value <= limit; }

// Drops every cached mask of the font; the metrics stay.
void dropMasks(Font& font) {
  for (Glyph& glyph : font.glyphs) {
    if (!glyph.rendered) continue;
    glyph.rendered = false;
    std::vector<std::uint8_t>().swap(glyph.coverage);
  }
  font.maskBytes = 0;
}

// Renders a FreeType glyph: its metrics the first time, its mask whenever the cache does not hold it.
void render(Font& font, Glyph& glyph, unsigned char code) {
  glyph.measured = glyph.rendered = true;
  FT_Face face = font.face.get();
  const FT_Int32 flags = font.dontBlend ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Char(face, code, flags) != 0) return;
  const FT_GlyphSlot slot = face->glyph;
  // A damaged or hostile font file can make a glyph thousands of pixels wide or far from its place, which
  // would render into gigabytes: such a glyph is drawn as nothing. No real glyph comes near the limit.
  const long limit = glyphLimit(font.size);
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (!withinLimit(box.xMin >> 6, limit) || !withinLimit(box.xMax >> 6, limit) || !withinLimit(box.yMin >> 6, limit) ||
        !withinLimit(box.yMax >> 6, limit))
      return;
  }
  if (!withinLimit(slot->advance.x >> 6, limit)) return;
  if (FT_Render_Glyph(slot, font.dontBlend ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (!withinLimit(bitmap.width, limit) || !withinLimit(bitmap.rows, limit) || !withinLimit(slot->bitmap_left, limit) ||
      !withinLimit(slot->bitmap_top, limit))
    return;
  glyph.advance = int((slot->advance.x + 32) >> 6);
  glyph.left = slot->bitmap_left;
  glyph.top = font.baseline - slot->bitmap_top;
  glyph.width = int(bitmap.width);
  glyph.height = int(bitmap.rows);
  glyph.pitch = (glyph.width + 3) & ~3;
  const std::size_t bytes = std::size_t(glyph.pitch) * std::size_t(glyph.height);
  if (font.maskBytes + bytes > detail::kGlyphMaskBudget) {
    dropMasks(font);
    glyph.rendered = true;
  }
  glyph.coverage.assign(bytes, 0);
  font.maskBytes += bytes;
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    std::uint8_t* out = glyph.coverage.data() + std::size_t(y) * std::size_t(glyph.pitch);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::copy_n(row, glyph.width, out);
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < glyph.width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
}

// A glyph with its mask, rendered if the cache does not hold it.
const Glyph& glyphOf(Font& font, unsigned char code) {
  Glyph& glyph = font.glyphs[code];
  if (!glyph.rendered) render(font, glyph, code);
  return glyph;
}

// A glyph's metrics only (measuring and cell backgrounds need no mask).
const Glyph& metricsOf(Font& font, unsigned char code) {
  Glyph& glyph = font.glyphs[code];
  if (!glyph.measured) render(font, glyph, code);
  return glyph;
}

bool hasOption(std::string_view options, std::string_view wanted) {
  std::string lower(options);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = 0;
  while (at < lower.size()) {
    const std::size_t end = lower.find_first_of(" ,;\t", at);
    const std::string_view word = std::string_view(lower).substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (word == wanted) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

}  // namespace

// ---- Font table ---------------------------------------------------------------------------------------

FontHandle loadFont(std::string_view path, int pixelSize, std::string_view options, Here where) {
  ensureTable();
  if (pixelSize < 1) {
    raiseError(kIllegalFunctionCall, "font size " + std::to_string(pixelSize), where);
    return -1;
  }
  // Read whole and bounded, so that a folder, a FIFO or a device under the font's name is no font.
  auto file = readWholeFile(path);
  if (!file || file->empty()) return failedLoad(path);
  auto font = std::make_unique<Font>();
  font->file = std::move(*file);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(freeType(), font->file.data(), FT_Long(font->file.size()), 0, &face) != 0) {
    return failedLoad(path);
  }
  font->face.reset(face);
  font->size = pixelSize;
  font->dontBlend = hasOption(options, "dontblend");
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return failedLoad(path);
  // The cell is `size` rows high; the baseline splits it as the font's ascender and descender do.
  const double ascender = face->ascender, descender = -double(face->descender);
  const double baseline = ascender + descender > 0 ? pixelSize * ascender / (ascender + descender) + 0.5 : pixelSize;
  const double reach = double(glyphLimit(pixelSize));  // odd metrics of a damaged file stay in range
  font->baseline = int(std::clamp(baseline, -reach, reach));
  for (std::size_t slot = 1; slot < fonts.size(); ++slot) {
    if (!fonts[slot]) {
      fonts[slot] = std::move(font);
      return FontHandle(slot);
    }
  }
  fonts.push_back(std::move(font));
  return FontHandle(fonts.size() - 1);
}

void freeFont(FontHandle handle, Here where) {
  if (!findFont(handle, where)) return;
  if (handle == kBuiltinFont) {
    raiseError(kIllegalFunctionCall, "the built-in font cannot be freed", where);
    return;
  }
  fonts[std::size_t(handle)].reset();
}

int fontHeight(FontHandle handle, Here where) {
  const Font* font = findFont(handle, where);
  return font ? font->size : 0;
}

// ---- Fonts of images ----------------------------------------------------------------------------------

void selectFont(ImageHandle image, FontHandle font, Here where) {
  detail::Image* target = detail::findImage(image, where);
  if (!target || !findFont(font, where)) return;
  target->font = font;
}

FontHandle selectedFont(ImageHandle image, Here where) {
  const detail::Image* target = detail::findImage(image, where);
  return target ? target->font : kBuiltinFont;
}

// ---- Measuring and drawing -------------------------------------------------------------------------------

int textWidth(FontHandle handle, std::string_view text, Here where) {
  Font* font = findFont(handle, where);
  if (!font) return 0;
  int width = 0;
  for (char c : text) width += metricsOf(*font, static_cast<unsigned char>(c)).advance;
  return width;
}

void drawText(int x, int y, std::string_view text, Here where) {
  checkPoint();
  detail::Image* target = detail::peekImage(destination());
  if (!target) return;
  (void)where;
  detail::drawTextOnto(*target, target->font, x, y, text, target->foreground, target->background);
}

void detail::drawTextOnto(Image& target, FontHandle handle, int x, int y, std::string_view text, Colour ink,
                          Colour paper) {
  target.prepareToWrite();
  Font* font = peekFont(handle);
  if (!font) font = peekFont(kBuiltinFont);  // a freed font: the image falls back to the built-in one
  // Cell backgrounds first, so a glyph reaching into the next cell is not covered by its background.
  int pen = x;
  for (char c : text) {
    const Glyph& glyph = metricsOf(*font, static_cast<unsigned char>(c));
    const int left = std::max(pen, 0), right = std::min(pen + glyph.advance - 1, target.width - 1);
    if (left <= right && alphaOf(paper) != 0) {
      for (int row = std::max(y, 0); row <= std::min(y + font->size - 1, target.height - 1); ++row)
        blendColourSpan(target.row(row) + left, paper, right - left + 1);
    }
    pen += glyph.advance;
  }
  pen = x;
  for (char c : text) {
    const Glyph& glyph = glyphOf(*font, static_cast<unsigned char>(c));
    // The mask's visible rectangle; its zero padding may be drawn too, which leaves the pixels as they are.
    const std::int64_t maskX = std::int64_t{pen} + glyph.left, maskY = std::int64_t{y} + glyph.top;
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -maskX);
    const std::int64_t endColumn = std::min<std::int64_t>(glyph.pitch, target.width - maskX);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -maskY);
    const std::int64_t endRow = std::min<std::int64_t>(glyph.height, target.height - maskY);
    if (firstColumn < endColumn && firstRow < endRow) {
      blendCoverage(target.row(int(maskY + firstRow)) + (maskX + firstColumn), target.width,
                    glyph.coverage.data() + firstRow * glyph.pitch + firstColumn, glyph.pitch, ink,
                    int(endColumn - firstColumn), int(endRow - firstRow));
    }
    pen += glyph.advance;
  }
  target.changed();
}

detail::GlyphMask detail::glyphMask(FontHandle handle, unsigned char code) {
  Font* font = peekFont(handle);
  if (!font) font = peekFont(kBuiltinFont);
  const Glyph& glyph = glyphOf(*font, code);
  return {glyph.advance, glyph.left, glyph.top, glyph.width, glyph.height, glyph.pitch, glyph.coverage.data()};
}

std::size_t detail::glyphCacheBytes(FontHandle handle) {
  const Font* font = peekFont(handle);
  return font ? font->maskBytes : 0;
}

// ---- Run lifetime -------------------------------------------------------------------------------------------

void resetFonts() {
  fonts.resize(std::min<std::size_t>(fonts.size(), 1));
  table.lastFailedLoad.clear();
  ensureTable();
}

}  // namespace platform

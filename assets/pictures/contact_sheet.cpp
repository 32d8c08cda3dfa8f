// The contact sheet: every picture and every sheet cell on light and dark grounds, for reviewing the set at a glance.
#include "files.h"
#include "gallery.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pictures {

namespace {

constexpr int kSheetWidth = 1800;
constexpr int kMargin = 16;
constexpr int kLabel = 22;

void checker(cairo_t* cr, double x, double y, double w, double h, bool dark) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double a = dark ? 0.12 : 0.8, b = dark ? 0.18 : 0.9;
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = (i + j) % 2 ? a : b;
      cairo_set_source_rgb(cr, v, v, v * (dark ? 1.2 : 1.0));
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

bool hasSeeThrough(const Canvas& image) {
  const auto pixels = image.rgba();
  for (size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] < 255) return true;
  return false;
}

struct Tile {
  const Picture* picture;
  double factor;
  bool twoGrounds;  // pictures with see-through parts are shown on a light and on a dark ground
  double width, height;
};

Tile measure(const Picture& picture) {
  const Canvas& image = *picture.canvas;
  const bool sprite = picture.cellWidth > 0;
  const bool two = hasSeeThrough(image);
  const double room = two ? (kSheetWidth - 3 * kMargin) / 2.0 : kSheetWidth - 2 * kMargin;
  double factor = std::min(sprite ? 2.0 : 1.0, room / image.width());
  if (image.width() <= 64 && image.height() <= 64) factor = 3;  // pointers, rain, small icons
  // Keep the sheet reviewable in one scroll: big pictures are shown reduced.
  const double tallest = picture.cells > 20 ? 640.0 : (image.height() > 1000 ? 600.0 : 300.0);
  factor = std::min(factor, tallest / image.height());
  const double w = image.width() * factor;
  return {&picture, factor, two, two ? 2 * w + kMargin : w, image.height() * factor + kLabel};
}

void placeTile(Canvas& sheet, const Tile& tile, double x0, double y) {
  cairo_t* cr = sheet.cr();
  const Picture& picture = *tile.picture;
  const Canvas& image = *picture.canvas;
  const bool sprite = picture.cellWidth > 0;
  const double factor = tile.factor;
  const double w = image.width() * factor, h = image.height() * factor;
  selectFace(cr, Face::SansBold, 14);
  std::string label = picture.name + "  " + std::to_string(image.width()) + " x " + std::to_string(image.height());
  if (sprite)
    label += ", cells " + std::to_string(picture.cellWidth) + " x " + std::to_string(picture.cellHeight) + " (" +
             std::to_string(picture.cells) + ")";
  drawText(cr, label, x0, y + 15, TextStyle{rgb(30, 30, 30), rgb(30, 30, 30)});
  for (int side = 0; side < (tile.twoGrounds ? 2 : 1); ++side) {
    const double x = x0 + side * (w + kMargin);
    checker(cr, x, y + kLabel, w, h, side == 1);
    cairo_save(cr);
    cairo_translate(cr, x, y + kLabel);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), factor >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    if (sprite) {
      // The grid the game cuts the sheet into, with cell numbers.
      const int columns = image.width() / picture.cellWidth;
      cairo_set_line_width(cr, 1 / factor);
      selectFace(cr, Face::Sans, 10 / factor);
      for (int c = 0; c < picture.cells; ++c) {
        const double cx = (c % columns) * picture.cellWidth, cy = (c / columns) * picture.cellHeight;
        cairo_rectangle(cr, cx + 0.5 / factor, cy + 0.5 / factor, picture.cellWidth - 1 / factor,
                        picture.cellHeight - 1 / factor);
        cairo_set_source_rgba(cr, side ? 1 : 0, side ? 1 : 0, 0.5, 0.45);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 2 / factor, cy + 11 / factor);
        cairo_show_text(cr, std::to_string(c + 1).c_str());
      }
    }
    cairo_restore(cr);
  }
}

// Shelf layout: tiles left to right, a new row when the next one does not fit.
template <typename Place>
double layout(const std::vector<Tile>& tiles, Place place) {
  double x = kMargin, y = kMargin, rowHeight = 0;
  for (const auto& tile : tiles) {
    if (x > kMargin && x + tile.width > kSheetWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    place(tile, x, y);
    x += tile.width + 2 * kMargin;
    rowHeight = std::max(rowHeight, tile.height);
  }
  return y + rowHeight + kMargin;
}

}  // namespace

void writeContactSheet(const Gallery& gallery, const std::string& path) {
  std::vector<Tile> tiles;
  for (const auto& picture : gallery.pictures()) tiles.push_back(measure(picture));
  const double height = layout(tiles, [](const Tile&, double, double) {});
  Canvas sheet(kSheetWidth, static_cast<int>(height));
  sheet.fill(rgb(236, 232, 224));
  layout(tiles, [&](const Tile& tile, double x, double y) { placeTile(sheet, tile, x, y); });
  writePng(sheet, path);
}

}  // namespace pictures

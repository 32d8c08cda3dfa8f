// The contact sheet: every picture and every sheet cell on light and dark grounds, for reviewing the set at a glance.
#include "files.h"
#include "gallery.h"
#include "text.h"

#include <algorithm>
#include <cmath>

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

// Places one picture (scaled to fit maxWidth) on both grounds; returns the height used.
double placePicture(Canvas& sheet, const Picture& picture, double y) {
  cairo_t* cr = sheet.cr();
  const Canvas& image = *picture.canvas;
  const bool sprite = picture.cellWidth > 0;
  const double half = (kSheetWidth - 3 * kMargin) / 2.0;
  double factor = std::min(1.0, half / image.width());
  if (sprite) factor = std::min(2.0, half / image.width());  // small sheets are shown enlarged
  if (image.width() <= 64 && image.height() <= 64) factor = 3;
  // Keep the sheet reviewable in one scroll: big pictures are shown reduced.
  const double tallest = picture.cells > 20 ? 640.0 : (image.height() > 1000 ? 600.0 : 300.0);
  factor = std::min(factor, tallest / image.height());
  const double w = image.width() * factor, h = image.height() * factor;
  selectFace(cr, Face::SansBold, 14);
  char label[160];
  std::snprintf(label, sizeof label, "%s  %d x %d%s", picture.name.c_str(), image.width(), image.height(),
                sprite ? (", cells " + std::to_string(picture.cellWidth) + " x " + std::to_string(picture.cellHeight) +
                          " (" + std::to_string(picture.cells) + ")").c_str()
                       : "");
  drawText(cr, label, kMargin, y + 15, TextStyle{rgb(30, 30, 30), rgb(30, 30, 30)});
  for (int side = 0; side < 2; ++side) {
    const double x = kMargin + side * (half + kMargin);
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
  return kLabel + h + kMargin;
}

}  // namespace

void writeContactSheet(const Gallery& gallery, const std::string& path) {
  // Measure first with a scratch canvas, then paint for real.
  double height = kMargin;
  {
    Canvas scratch(kSheetWidth, 10);
    for (const auto& picture : gallery.pictures()) height += placePicture(scratch, picture, 0);
  }
  Canvas sheet(kSheetWidth, static_cast<int>(height) + kMargin);
  sheet.fill(rgb(236, 232, 224));
  double y = kMargin;
  for (const auto& picture : gallery.pictures()) y += placePicture(sheet, picture, y);
  writePng(sheet, path);
}

}  // namespace pictures

// The contact sheet: every picture and every sheet cell on light and dark grounds, for reviewing the set at a glance.
#include "files.h"
#include "gallery.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

// ---- Mock play frames: the pictures as the game composes them, at play size ----

// A sheet cell drawn the way the sprite library draws it: centred on (x, y), zoomed by nearest pixel,
// mirrored when the enemy flies left, black counted as see-through.
void stampCell(cairo_t* cr, const Gallery& gallery, const std::string& sheet, int cellW, int cellH, int cell,
               double x, double y, double zoom, bool mirrored = false) {
  const Canvas& image = gallery.get(sheet);
  const int columns = image.width() / cellW;
  const int sx = (cell - 1) % columns * cellW, sy = (cell - 1) / columns * cellH;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, mirrored ? -zoom : zoom, zoom);
  cairo_rectangle(cr, -cellW / 2.0, -cellH / 2.0, cellW, cellH);
  cairo_clip(cr);
  cairo_set_source_surface(cr, image.surface(), -cellW / 2.0 - sx, -cellH / 2.0 - sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

void placeImage(cairo_t* cr, const Canvas& image, double x, double y, double w = 0, double h = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (w > 0) cairo_scale(cr, w / image.width(), h / image.height());
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

struct Sprite {
  const char* sheet;
  int cellW, cellH, cell;
  double x, y, zoom;
  bool mirrored;
};

struct Weather {
  bool fog = false, storm = false, rain = false;
  int fogX = -300, stormX = -500;
};

// One 800 x 600 frame: background, enemies and effects at their play zoom, the weather layers, the head-up
// display, a floating score and the pointer, in the order the frame update draws them.
void paintPlayFrame(Canvas& frame, const Gallery& gallery, const std::string& background,
                    const std::vector<Sprite>& sprites, const Weather& weather, bool rifle, int score, int seconds,
                    double pointerX, double pointerY, bool onTarget) {
  cairo_t* cr = frame.cr();
  placeImage(cr, gallery.get(background), 0, 0, 800, 600);
  // The head-up display is painted into the screen, so enemies and weather pass over it.
  placeImage(cr, gallery.get("score_board.png"), 0, 520);
  placeImage(cr, gallery.get(rifle ? "Gun_ak-47.png" : "gun_shot.png"), 50, 550, 121, 41);
  selectFace(cr, Face::Sans, 12);
  const TextStyle hud{rgb(255, 255, 255), rgb(255, 255, 255)};
  drawText(cr, rifle ? "Ak-47" : "Shot Gun", 40, 580, hud);
  drawText(cr, "Score -  " + std::to_string(score), 600, 560, hud);
  drawText(cr, "Time left -  " + std::to_string(seconds / 60) + ": " + std::to_string(seconds % 60), 600, 580,
           seconds < 11 ? TextStyle{rgb(255, 0, 0), rgb(255, 0, 0)} : hud);
  for (const auto& s : sprites) stampCell(cr, gallery, s.sheet, s.cellW, s.cellH, s.cell, s.x, s.y, s.zoom, s.mirrored);
  if (weather.fog) placeImage(cr, gallery.get("fogs_.png"), weather.fogX, 0);
  if (weather.storm) placeImage(cr, gallery.get("storm.png"), weather.stormX, 0);
  if (weather.rain) {
    Random drops(9);
    const Canvas& drop = gallery.get("rainx8.png");
    for (int i = 0; i <= 700; ++i) placeImage(cr, drop, drops.range(0, 800), drops.range(-100, 600));
  }
  const Canvas& flash = gallery.get("35.png");
  placeImage(cr, flash, 520 - flash.width() * 0.45, 150 - flash.height() * 0.45, flash.width() * 0.9,
             flash.height() * 0.9);
  placeImage(cr, gallery.get(onTarget ? "cursor2.png" : "cursor.png"), pointerX - 16, pointerY - 16);
}

// Three stages as a player sees them: a clear day, a foggy night and a rainy storm.
std::vector<std::unique_ptr<Canvas>> paintPlayFrames(const Gallery& gallery) {
  std::vector<std::unique_ptr<Canvas>> frames;
  auto add = [&] {
    frames.push_back(std::make_unique<Canvas>(800, 600));
    return frames.back().get();
  };
  paintPlayFrame(*add(), gallery, "meadow.jpg",
                 {{"bird.png", 180, 170, 3, 160, 150, 0.5, false},
                  {"bird.png", 180, 170, 9, 640, 240, 0.5, true},
                  {"crow.png", 97, 120, 2, 330, 300, 0.7, false},
                  {"eagle.png", 40, 40, 8, 470, 110, 1.0, false},
                  {"blood.png", 64, 62, 3, 520, 150, 1.0, false},
                  {"Jet.png", 120, 122, 1, 700, 420, 0.7, true}},
                 {}, false, 412, 74, 470, 112, true);
  paintPlayFrame(*add(), gallery, "night.jpg",
                 {{"crow.png", 97, 120, 1, 200, 200, 0.7, false},
                  {"crow.png", 97, 120, 3, 560, 330, 0.7, true},
                  {"eagle.png", 40, 40, 7, 380, 140, 1.0, true},
                  {"Jet_2.png", 120, 122, 2, 150, 400, 0.7, false},
                  {"explosion.png", 100, 100, 4, 640, 180, 1.0, false},
                  {"explosion.png", 100, 100, 30, 330, 430, 1.0, false}},
                 {true, false, false, -700, 0}, true, 1880, 38, 200, 205, true);
  paintPlayFrame(*add(), gallery, "storm.jpg",
                 {{"Jet_3.png", 150, 122, 3, 260, 170, 0.7, false},
                  {"Jet.png", 120, 122, 2, 620, 330, 0.7, true},
                  {"eagle.png", 40, 40, 9, 480, 250, 1.0, false},
                  {"bird.png", 180, 170, 13, 120, 360, 0.5, false},
                  {"explosion.png", 100, 100, 12, 700, 140, 1.0, false}},
                 {true, true, true, -1200, -900}, false, 3015, 9, 400, 400, false);
  return frames;
}

}  // namespace

void writeContactSheet(const Gallery& gallery, const std::string& path) {
  // The mock play frames lead the sheet: one look shows the game as played.
  std::vector<std::unique_ptr<Canvas>> frames = paintPlayFrames(gallery);
  std::vector<Picture> framePictures;
  const char* titles[] = {"play: clear day (meadow)", "play: fog at night", "play: storm with rain and fog"};
  for (std::size_t i = 0; i < frames.size(); ++i) framePictures.push_back(Picture{titles[i], std::move(frames[i])});
  std::vector<Tile> tiles;
  for (const auto& picture : framePictures) {
    Tile tile = measure(picture);
    tile.factor = 1;  // at play size
    tile.twoGrounds = false;
    tile.width = picture.canvas->width();
    tile.height = picture.canvas->height() + kLabel;
    tiles.push_back(tile);
  }
  for (const auto& picture : gallery.pictures()) tiles.push_back(measure(picture));
  const double height = layout(tiles, [](const Tile&, double, double) {});
  Canvas sheet(kSheetWidth, static_cast<int>(height));
  sheet.fill(rgb(236, 232, 224));
  layout(tiles, [&](const Tile& tile, double x, double y) { placeTile(sheet, tile, x, y); });
  writePng(sheet, path);
}

}  // namespace pictures

// Whole screens: the help panel, the scrolling credits and the splash title.
#include "gallery.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pictures {

namespace {

// Shows cell `cell` (from 1) of a sprite sheet with its top-left corner at (x, y), scaled.
void stampCell(cairo_t* cr, const Canvas& sheet, int cellWidth, int cellHeight, int cell, double x, double y,
               double factor) {
  // The division drops a leftover strip at the right edge that is narrower than a cell. The sheet
  // must be at least one cell wide, because columns is a divisor below.
  const int columns = sheet.width() / cellWidth;
  // Cells run left to right, then down. On a sheet five columns wide, cell 7 has index 6, so it
  // sits in column 1, row 1; with 40-pixel cells that gives sx = 40 and sy = 40.
  const int sx = ((cell - 1) % columns) * cellWidth, sy = ((cell - 1) / columns) * cellHeight;
  cairo_save(cr);
  // The clip is set before the scaling, so its size carries the factor itself. Without it the
  // paint below would show the neighbouring cells too.
  cairo_rectangle(cr, x, y, cellWidth * factor, cellHeight * factor);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, factor, factor);
  // After the scaling one unit is one sheet pixel, so the offset is the unscaled cell position,
  // negated to bring the cell's corner to the origin.
  cairo_set_source_surface(cr, sheet.surface(), -sx, -sy);
  // The filter belongs to the pattern that the line above has just created, so it has to be set
  // after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A soft-edged patch of pale day sky, the ground every figure is drawn to read on.
void skyPatch(cairo_t* cr, double x, double y, double w, double h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(sky, 0, 0.62, 0.74, 0.86, 0.9);
  cairo_pattern_add_color_stop_rgba(sky, 1, 0.86, 0.88, 0.86, 0.9);
  cairo_set_source(cr, sky);
  // The corner radius is a quarter of the shorter side: 10.5 for a 64 by 42 patch.
  roundedRect(cr, x, y, w, h, std::min(w, h) * 0.25);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}

void paintHelp(Canvas& c, const Gallery& gallery) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // An opaque panel: dark slate with a brass frame (the game overwrites its alpha, so nothing may be see-through).
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(ground, 0, 0.12, 0.15, 0.2);
  cairo_pattern_add_color_stop_rgb(ground, 1, 0.06, 0.07, 0.1);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
  // Cairo has to finish its pending drawing before the pixels are changed directly, and markDirty
  // tells it of the change afterwards. The grain goes on before the frame, so the brass lines stay
  // even.
  c.flush();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.set(x, y, scaled(c.get(x, y), 1 + 0.12 * fbm(x * 0.01, y * 0.03, 0.2, 4, 91)));
  c.markDirty();
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgb(cr, 0.78, 0.6, 0.3);
  cairo_rectangle(cr, 8, 8, w - 16, h - 16);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, 0.45, 0.34, 0.18);
  // A one-pixel line is centred on its path, so the half-pixel position makes it cover exactly one
  // pixel row or column instead of blurring over two.
  cairo_rectangle(cr, 15.5, 15.5, w - 31, h - 31);
  cairo_stroke(cr);

  TextStyle title;
  title.fill = rgb(255, 236, 170);
  title.fillBottom = rgb(240, 150, 50);
  title.outline = rgb(40, 16, 4);
  title.outlineWidth = 2;
  selectFace(cr, Face::Display, 46);
  drawText(cr, "How to play", w / 2, 58, title, 0.5);

  // Equal fill and fillBottom make the gradient a flat colour; the remaining members keep their
  // defaults, so there is no outline or shadow.
  TextStyle head{rgb(250, 200, 110), rgb(250, 200, 110)};
  TextStyle body{rgb(236, 232, 222), rgb(236, 232, 222)};
  TextStyle dim{rgb(180, 184, 190), rgb(180, 184, 190)};
  const double left = 36;
  // A running baseline: each block moves it down by what it used, so an added row pushes
  // everything below it except the footer, which is placed from the bottom edge.
  double y = 94;
  selectFace(cr, Face::Display, 24);
  drawText(cr, "Controls", left, y, head);
  y += 22;
  const std::vector<std::pair<std::string, std::string>> controls = {
      {"Mouse", "aim"},
      {"Left button", "shoot"},
      {"Right button", "switch weapon: Shot Gun / Ak-47"},
      {"Esc or middle button", "pause"}};
  for (const auto& [key, action] : controls) {
    // drawText uses whatever face is current on the context, so the face is switched before each
    // half of the row.
    selectFace(cr, Face::SansBold, 15);
    drawText(cr, key, left + 8, y, head);
    selectFace(cr, Face::Sans, 15);
    drawText(cr, action, left + 180, y, body);
    y += 20;
  }
  y += 8;
  selectFace(cr, Face::Display, 24);
  drawText(cr, "Rules", left, y, head);
  y += 22;
  selectFace(cr, Face::Sans, 15);
  // The sentences are broken by hand because drawText does not wrap.
  for (const char* line : {"Every stage comes in scenes. Clear every scene before the clock runs out.",
                           "Each second left when the stage is cleared is worth a 2-point bonus.",
                           "The Ak-47 hits twice as hard; kills with the Shot Gun earn a bonus",
                           "of 140% on top of the score (a bird then gives 24 instead of 10)."}) {
    drawText(cr, line, left + 8, y, body);
    y += 19;
  }
  y += 8;
  selectFace(cr, Face::Display, 24);
  drawText(cr, "Scores", left, y, head);
  // From here y is the top edge of the cards, 318 with the present rows. The second row of cards
  // ends at 428, above the footer's baseline at 456.
  y += 8;
  struct Enemy {
    const char* sheet;
    int cw, ch, cell;
    double factor;
    const char* name;
    int score;
  };
  // The cell size and number pick one frame of each sheet and must match its layout. The factor
  // evens out the sizes: the bird's 180 by 170 cell shrinks to 54 by 51, while the eagle's 40 by
  // 40 grows to 46 by 46.
  const Enemy enemies[] = {{"bird.png", 180, 170, 1, 0.3, "Bird", 10},     {"crow.png", 97, 120, 1, 0.42, "Crow", 20},
                           {"eagle.png", 40, 40, 7, 1.15, "Eagle", 35},    {"Jet.png", 120, 122, 2, 0.52, "Jet", 50},
                           {"Jet_2.png", 120, 122, 2, 0.52, "Attack jet", 75},
                           {"Jet_3.png", 150, 122, 2, 0.45, "Strike jet", 100}};
  for (int i = 0; i < 6; ++i) {
    const Enemy& e = enemies[i];
    // Three cards to a row: i = 4 gives column 1, row 1, so bx = 228 and by = 376.
    const double bx = left + (i % 3) * 192, by = y + (i / 3) * 58;
    roundedRect(cr, bx, by, 180, 52, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    const double iw = e.cw * e.factor, ih = e.ch * e.factor;
    // A patch of day sky behind the figure: the dark card alone would swallow the crow's black wings.
    skyPatch(cr, bx + 6, by + 5, 64, 42);
    // (bx + 38, by + 26) is the centre of the sky patch; half the scaled cell is taken off to
    // centre the figure there.
    stampCell(cr, gallery.get(e.sheet), e.cw, e.ch, e.cell, bx + 38 - iw / 2, by + 26 - ih / 2, e.factor);
    selectFace(cr, Face::SansBold, 14);
    drawText(cr, e.name, bx + 80, by + 22, body);
    selectFace(cr, Face::Display, 24);
    drawText(cr, std::to_string(e.score), bx + 80, by + 45, title);
  }
  selectFace(cr, Face::Sans, 13);
  drawText(cr, "Click or press Esc to go back", w / 2, h - 24, dim, 0.5);
}

void paintCredits(Canvas& c, const Gallery& gallery) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  TextStyle title;
  title.fill = rgb(255, 236, 170);
  title.fillBottom = rgb(240, 150, 50);
  title.outline = rgb(40, 16, 4);
  title.outlineWidth = 2.5;
  TextStyle head{rgb(250, 200, 110), rgb(250, 200, 110)};
  TextStyle body{rgb(238, 236, 230), rgb(238, 236, 230)};
  // The baseline runs down the tall picture and reaches 1426 at the closing line, with 1500
  // available. Each added credit line costs 26, so three more would push the closing line off the
  // bottom.
  double y = 240;
  selectFace(cr, Face::Display, 96);
  drawText(cr, "Vorlunde", w / 2, y, title, 0.5);
  y += 50;
  selectFace(cr, Face::Sans, 18);
  drawText(cr, "a shooting game over fields, lakes and hills", w / 2, y, body, 0.5);
  y += 110;
  const std::vector<std::pair<std::string, std::vector<std::string>>> sections = {
      {"Made by", {"The Vorlunde project"}},
      {"Game, runtime and sprite library", {"Written in C++ by the Vorlunde project"}},
      {"Pictures", {"Painted by our own generator", "with cairo and Perlin noise from the stb libraries"}},
      {"Sounds and music", {"Made by our own generator"}},
      {"Fonts", {"Liberation Sans  -  SIL Open Font License", "Bebas Neue  -  SIL Open Font License"}},
      {"Built with",
       {"FreeType, OpenAL Soft, libpng, libjpeg-turbo, giflib", "Ogg Vorbis, mpg123, speexdsp, LAME",
        "freeglut, OpenGL, GLEW, cairo, stb", "GoogleTest, Google Benchmark, pixman",
        "CMake, Ninja and GCC on Debian GNU/Linux"}},
      // libjpeg-turbo's licence asks for this line wherever the program is credited.
      {"", {"Based in part on the work of", "the Independent JPEG Group"}}};
  for (const auto& [heading, lines] : sections) {
    // An empty heading takes no space, so its lines start where the heading would have stood.
    if (!heading.empty()) {
      selectFace(cr, Face::Display, 30);
      drawText(cr, heading, w / 2, y, head, 0.5);
      y += 32;
    }
    selectFace(cr, Face::Sans, 19);
    for (const auto& line : lines) {
      drawText(cr, line, w / 2, y, body, 0.5);
      y += 26;
    }
    y += 40;
  }
  selectFace(cr, Face::Display, 30);
  drawText(cr, "The cast", w / 2, y, head, 0.5);
  y += 20;
  // The cast in a row over a band of day sky, each in its own slot so none overlaps the next.
  skyPatch(cr, w / 2 - 320, y, 640, 110);
  const struct {
    const char* sheet;
    int cw, ch, cell;
    double factor;
  } cast[] = {{"bird.png", 180, 170, 1, 0.55}, {"crow.png", 97, 120, 1, 0.75}, {"eagle.png", 40, 40, 7, 1.8},
              {"Jet.png", 120, 122, 2, 0.72},  {"Jet_2.png", 120, 122, 2, 0.72}, {"Jet_3.png", 150, 122, 2, 0.62}};
  constexpr double kSlot = 104;
  for (int i = 0; i < 6; ++i) {
    const auto& e = cast[i];
    // Six slot centres spread evenly about the middle: at width 700 they run from 90 to 610. The
    // widest scaled cell, the bird's at 99, still fits the 104 slot.
    const double cx = w / 2 - 2.5 * kSlot + i * kSlot;
    stampCell(cr, gallery.get(e.sheet), e.cw, e.ch, e.cell, cx - e.cw * e.factor / 2, y + 55 - e.ch * e.factor / 2, e.factor);
  }
  y += 170;
  selectFace(cr, Face::Display, 40);
  drawText(cr, "Thank you for playing", w / 2, y, title, 0.5);
}

// The title on pure black. Soft edges and the glow keep their own alpha, so they blend over the star field
// once the game has made the black see-through.
void paintSplash(Canvas& c) {
  // The art is drawn on its own canvas so that its alpha can be read back pixel by pixel before
  // the black is filled in.
  Canvas art(c.width(), c.height());
  cairo_t* cr = art.cr();
  const double w = c.width(), h = c.height();
  // A sight ring behind the title.
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgba(cr, 0.85, 0.2, 0.1, 0.85);
  cairo_arc(cr, w / 2, h / 2 - 10, 150, 0, 2 * M_PI);
  cairo_stroke(cr);
  // Four sight marks, a quarter turn apart, cross the ring from radius 120 to 190. They gather in
  // one path, stroked once after the loop.
  for (int k = 0; k < 4; ++k) {
    const double a = k * M_PI / 2;
    cairo_move_to(cr, w / 2 + std::cos(a) * 120, h / 2 - 10 + std::sin(a) * 120);
    cairo_line_to(cr, w / 2 + std::cos(a) * 190, h / 2 - 10 + std::sin(a) * 190);
  }
  cairo_stroke(cr);
  selectFace(cr, Face::Display, 150);
  // Glow: the title's outline stroked wide and faint, several times.
  for (int k = 10; k >= 1; --k) {
    cairo_new_path(cr);
    // The same left edge and baseline that drawText works out for the title below, so the glow
    // lines up with the letters. Changing one means changing the other.
    cairo_move_to(cr, w / 2 - textWidth(cr, "VORLUNDE") / 2, h / 2 + 48);
    cairo_text_path(cr, "VORLUNDE");
    // Widths fall from 50 to 5, so the widest pass reaches 25 pixels from the letter edge. Where
    // the ten passes overlap, their 0.035 alphas build up to about 0.3, which makes the glow fade
    // outwards.
    cairo_set_line_width(cr, k * 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 0.5, 0.12, 0.035);
    cairo_stroke(cr);
  }
  TextStyle style;
  style.fill = rgb(255, 246, 200);
  style.fillBottom = rgb(240, 120, 30);
  style.outline = rgb(70, 18, 6);
  style.outlineWidth = 4;
  drawText(cr, "VORLUNDE", w / 2, h / 2 + 48, style, 0.5);

  // Everything the art leaves empty is opaque black.
  art.flush();
  c.flush();
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Colour p = art.get(x, y);
      // Pixels with practically no alpha become opaque black; the others are copied with their
      // partial alpha, not blended onto black.
      c.set(x, y, p.a < 1.0 / 255 ? Colour{0, 0, 0, 1} : p);
    }
  c.markDirty();
}

}  // namespace

void paintScreens(Gallery& gallery) {
  paintHelp(gallery.add("help.png", 640, 480), gallery);
  // The height has to hold the whole running layout of paintCredits, which does not check for the
  // bottom edge.
  paintCredits(gallery.add("credits.png", 700, 1500), gallery);
  paintSplash(gallery.add("splash.png", 800, 600));
}

}  // namespace pictures

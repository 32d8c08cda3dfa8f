// The birds: a small songbird, a crow and a fast eagle, each a right-facing wing-beat cycle on its sheet.
// All three are seen from above and a little to the side, wings spread across the cell, so the figure fills
// the box the mouse hits and the wing beat reads as the wings sweeping up and down the picture.
#include "figure.h"
#include "gallery.h"
#include "readable_edges.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pictures {

namespace {

enum class Tail { Forked, Wedge, Fan };
enum class WingTip {
  Rounded,   // a small bird's short, rounded wing, swept back to a point
  Fingered,  // the crow's: swept back, the primaries spread like fingers
  Broad,     // a raptor's: broad and square from root to tip, ending in six splayed primaries
};

struct BirdLook {
  Colour back, belly, wing, band, primaries, head, beak, eyeRing;
  Tail tail;
  WingTip tip;
  double span;          // wing length, root to tip, in bird units
  double bodyLength;    // half length of the body ellipse
  double bodyWidth;     // half width of the body as seen
  double headRadius;
  double beakLength;
  std::optional<Colour> tailColour;  // when the tail is not the back's colour
  double chord = 1.0;   // wing breadth against the songbird's: a soaring bird's broad wing is wider
  bool hookedBeak = false;
};

// The wing's plan, in bird units along the body: where its root starts and ends and where its tip lies
// (swept back behind the shoulder, as a flying bird holds it).
constexpr double kWingFront = 32, kWingRear = -34, kWingTip = -24;

// Viewed from about 35 degrees above the bird's flight plane: a wing raised by `angle` (radians) shows its
// tip this many spans above (negative) or below the shoulder.
constexpr double kViewCos = 0.82, kViewSin = 0.57;
double farWingReach(double angle) { return -(std::cos(angle) * kViewCos + std::sin(angle) * kViewSin); }
double nearWingReach(double angle) { return std::cos(angle) * kViewCos - std::sin(angle) * kViewSin; }

// One wing, `reach` spans down the picture (up when negative). The path is built with the span squeezed
// into u = 0..1 and kept in picture space, so strokes over it keep an even width.
void wingPath(cairo_t* cr, const BirdLook& look, double reach) {
  cairo_save(cr);
  cairo_scale(cr, look.chord, reach * look.span);
  const double f = kWingFront, r = kWingRear, t = kWingTip;
  cairo_move_to(cr, r, 0);
  cairo_line_to(cr, f, 0);
  if (look.tip == WingTip::Broad) {
    // Leading edge straight out with the wrist a little forward, the whole chord carried to the tip.
    cairo_curve_to(cr, f + 6, 0.3, f + 4, 0.55, f - 3, 0.72);
    for (int k = 0; k < 5; ++k) {
      const double x = f - 6 - k * (f - r - 18) / 4.0, u = 1.0 - std::abs(k - 1.5) * 0.03;
      cairo_line_to(cr, x + 3, u - 0.04);
      cairo_curve_to(cr, x + 2.5, u + 0.02, x - 2.5, u + 0.02, x - 3, u - 0.05);
      if (k < 4) cairo_line_to(cr, x - 4.5, 0.7);
    }
    // Trailing edge: the secondaries bulge a little behind the root.
    cairo_curve_to(cr, r + 8, 0.6, r - 6, 0.3, r, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    return;
  }
  // Leading edge, bulging forward at the wrist.
  cairo_curve_to(cr, f + 10, 0.28, f + 6, 0.6, t + 14, 0.88);
  if (look.tip == WingTip::Rounded) {
    cairo_curve_to(cr, t + 8, 1.03, t - 10, 1.05, t - 16, 0.93);
  } else {
    // Five primaries spread like fingers, each ending in a rounded point with a notch before the next.
    for (int k = 0; k < 5; ++k) {
      const double x = t + 10 - k * 7.5, u = 1.0 - k * 0.045;
      cairo_curve_to(cr, x + 2, u - 0.02, x, u + 0.03, x - 3, u);
      cairo_line_to(cr, x - 4.5, u - 0.12 + k * 0.01);
    }
  }
  // Trailing edge: a gentle S back to the body.
  cairo_curve_to(cr, t - 22, 0.66, r - 10, 0.42, r, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void tailPath(cairo_t* cr, const BirdLook& look) {
  const double rear = -look.bodyLength * 0.8;
  switch (look.tail) {
    case Tail::Forked:
      cairo_move_to(cr, rear, -9);
      cairo_line_to(cr, rear - 38, -22);
      cairo_line_to(cr, rear - 24, 0);
      cairo_line_to(cr, rear - 38, 22);
      cairo_line_to(cr, rear, 9);
      break;
    case Tail::Wedge:
      cairo_move_to(cr, rear, -10);
      cairo_curve_to(cr, rear - 22, -22, rear - 38, -18, rear - 44, 0);
      cairo_curve_to(cr, rear - 38, 18, rear - 22, 22, rear, 10);
      break;
    case Tail::Fan:
      cairo_move_to(cr, rear, -10);
      cairo_line_to(cr, rear - 40, -24);
      cairo_curve_to(cr, rear - 50, -10, rear - 50, 10, rear - 40, 24);
      cairo_line_to(cr, rear, 10);
      break;
  }
  cairo_close_path(cr);
}

// The bird in its own units, body centred on the origin, facing right. `angle` raises both wings (radians,
// positive up); the far wing rises up the picture, the near one sweeps down it.
void drawBird(cairo_t* cr, const BirdLook& look, double angle) {
  const double farReach = farWingReach(angle), nearReach = nearWingReach(angle);
  const double hx = look.bodyLength * 0.95, hy = -4, hr = look.headRadius;
  std::vector<Part> parts;
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, farReach); }, scaled(look.wing, 0.8), scaled(look.primaries, 0.8),
                   0, farReach * look.span, 1.2});
  const Colour tail = look.tailColour.value_or(look.back);
  parts.push_back({[&](cairo_t* c) { tailPath(c, look); }, tail, scaled(tail, 0.75), -24, 24, 1.2});
  parts.push_back({[&](cairo_t* c) {
                     cairo_save(c);
                     cairo_scale(c, look.bodyLength, look.bodyWidth);
                     cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                     cairo_restore(c);
                   },
                   look.back, look.belly, -look.bodyWidth, look.bodyWidth, 0});
  parts.push_back({[&](cairo_t* c) {
                     const double tip = hx + hr + look.beakLength;
                     cairo_move_to(c, hx + hr * 0.6, hy - hr * 0.45);
                     if (look.hookedBeak) {
                       // A raptor's bill: deep at the base, its upper edge arching over into a hook that
                       // drops below the lower mandible.
                       cairo_curve_to(c, tip - look.beakLength * 0.4, hy - hr * 0.75, tip + 2, hy - hr * 0.3, tip,
                                      hy + hr * 0.45);
                       cairo_curve_to(c, tip - 2, hy + hr * 0.2, tip - look.beakLength * 0.35, hy + hr * 0.25,
                                      hx + hr * 0.6, hy + hr * 0.55);
                     } else {
                       cairo_line_to(c, tip, hy + hr * 0.1);
                       cairo_line_to(c, hx + hr * 0.6, hy + hr * 0.5);
                     }
                     cairo_close_path(c);
                   },
                   look.beak, scaled(look.beak, 0.7), hy - hr, hy + hr, 0});
  parts.push_back({[&](cairo_t* c) { cairo_arc(c, hx, hy, hr, 0, 2 * M_PI); }, look.head, mix(look.head, look.belly, 0.4),
                   hy - hr, hy + hr, 0});
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, nearReach); }, look.wing, look.primaries, 0,
                   nearReach * look.span, 1.2});
  drawFigure(cr, parts, rgb(20, 14, 10), 1.5);

  // The near wing's pale covert band along its leading edge and its dark flight feathers at the tip.
  cairo_save(cr);
  cairo_new_path(cr);
  wingPath(cr, look, nearReach);
  cairo_clip(cr);
  // Primaries across the outer part of the wing, then the covert band along the leading edge.
  const double span = nearReach * look.span;
  cairo_set_source_rgba(cr, look.primaries.r, look.primaries.g, look.primaries.b, 0.92);
  cairo_rectangle(cr, -60, span * 0.7, 120, span * 0.5);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, look.band.r, look.band.g, look.band.b, 0.95);
  cairo_set_line_width(cr, 11 * look.chord);
  const double c = look.chord;
  cairo_move_to(cr, (kWingFront + 2) * c, span * 0.04);
  cairo_curve_to(cr, (kWingFront + 8) * c, span * 0.28, (kWingFront + 4) * c, span * 0.5, (kWingTip + 16) * c, span * 0.72);
  cairo_stroke(cr);
  cairo_restore(cr);

  // Light on the back, and the eye.
  cairo_save(cr);
  cairo_scale(cr, 1, 0.45);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(10, -20, 2, 10, -10, look.bodyLength * 0.7);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_arc(cr, 0, 0, look.bodyLength * 0.9, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
  const double ex = hx + hr * 0.3, ey = hy - hr * 0.25;
  cairo_set_source_rgb(cr, look.eyeRing.r, look.eyeRing.g, look.eyeRing.b);
  cairo_arc(cr, ex, ey, hr * 0.36, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.04, 0.03, 0.03);
  cairo_arc(cr, ex + hr * 0.05, ey, hr * 0.22, 0, 2 * M_PI);
  cairo_fill(cr);
}

// One bird per cell, the wing angle cell by cell, as large as the cells allow: one scale for the whole beat
// (the bird must not swell and shrink), each cell's figure centred in its box, which lifts the body on the
// down-stroke as a flapping bird rises. `margin` keeps room for the readable edges.
void paintSheet(Canvas& sheet, int cellWidth, int cellHeight, const std::vector<double>& angles, const BirdLook& look,
                double margin) {
  std::vector<InkBox> boxes;
  double scale = 1e9;
  for (double angle : angles) {
    boxes.push_back(inkBox([&](cairo_t* cr) { drawBird(cr, look, angle); }, 300));
    const InkBox& b = boxes.back();
    scale = std::min({scale, (cellWidth - 2 * margin) / (b.right - b.left), (cellHeight - 2 * margin) / (b.bottom - b.top)});
  }
  cairo_t* cr = sheet.cr();
  const int columns = sheet.width() / cellWidth;
  for (size_t i = 0; i < angles.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const InkBox& b = boxes[i];
    cairo_save(cr);
    cairo_rectangle(cr, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
    cairo_clip(cr);
    cairo_translate(cr, col * cellWidth + cellWidth / 2.0 - (b.left + b.right) / 2 * scale,
                    row * cellHeight + cellHeight / 2.0 - (b.top + b.bottom) / 2 * scale);
    cairo_scale(cr, scale, scale);
    drawBird(cr, look, angles[i]);
    cairo_restore(cr);
  }
}

}  // namespace

void paintCreatures(Gallery& gallery) {
  // Songbird: dark brown back and wings with cream wing bars, a pale peach breast; big enough to read at half
  // size. Dark and pale, little in between, so it parts from bright, grey and night skies alike.
  BirdLook songbird{rgb(96, 58, 30),   rgb(252, 204, 160), rgb(84, 52, 28),  rgb(248, 234, 200),
                          rgb(38, 22, 12),   rgb(110, 66, 34),   rgb(250, 190, 70), rgb(250, 244, 230),
                          Tail::Forked,      WingTip::Rounded,  112,                64,
                          35,                26,                14};
  // A small bird beats fast: the game shows each cell for 7 frames, so the 14 cells hold three quick beats of
  // four cells (up, down-stroke, down, up-stroke) and then a short glide on level wings.
  songbird.chord = 1.5;
  std::vector<double> beats;
  for (int b = 0; b < 3; ++b)
    for (double angle : {0.45, 0.15, -0.5, -0.1}) beats.push_back(angle);
  beats.insert(beats.end(), {0.1, 0.05});
  Canvas& birdSheet = gallery.add("bird.png", 7 * 180, 2 * 170, 180, 170, 14);
  paintSheet(birdSheet, 180, 170, beats, songbird, 5);
  // Shown at half size: the rims are drawn twice as wide as they should read.
  addReadableEdges(birdSheet, 180, 170, {rgb(22, 14, 8), rgb(255, 240, 206), 4.0, 3.5});

  // Crow: a hooded crow, ash-grey body and pale coverts on black wings, head and tail; the black reads on bright skies, the
  // grey body, a pale moonlit rim and a grey outer edge on dark ones.
  BirdLook crow{rgb(184, 186, 194), rgb(150, 152, 162), rgb(30, 32, 42),  rgb(150, 158, 184),
                rgb(14, 16, 22),    rgb(26, 28, 36),    rgb(60, 60, 68),  rgb(120, 120, 130),
                      Tail::Wedge,       WingTip::Fingered, 135,               50,
                      32,                23,               17};
  crow.tailColour = rgb(24, 26, 34);
  crow.chord = 1.55;
  Canvas& crowSheet = gallery.add("crow.png", 4 * 97, 120, 97, 120, 4);
  paintSheet(crowSheet, 97, 120, {0.4, 0.1, -0.45, -0.05}, crow, 3.5);
  addReadableEdges(crowSheet, 97, 120, {rgb(172, 184, 210), rgb(214, 226, 250), 3.2, 3.0});

  // Eagle: cells 1-6 are a full wing beat (the help screen shows one of them); the game flies cells 7-9, a
  // short beat of its own: wings high, level, low, then the quick lift back up. White head and tail, dark
  // fingered primaries, drawn at its play size.
  BirdLook eagle{rgb(40, 24, 13),   rgb(36, 22, 12),    rgb(44, 27, 15),   rgb(240, 222, 176),
                       rgb(30, 18, 10),   rgb(252, 250, 242), rgb(255, 206, 40), rgb(255, 214, 60),
                       Tail::Fan,         WingTip::Broad,     110,                64,
                       21,                20,                 17};
  eagle.tailColour = rgb(250, 248, 240);
  eagle.chord = 1.65;
  eagle.hookedBeak = true;
  std::vector<double> flexes;
  for (int i = 0; i < 6; ++i) flexes.push_back(0.55 * std::cos(2 * M_PI * i / 6));
  flexes.insert(flexes.end(), {0.3, 0.02, -0.25});
  Canvas& eagleSheet = gallery.add("eagle.png", 9 * 40, 40, 40, 40, 9);
  paintSheet(eagleSheet, 40, 40, flexes, eagle, 1.5);
  addReadableEdges(eagleSheet, 40, 40, {rgb(16, 10, 4), rgb(255, 238, 206), 1.5, 1.6});
}

}  // namespace pictures

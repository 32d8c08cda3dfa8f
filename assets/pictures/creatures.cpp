// The birds: a small songbird, a crow and a fast eagle, each a right-facing wing-beat cycle on its sheet.
#include "figure.h"
#include "gallery.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

enum class Tail { Forked, Wedge, Fan };
enum class Beak { Small, Heavy, Hooked };

struct BirdLook {
  Colour back, belly, wing, wingTip, head, beak, outline;
  Colour band;           // lighter covert band along the wing's leading edge
  Tail tail;
  Beak beak_;
  double headRadius;
  double wingLength;
  double wingChord;
  double outlineWidth;   // in the bird's own units
  bool fingered;         // separated primary feathers at the wing tip
  bool whiteHead;
};

struct Point {
  double x, y;
};

// One wing as seen from the side. `lift` runs from 1 (raised high) to -1 (pressed low); near 0 the wing
// points at the viewer and is seen foreshortened.
void wingPath(cairo_t* cr, const BirdLook& look, Point shoulder, double lift, double lengthScale) {
  const double span = look.wingLength * lengthScale;
  const double reach = std::fabs(lift) < 0.2 ? 0.2 * (lift < 0 ? -1 : 1) : lift;
  const Point tip{shoulder.x - look.wingChord * 0.55 - span * 0.25 * (1 - std::fabs(lift)), shoulder.y - span * reach};
  const Point front{shoulder.x + look.wingChord * 0.35, shoulder.y + 2};
  const Point rear{shoulder.x - look.wingChord * 0.65, shoulder.y + 4};
  cairo_move_to(cr, rear.x, rear.y);
  cairo_line_to(cr, front.x, front.y);
  // Leading edge bulges forward, the wrist well ahead of the line to the tip.
  cairo_curve_to(cr, front.x + 6, front.y - span * reach * 0.45, tip.x + look.wingChord * 0.5,
                 tip.y + span * reach * 0.12, tip.x, tip.y);
  // Trailing edge: feather tips back to the body.
  const int feathers = look.fingered ? 7 : 5;
  for (int k = 1; k <= feathers; ++k) {
    const double t = static_cast<double>(k) / feathers;
    const Point on{tip.x + (rear.x - tip.x) * t, tip.y + (rear.y - tip.y) * t};
    // Push the feather tips outward, away from the leading edge.
    const double dx = rear.x - tip.x, dy = rear.y - tip.y, len = std::hypot(dx, dy);
    const double nx = dy / len * (lift >= 0 ? -1 : 1), ny = -dx / len * (lift >= 0 ? -1 : 1);
    const double depth = (look.fingered && t < 0.5 ? 0.34 : 0.16) * look.wingChord;
    const Point mid{on.x - dx / feathers * 0.5 + nx * depth, on.y - dy / feathers * 0.5 + ny * depth};
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, on.x, on.y);
  }
  cairo_close_path(cr);
}

void tailPath(cairo_t* cr, const BirdLook& look) {
  switch (look.tail) {
    case Tail::Forked:
      cairo_move_to(cr, -34, -8);
      cairo_line_to(cr, -82, -20);
      cairo_line_to(cr, -66, -3);
      cairo_line_to(cr, -84, 12);
      cairo_line_to(cr, -34, 8);
      break;
    case Tail::Wedge:
      cairo_move_to(cr, -30, -10);
      cairo_curve_to(cr, -60, -16, -86, -14, -92, 0);
      cairo_curve_to(cr, -86, 14, -60, 14, -30, 9);
      break;
    case Tail::Fan:
      cairo_move_to(cr, -30, -9);
      cairo_line_to(cr, -74, -22);
      cairo_curve_to(cr, -84, -10, -84, 8, -74, 18);
      cairo_line_to(cr, -30, 9);
      break;
  }
  cairo_close_path(cr);
}

void beakPath(cairo_t* cr, const BirdLook& look, double hx, double hy) {
  const double r = look.headRadius;
  switch (look.beak_) {
    case Beak::Small:
      cairo_move_to(cr, hx + r * 0.7, hy - r * 0.35);
      cairo_line_to(cr, hx + r * 1.9, hy + r * 0.05);
      cairo_line_to(cr, hx + r * 0.7, hy + r * 0.35);
      break;
    case Beak::Heavy:
      cairo_move_to(cr, hx + r * 0.6, hy - r * 0.5);
      cairo_curve_to(cr, hx + r * 1.4, hy - r * 0.55, hx + r * 2.0, hy - r * 0.2, hx + r * 2.4, hy + r * 0.15);
      cairo_line_to(cr, hx + r * 0.6, hy + r * 0.4);
      break;
    case Beak::Hooked:
      cairo_move_to(cr, hx + r * 0.6, hy - r * 0.45);
      cairo_curve_to(cr, hx + r * 1.5, hy - r * 0.6, hx + r * 2.0, hy - r * 0.1, hx + r * 1.75, hy + r * 0.55);
      cairo_line_to(cr, hx + r * 1.5, hy + r * 0.1);
      cairo_line_to(cr, hx + r * 0.6, hy + r * 0.35);
      break;
  }
  cairo_close_path(cr);
}

// The bird in its own units, body centred on the origin, facing right.
void drawBird(cairo_t* cr, const BirdLook& look, double lift) {
  const double hr = look.headRadius;
  const Point head{46, -12};
  const Point shoulder{4, -10};
  const Point farShoulder{14, -16};
  std::vector<Part> parts;
  const Colour farWing = scaled(look.wing, 0.62);
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, farShoulder, std::clamp(lift * 0.9 + 0.15, -1.0, 1.0), 0.95); }, scaled(look.wingTip, 0.7), farWing,
                   -90, 60, 0});
  parts.push_back({[&](cairo_t* c) { tailPath(c, look); }, look.back, scaled(look.back, 0.6), -20, 20, 1.2});
  parts.push_back({[&](cairo_t* c) {
                     cairo_save(c);
                     cairo_scale(c, 1, 0.42);
                     cairo_arc(c, 0, 6, 46, 0, 2 * M_PI);
                     cairo_restore(c);
                   },
                   look.back, look.belly, -18, 20, 0});
  parts.push_back({[&](cairo_t* c) { beakPath(c, look, head.x, head.y); }, look.beak, scaled(look.beak, 0.65),
                   head.y - hr, head.y + hr, 0});
  parts.push_back({[&](cairo_t* c) { cairo_arc(c, head.x, head.y, hr, 0, 2 * M_PI); }, look.head,
                   look.whiteHead ? scaled(look.head, 0.85) : mix(look.head, look.belly, 0.5), head.y - hr, head.y + hr,
                   0});
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, shoulder, lift, 1.0); },
                   lift > 0 ? look.wingTip : look.wing, lift > 0 ? look.wing : look.wingTip, -80, 60, 1.4});
  drawFigure(cr, parts, look.outline, look.outlineWidth);

  // Covert band and feather shafts on the near wing.
  cairo_save(cr);
  cairo_new_path(cr);
  wingPath(cr, look, shoulder, lift, 1.0);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, look.band.r, look.band.g, look.band.b, 0.9);
  cairo_set_line_width(cr, look.wingChord * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double span = look.wingLength * (std::fabs(lift) < 0.2 ? 0.2 * (lift < 0 ? -1 : 1) : lift);
  cairo_move_to(cr, shoulder.x + look.wingChord * 0.3, shoulder.y + 2);
  cairo_line_to(cr, shoulder.x - look.wingChord * 0.05, shoulder.y - span * 0.55);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, look.outline.r, look.outline.g, look.outline.b, 0.35);
  cairo_set_line_width(cr, look.outlineWidth * 0.5);
  for (int k = 0; k < 5; ++k) {
    const double t = 0.25 + k * 0.15;
    cairo_move_to(cr, shoulder.x - look.wingChord * 0.1, shoulder.y - span * 0.3 * t);
    cairo_line_to(cr, shoulder.x - look.wingChord * 0.7, shoulder.y - span * (0.3 + 0.7 * t));
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  // Belly highlight and the eye.
  cairo_save(cr);
  cairo_scale(cr, 1, 0.5);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(10, -30, 2, 10, -20, 40);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_arc(cr, 0, 4, 44, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
  const Point eye{head.x + hr * 0.3, head.y - hr * 0.25};
  cairo_set_source_rgb(cr, look.whiteHead ? 0.95 : 0.96, look.whiteHead ? 0.8 : 0.92, look.whiteHead ? 0.2 : 0.85);
  cairo_arc(cr, eye.x, eye.y, hr * 0.3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.04, 0.03, 0.03);
  cairo_arc(cr, eye.x + hr * 0.05, eye.y, hr * 0.18, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, eye.x + hr * 0.1, eye.y - hr * 0.08, hr * 0.06, 0, 2 * M_PI);
  cairo_fill(cr);
}

void paintSheet(Canvas& sheet, int cellWidth, int cellHeight, int columns, const std::vector<double>& lifts,
                const BirdLook& look, double scale, double centreX, double centreY) {
  cairo_t* cr = sheet.cr();
  for (size_t i = 0; i < lifts.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    cairo_save(cr);
    cairo_rectangle(cr, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
    cairo_clip(cr);
    // The body bobs against the wing beat: up on the down-stroke.
    cairo_translate(cr, col * cellWidth + centreX, row * cellHeight + centreY + lifts[i] * 3 * scale);
    cairo_scale(cr, scale, scale);
    drawBird(cr, look, lifts[i]);
    cairo_restore(cr);
  }
}

}  // namespace

void paintCreatures(Gallery& gallery) {
  // Songbird: warm brown back, cream belly; big enough to read at half size.
  const BirdLook songbird{rgb(168, 112, 62), rgb(246, 224, 180), rgb(140, 90, 50),  rgb(96, 62, 38),
                          rgb(176, 120, 66), rgb(250, 190, 70),  rgb(34, 20, 12),   rgb(214, 170, 110),
                          Tail::Forked,      Beak::Small,        15,                78,
                          44,                2.6,                false,             false};
  std::vector<double> beat;
  for (int i = 0; i < 14; ++i) beat.push_back(std::cos(2 * M_PI * i / 14));
  paintSheet(gallery.add("bird.png", 7 * 180, 2 * 170, 180, 170, 14), 180, 170, 7, beat, songbird, 1.0, 98, 94);

  // Crow: blue-black with a grey beak; its outline is lighter than its body so it reads on night skies too.
  const BirdLook crow{rgb(52, 54, 74),  rgb(38, 40, 56),  rgb(46, 48, 66),  rgb(24, 26, 36),
                      rgb(50, 52, 72),  rgb(70, 70, 76),  rgb(8, 8, 14),    rgb(62, 66, 92),
                      Tail::Wedge,      Beak::Heavy,      16,               82,
                      40,               3.4,              true,             false};
  paintSheet(gallery.add("crow.png", 4 * 97, 120, 97, 120, 4), 97, 120, 4, {0.95, -0.1, -0.9, 0.25}, crow, 0.5, 52,
             64);

  // Eagle: small, quick and detailed: dark brown, white head, yellow hooked beak, fingered wing tips.
  const BirdLook eagle{rgb(110, 70, 40),  rgb(80, 50, 30),   rgb(96, 60, 34),   rgb(46, 30, 20),
                       rgb(250, 248, 240), rgb(250, 196, 40), rgb(20, 12, 6),    rgb(150, 104, 60),
                       Tail::Fan,          Beak::Hooked,       15,                80,
                       50,                 4.0,                true,              true};
  std::vector<double> eagleBeat;
  for (int i = 0; i < 6; ++i) eagleBeat.push_back(0.25 + 0.35 * std::cos(2 * M_PI * i / 6));  // soaring
  for (double lift : {0.95, 0.0, -0.85}) eagleBeat.push_back(lift);                             // hard beats
  paintSheet(gallery.add("eagle.png", 9 * 40, 40, 40, 40, 9), 40, 40, 9, eagleBeat, eagle, 0.215, 21, 23);
}

}  // namespace pictures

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
void drawBird(cairo_t* cr, const BirdLook& look, double lift, double reach = 1.0) {
  const double hr = look.headRadius;
  const Point head{46, -12};
  const Point shoulder{4, -10};
  const Point farShoulder{14, -16};
  std::vector<Part> parts;
  const Colour farWing = scaled(look.wing, 0.62);
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, farShoulder, std::clamp(lift * 0.9 + 0.15, -1.0, 1.0), 0.95 * reach); }, scaled(look.wingTip, 0.7), farWing,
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
  parts.push_back({[&](cairo_t* c) { wingPath(c, look, shoulder, lift, reach); },
                   lift > 0 ? look.wingTip : look.wing, lift > 0 ? look.wing : look.wingTip, -80, 60, 1.4});
  drawFigure(cr, parts, look.outline, look.outlineWidth);

  // Covert band and feather shafts on the near wing.
  cairo_save(cr);
  cairo_new_path(cr);
  wingPath(cr, look, shoulder, lift, reach);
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

// `reaches`, when given, shortens the wings cell by cell (1 spread, less for wings tucked against the body).
void paintSheet(Canvas& sheet, int cellWidth, int cellHeight, int columns, const std::vector<double>& lifts,
                const BirdLook& look, double scale, double centreX, double centreY,
                const std::vector<double>& reaches = {}) {
  cairo_t* cr = sheet.cr();
  for (size_t i = 0; i < lifts.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    cairo_save(cr);
    cairo_rectangle(cr, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
    cairo_clip(cr);
    // The body bobs against the wing beat: up on the down-stroke.
    cairo_translate(cr, col * cellWidth + centreX, row * cellHeight + centreY + lifts[i] * 3 * scale);
    cairo_scale(cr, scale, scale);
    drawBird(cr, look, lifts[i], i < reaches.size() ? reaches[i] : 1.0);
    cairo_restore(cr);
  }
}

// Keeps a dark bird readable on a night sky: a cool moonlit rim along the top of the figure, and a lighter
// outer outline all round, two pixels wide so it survives the game's 70 % zoom.
void addMoonlitEdges(Canvas& sheet, int cellWidth, int cellHeight) {
  sheet.flush();
  const int w = sheet.width(), h = sheet.height();
  std::vector<double> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = sheet.get(x, y).a;
  // Alpha at (x, y), or 0 outside the pixel's own cell: the edges must not bleed into a neighbour cell.
  auto solid = [&](int x, int y, int cx, int cy) {
    if (x < cx || y < cy || x >= cx + cellWidth || y >= cy + cellHeight) return 0.0;
    return alpha[static_cast<size_t>(y) * w + x];
  };
  const Colour rim = rgb(176, 198, 236), ring = rgb(118, 128, 152);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int cx = x / cellWidth * cellWidth, cy = y / cellHeight * cellHeight;
      const double a = solid(x, y, cx, cy);
      if (a > 0.5) {
        // Moonlight from above: the top three rows of the figure catch it, fading inward.
        for (int d = 1; d <= 3; ++d)
          if (solid(x, y - d, cx, cy) < 0.5) {
            sheet.blend(x, y, {rim.r, rim.g, rim.b, 0.75 - 0.2 * (d - 1)});
            break;
          }
      } else {
        double near = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            if (dx * dx + dy * dy <= 5) near = std::max(near, solid(x + dx, y + dy, cx, cy));
        if (near > 0.5) {
          const Colour under = sheet.get(x, y);
          const double out = std::max(under.a, 1.0);
          sheet.set(x, y, {mix(under, ring, 1 - under.a).r, mix(under, ring, 1 - under.a).g,
                           mix(under, ring, 1 - under.a).b, out});
        }
      }
    }
  sheet.markDirty();
}

// The eagle, drawn at its play size (cells of 40 x 40, shown unscaled): a soaring raptor seen from above and
// to the side, both wings spread, filling about 38 x 30 pixels so it is as easy to hit as its 35 points suggest.
// `flex` lifts the wings (positive) or lowers them (negative); the far wing rises on screen, the near wing
// tucks towards the body as they lift.
void drawEagle(cairo_t* cr, double flex) {
  const Colour outline = rgb(24, 14, 8);
  const Colour wingTop = rgb(118, 78, 44), wingDark = rgb(62, 38, 22), covert = rgb(170, 122, 72);
  // One spread wing: shoulder, wrist and tip, with five primaries fanned at the tip like fingers.
  auto wing = [](cairo_t* c, Point shoulder, Point wrist, Point tip, Point trailing, double fan) {
    cairo_move_to(c, trailing.x, trailing.y);
    cairo_line_to(c, shoulder.x, shoulder.y);
    cairo_curve_to(c, shoulder.x - 1, (shoulder.y + wrist.y) / 2, wrist.x + 2, wrist.y, wrist.x, wrist.y);
    cairo_line_to(c, tip.x + 2, tip.y);
    // The fingers: tips spread back along the trailing edge, separated by short notches.
    for (int k = 0; k < 5; ++k) {
      const double t = k / 4.0;
      const Point f{tip.x + t * 1.8, tip.y + fan * (0.3 + t * 6.0)};
      const Point notch{f.x + 2.2, f.y + fan * 0.9};
      cairo_line_to(c, f.x, f.y);
      cairo_line_to(c, notch.x, notch.y);
    }
    // A broad trailing edge: the soaring wing is wide right out to the fingers.
    cairo_curve_to(c, tip.x + 3, tip.y + fan * 11, trailing.x - 4, trailing.y - fan * 3, trailing.x, trailing.y);
    cairo_close_path(c);
  };
  const Point farShoulder{21, 19.5}, farWrist{17.5, 10.5 - 3 * flex}, farTip{6.5, 3.5 - 2.5 * flex},
      farTrailing{12, 20};
  const Point nearShoulder{21.5, 22.5}, nearWrist{18, 31 - 2 * flex}, nearTip{8, 36 - 3.5 * flex},
      nearTrailing{11.5, 23.5};
  std::vector<Part> parts;
  parts.push_back({[&](cairo_t* c) { wing(c, farShoulder, farWrist, farTip, farTrailing, 1.0); }, scaled(wingTop, 0.7),
                   scaled(wingDark, 0.8), farTip.y, farTrailing.y, 0});
  // White fanned tail.
  parts.push_back({[](cairo_t* c) {
                     cairo_move_to(c, 10, 20);
                     cairo_line_to(c, 2.5, 18);
                     cairo_curve_to(c, 1.2, 20.5, 1.2, 23.5, 2.5, 26);
                     cairo_line_to(c, 10, 24);
                     cairo_close_path(c);
                   },
                   rgb(250, 248, 240), rgb(200, 196, 186), 18, 26, 0});
  parts.push_back({[](cairo_t* c) {
                     cairo_save(c);
                     cairo_translate(c, 19.5, 22);
                     cairo_rotate(c, -0.08);
                     cairo_scale(c, 11.5, 4.2);
                     cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                     cairo_restore(c);
                   },
                   rgb(110, 70, 40), rgb(64, 40, 24), 18, 26, 0});
  parts.push_back({[](cairo_t* c) {  // hooked yellow beak
                     cairo_move_to(c, 33.5, 18.2);
                     cairo_curve_to(c, 36, 17.6, 38.6, 18.6, 38.6, 20.6);
                     cairo_line_to(c, 37.4, 22.2);
                     cairo_line_to(c, 37, 21);
                     cairo_line_to(c, 33.8, 21.4);
                     cairo_close_path(c);
                   },
                   rgb(255, 214, 60), rgb(214, 150, 20), 18, 22, 0});
  parts.push_back({[](cairo_t* c) {  // white head and neck
                     cairo_save(c);
                     cairo_translate(c, 31, 20);
                     cairo_rotate(c, -0.15);
                     cairo_scale(c, 4.4, 3.5);
                     cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                     cairo_restore(c);
                   },
                   rgb(255, 254, 248), rgb(214, 210, 200), 16.5, 23.5, 0});
  parts.push_back({[&](cairo_t* c) { wing(c, nearShoulder, nearWrist, nearTip, nearTrailing, -1.0); }, covert, wingTop,
                   nearShoulder.y, nearTip.y, 0});
  drawFigure(cr, parts, outline, 0.55);

  // Lit coverts along the near wing's leading edge and dark flight feathers at its rim.
  cairo_save(cr);
  cairo_new_path(cr);
  wing(cr, nearShoulder, nearWrist, nearTip, nearTrailing, -1.0);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(cr, wingDark.r, wingDark.g, wingDark.b, 0.9);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, nearTrailing.x - 1, nearTrailing.y + 1.5);
  cairo_line_to(cr, nearTip.x + 3, nearTip.y - 1);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, nearShoulder.x - 0.5, nearShoulder.y + 1);
  cairo_line_to(cr, nearWrist.x + 0.3, nearWrist.y - 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The eye: a dark dot under a pale brow.
  cairo_set_source_rgb(cr, 0.1, 0.06, 0.02);
  cairo_arc(cr, 32.6, 19, 0.75, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void paintCreatures(Gallery& gallery) {
  // Songbird: warm brown back, cream belly; big enough to read at half size.
  const BirdLook songbird{rgb(168, 112, 62), rgb(246, 224, 180), rgb(140, 90, 50),  rgb(96, 62, 38),
                          rgb(176, 120, 66), rgb(250, 190, 70),  rgb(34, 20, 12),   rgb(214, 170, 110),
                          Tail::Forked,      Beak::Small,        15,                78,
                          44,                2.6,                false,             false};
  // A small bird beats fast: the game shows each cell for 7 frames, so the 14 cells hold three quick beats of
  // four cells (up, down-stroke, down, up-stroke) and then a short glide with the wings tucked in.
  std::vector<double> beat, reach;
  for (int b = 0; b < 3; ++b)
    for (double lift : {1.0, 0.25, -0.9, -0.2}) {
      beat.push_back(lift);
      reach.push_back(1.0);
    }
  for (double lift : {0.35, 0.3}) {
    beat.push_back(lift);
    reach.push_back(0.55);
  }
  paintSheet(gallery.add("bird.png", 7 * 180, 2 * 170, 180, 170, 14), 180, 170, 7, beat, songbird, 1.0, 98, 94, reach);

  // Crow: blue-black with a grey beak; a moonlit rim and a lighter outer outline keep it visible at night.
  const BirdLook crow{rgb(52, 54, 74),  rgb(38, 40, 56),  rgb(46, 48, 66),  rgb(24, 26, 36),
                      rgb(50, 52, 72),  rgb(70, 70, 76),  rgb(8, 8, 14),    rgb(62, 66, 92),
                      Tail::Wedge,      Beak::Heavy,      16,               82,
                      40,               3.4,              true,             false};
  Canvas& crowSheet = gallery.add("crow.png", 4 * 97, 120, 97, 120, 4);
  paintSheet(crowSheet, 97, 120, 4, {0.95, -0.1, -0.9, 0.25}, crow, 0.5, 52, 64);
  addMoonlitEdges(crowSheet, 97, 120);

  // Eagle: cells 1-6 are a full wing beat (the help screen shows one of them); the game flies cells 7-9, three
  // small flexes of a soaring glide, evenly spaced around one cycle so the wrap from 9 back to 7 is as gentle
  // as every other step.
  Canvas& eagleSheet = gallery.add("eagle.png", 9 * 40, 40, 40, 40, 9);
  cairo_t* ecr = eagleSheet.cr();
  for (int i = 0; i < 9; ++i) {
    const double flex = i < 6 ? 0.9 * std::cos(2 * M_PI * i / 6) : 0.12 + 0.22 * std::cos(2 * M_PI * (i - 6) / 3);
    cairo_save(ecr);
    cairo_rectangle(ecr, i * 40, 0, 40, 40);
    cairo_clip(ecr);
    cairo_translate(ecr, i * 40, 0);
    drawEagle(ecr, flex);
    cairo_restore(ecr);
  }
}

}  // namespace pictures

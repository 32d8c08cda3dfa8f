// The three jets: a light delta fighter, a camouflaged straight-winged attack jet and a heavy dark strike jet,
// each banked towards the viewer so its wings spread across the cell, with afterburner flicker.
#include "figure.h"
#include "gallery.h"
#include "readable_edges.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

// The jet is seen from above and to the side, banked towards the viewer: the near wing (down the picture)
// shows its full span, the far wing (up the picture) is foreshortened, and the fin stands up from the spine.
constexpr double kNearSpan = 1.0, kFarSpan = 0.85, kFinRise = 0.72;

// A point of a flat surface: x along the fuselage (nose positive), s out along the span.
struct SurfacePoint {
  double x, s;
};

struct JetDesign {
  double length;                         // tail to nose, in jet units
  double bodyWidth;                      // fuselage half width at its widest
  std::vector<SurfacePoint> wing;        // one wing's outline from the root, s >= 0
  std::vector<SurfacePoint> tailplane;   // empty: none (a delta)
  std::vector<SurfacePoint> canard;      // empty: none
  std::vector<SurfacePoint> fin;         // x and height above the spine
  int fins;                              // one fin, or two side by side
  int engines;                           // nozzles side by side at the tail
  bool podEngine;                        // the engine sits in a pod on the spine instead
  Colour skin, skinDark, trim, canopy, marking;
  bool camouflage;
  int stores;                            // 0 none, 1 missiles, 2 a bomb
  int seed;
};

void outlinePath(cairo_t* cr, const std::vector<SurfacePoint>& points, double offsetX, double spanScale, double y0 = 0) {
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].x + offsetX, y = y0 + points[i].s * spanScale;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The fuselage as seen from above and the side: a long rounded body, its side showing below the spine.
void fuselagePath(cairo_t* cr, const JetDesign& d) {
  const double L = d.length, w = d.bodyWidth;
  cairo_move_to(cr, 0, -w * 0.85);
  cairo_curve_to(cr, L * 0.35, -w * 1.05, L * 0.62, -w * 1.0, L * 0.8, -w * 0.7);
  cairo_curve_to(cr, L * 0.92, -w * 0.45, L, -w * 0.1, L, w * 0.1);
  cairo_curve_to(cr, L * 0.94, w * 0.8, L * 0.8, w * 1.25, L * 0.62, w * 1.3);
  cairo_line_to(cr, L * 0.12, w * 1.25);
  cairo_curve_to(cr, L * 0.04, w * 1.2, 0, w * 1.0, 0, w * 0.85);
  cairo_close_path(cr);
}

void drawFlame(cairo_t* cr, double x, double y, double length, double thickness, int flicker) {
  // Outer orange plume, yellow body, white-hot core; the length flickers from cell to cell.
  const double tones[3][4] = {{1.0, 0.42, 0.08, 0.85}, {1.0, 0.78, 0.22, 0.95}, {1.0, 0.98, 0.9, 1.0}};
  for (int layer = 0; layer < 3; ++layer) {
    const double l = length * (1.0 - layer * 0.28), t = thickness * (1.0 - layer * 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x - l, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, tones[layer][0], tones[layer][1], tones[layer][2], tones[layer][3]);
    cairo_pattern_add_color_stop_rgba(g, 1, tones[layer][0], tones[layer][1] * 0.7, tones[layer][2], 0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, x, y - t);
    cairo_curve_to(cr, x - l * 0.4, y - t * (1.1 + 0.1 * flicker), x - l * 0.8, y - t * 0.3, x - l, y);
    cairo_curve_to(cr, x - l * 0.8, y + t * 0.3, x - l * 0.4, y + t * (1.1 + 0.1 * (2 - flicker)), x, y + t);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// The enemy air arm's crest on the near wing: a pale lozenge, laid flat on the wing, with a dark V cut into it
// in the airframe's trim colour.
void drawCrest(cairo_t* cr, double x, double y, double size, const Colour& trim) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.35, 0.8);
  cairo_move_to(cr, 0, -size);
  cairo_line_to(cr, size, 0);
  cairo_line_to(cr, 0, size);
  cairo_line_to(cr, -size, 0);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.96, 0.88, 0.6);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, trim.r * 0.8, trim.g * 0.8, trim.b * 0.8);
  cairo_move_to(cr, -size * 0.55, -size * 0.45);
  cairo_line_to(cr, 0, size * 0.6);
  cairo_line_to(cr, size * 0.55, -size * 0.45);
  cairo_line_to(cr, size * 0.25, -size * 0.45);
  cairo_line_to(cr, 0, size * 0.05);
  cairo_line_to(cr, -size * 0.25, -size * 0.45);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawJet(cairo_t* cr, const JetDesign& d, int flicker) {
  const Colour outline = rgb(16, 18, 22);
  const double L = d.length, w = d.bodyWidth;
  const double flameLength[3] = {20, 29, 14};
  if (d.podEngine) {
    drawFlame(cr, L * 0.12, -w - 9, flameLength[flicker] * 0.8, 4.6, flicker);
  } else {
    for (int e = 0; e < d.engines; ++e)
      drawFlame(cr, 1, (e - (d.engines - 1) * 0.5) * w * 0.9 + w * 0.2, flameLength[flicker], d.engines > 1 ? 5 : 7, flicker);
  }

  const Colour skinLight = mix(d.skin, rgb(255, 255, 255), 0.3), farSkin = scaled(d.skin, 0.78);
  std::vector<Part> parts;
  // Far side first: it lies behind the fuselage.
  parts.push_back({[&](cairo_t* c) { outlinePath(c, d.wing, 0, -kFarSpan); }, farSkin, scaled(d.skinDark, 0.9),
                   -60, 0, 1});
  if (!d.tailplane.empty())
    parts.push_back({[&](cairo_t* c) { outlinePath(c, d.tailplane, 0, -kFarSpan); }, farSkin, d.skinDark, -30, 0, 1});
  if (!d.canard.empty())
    parts.push_back({[&](cairo_t* c) { outlinePath(c, d.canard, 0, -kFarSpan); }, farSkin, d.skinDark, -20, 0, 1});
  parts.push_back({[&](cairo_t* c) { fuselagePath(c, d); }, skinLight, d.skinDark, -w, w * 1.3, 0});
  for (int f = d.fins - 1; f >= 0; --f)
    parts.push_back({[&, f](cairo_t* c) { outlinePath(c, d.fin, f * 6.0, -kFinRise, -w * 0.6 + f * 3.0); },
                     f ? scaled(d.skin, 0.8) : skinLight, d.skin, -40, 0, 1});
  if (d.podEngine)
    parts.push_back({[&](cairo_t* c) {
                       roundedRect(c, L * 0.12, -w - 15, L * 0.36, 12, 6);
                       cairo_rectangle(c, L * 0.24, -w - 5, L * 0.12, 6);
                     },
                     skinLight, d.skinDark, -w - 15, -w, 1});
  parts.push_back({[&](cairo_t* c) { outlinePath(c, d.wing, 0, kNearSpan, w * 0.3); }, d.skin, d.skinDark, 0, 60, 1});
  if (!d.tailplane.empty())
    parts.push_back({[&](cairo_t* c) { outlinePath(c, d.tailplane, 0, kNearSpan, w * 0.3); }, d.skin, d.skinDark, 0, 30, 1});
  if (!d.canard.empty())
    parts.push_back({[&](cairo_t* c) { outlinePath(c, d.canard, 0, kNearSpan, w * 0.3); }, d.skin, d.skinDark, 0, 20, 1});
  drawFigure(cr, parts, outline, 2.0);

  // Camouflage blotches over the airframe.
  if (d.camouflage) {
    cairo_save(cr);
    cairo_new_path(cr);
    fuselagePath(cr, d);
    outlinePath(cr, d.wing, 0, kNearSpan, w * 0.3);
    outlinePath(cr, d.wing, 0, -kFarSpan);
    cairo_clip(cr);
    Random blot(static_cast<std::uint64_t>(d.seed) + 5);
    for (int i = 0; i < 22; ++i) {
      const double x = blot.range(0, L), y = blot.range(-50, 60);
      const bool dark = blot.uniform() < 0.5;
      // Deep green and sand: a pattern that breaks the outline at a distance and reads on any sky up close.
      cairo_set_source_rgba(cr, dark ? 0.14 : 0.6, dark ? 0.18 : 0.55, dark ? 0.08 : 0.38, 0.85);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, blot.range(-0.5, 0.5));
      cairo_scale(cr, blot.range(7, 13), blot.range(4, 7));
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }

  // Markings that catch the eye on dark skies: the trim stripe down the spine, light wing-tip bands and the
  // crest on the near wing.
  cairo_save(cr);
  cairo_new_path(cr);
  fuselagePath(cr, d);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, d.trim.r, d.trim.g, d.trim.b, 0.95);
  cairo_rectangle(cr, L * 0.08, -w * 0.2, L * 0.62, w * 0.38);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);  // light from above along the spine
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, L * 0.05, -w * 0.7);
  cairo_curve_to(cr, L * 0.3, -w * 0.9, L * 0.6, -w * 0.85, L * 0.85, -w * 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (const double side : {-kFarSpan, kNearSpan}) {
    cairo_save(cr);
    cairo_new_path(cr);
    outlinePath(cr, d.wing, 0, side, side > 0 ? w * 0.3 : 0);
    cairo_clip(cr);
    double tip = 0;
    for (const auto& p : d.wing) tip = std::max(tip, p.s);
    cairo_set_source_rgba(cr, d.marking.r, d.marking.g, d.marking.b, side > 0 ? 0.95 : 0.8);
    cairo_rectangle(cr, -10, (side > 0 ? w * 0.3 : 0) + side * tip * 0.78, L + 20, side * tip * 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  double rootX = 0, tipS = 0;
  for (const auto& p : d.wing) {
    rootX += p.x / d.wing.size();
    tipS = std::max(tipS, p.s);
  }
  drawCrest(cr, rootX, w * 0.3 + tipS * 0.45, 8, d.trim);
  // The canopy on top of the nose, and its glint.
  const double cx = L * 0.7;
  cairo_save(cr);
  cairo_translate(cr, cx, -w * 0.55);
  cairo_scale(cr, L * 0.12, w * 0.55);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
  cairo_fill_preserve(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0, -w * 1.1, 0, 0);
  cairo_pattern_add_color_stop_rgb(glass, 0, mix(d.canopy, rgb(255, 255, 255), 0.55).r,
                                   mix(d.canopy, rgb(255, 255, 255), 0.55).g, mix(d.canopy, rgb(255, 255, 255), 0.55).b);
  cairo_pattern_add_color_stop_rgb(glass, 1, d.canopy.r, d.canopy.g, d.canopy.b);
  cairo_set_source(cr, glass);
  cairo_save(cr);
  cairo_translate(cr, cx, -w * 0.55);
  cairo_scale(cr, L * 0.12 - 1.2, w * 0.55 - 1.2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, cx - L * 0.04, -w * 0.85);
  cairo_line_to(cr, cx + L * 0.03, -w * 0.8);
  cairo_stroke(cr);

  // Stores under the near wing.
  const double sx = rootX - 8, sy = w * 0.3 + tipS * 0.62;
  if (d.stores == 1) {
    for (int m = 0; m < 2; ++m) {
      const double mx = sx + m * 8 - 6, my = sy + m * 10;
      cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
      roundedRect(cr, mx - 1, my - 2.4, 30, 4.8, 2.4);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
      roundedRect(cr, mx, my - 1.4, 28, 2.8, 1.4);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.85, 0.2, 0.15);
      cairo_rectangle(cr, mx + 24, my - 1.4, 4, 2.8);
      cairo_fill(cr);
    }
  } else if (d.stores == 2) {
    cairo_save(cr);
    cairo_translate(cr, sx + 10, sy + 4);
    cairo_scale(cr, 17, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.42, 0.34);
    cairo_set_line_width(cr, 0.1);
    cairo_save(cr);
    cairo_translate(cr, sx + 10, sy + 4);
    cairo_scale(cr, 15.5, 3.6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
}

// The jet as large as its cell allows, the same size in all three cells, its rims kept inside the cell and
// its nose clear of the right edge.
void paintJetSheet(Canvas& sheet, int cellWidth, int cellHeight, const JetDesign& d) {
  // Its box over the three flicker cells: the plume's length changes from cell to cell.
  InkBox b;
  for (int cell = 0; cell < 3; ++cell) b.include(inkBox([&](cairo_t* cr) { drawJet(cr, d, cell); }, 250));
  constexpr double kMargin = 4.5;
  const double factor =
      std::min((cellWidth - 2 * kMargin - 1) / (b.right - b.left), (cellHeight - 2 * kMargin) / (b.bottom - b.top));
  cairo_t* cr = sheet.cr();
  for (int cell = 0; cell < 3; ++cell) {
    cairo_save(cr);
    cairo_rectangle(cr, cell * cellWidth, 0, cellWidth, cellHeight);
    cairo_clip(cr);
    cairo_translate(cr, (cell + 1) * cellWidth - kMargin - 1 - b.right * factor,
                    cellHeight / 2.0 - (b.top + b.bottom) / 2 * factor);
    cairo_scale(cr, factor, factor);
    drawJet(cr, d, cell);
    cairo_restore(cr);
  }
  // Shown at 70 %: a dark ring and a light rim about two screen pixels each.
  addReadableEdges(sheet, cellWidth, cellHeight, {rgb(14, 16, 20), rgb(236, 240, 246), 3.2, 2.4});
}

}  // namespace

void paintAircraft(Gallery& gallery) {
  // Light fighter: steel blue-grey, one tall fin, a great cropped delta wing with pale tips, missiles.
  JetDesign fighter{100, 17,
                    {{72, 0}, {34, 60}, {-6, 60}, {-4, 0}},
                    {},
                    {},
                    {{2, 0}, {10, 30}, {20, 30}, {34, 0}},
                    1, 1, false,
                    rgb(100, 110, 128), rgb(48, 56, 68), rgb(200, 40, 40), rgb(60, 110, 150), rgb(222, 228, 236),
                    false, 1, 1};
  paintJetSheet(gallery.add("Jet.png", 3 * 120, 122, 120, 122, 3), 120, 122, fighter);
  // Attack jet: olive camouflage, twin fins, a long straight wing, its engine in a pod on its back, a bomb.
  JetDesign attacker{98, 15,
                     {{66, 0}, {62, 58}, {26, 60}, {18, 0}},
                     {{14, 0}, {12, 24}, {2, 25}, {0, 0}},
                     {},
                     {{0, 0}, {6, 24}, {16, 24}, {22, 0}},
                     2, 1, true,
                     rgb(84, 92, 56), rgb(40, 46, 26), rgb(232, 196, 64), rgb(150, 120, 60), rgb(226, 214, 150),
                     true, 2, 2};
  paintJetSheet(gallery.add("Jet_2.png", 3 * 120, 122, 120, 122, 3), 120, 122, attacker);
  // Strike jet: long, dark, two engines, swept wings with canards, red trim, gold canopy and pale wing tips.
  JetDesign striker{140, 25,
                    {{96, 0}, {60, 62}, {22, 63}, {14, 0}},
                    {{24, 0}, {6, 26}, {-2, 26}, {0, 0}},
                    {{104, 0}, {92, 18}, {86, 18}, {90, 0}},
                    {{4, 0}, {14, 30}, {24, 30}, {36, 0}},
                    2, 2, false,
                    rgb(82, 86, 100), rgb(30, 32, 40), rgb(214, 40, 32), rgb(210, 160, 60), rgb(220, 224, 232),
                    false, 1, 3};
  paintJetSheet(gallery.add("Jet_3.png", 3 * 150, 122, 150, 122, 3), 150, 122, striker);
}

}  // namespace pictures

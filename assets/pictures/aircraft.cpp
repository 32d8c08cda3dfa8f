// The three jets: a light fighter, a camouflaged attack jet and a heavy dark strike jet, with afterburner flicker.
#include "figure.h"
#include "gallery.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

enum class WingForm { Swept, Delta, Straight };

struct JetDesign {
  double length;        // tail to nose, in cell pixels
  double top, bottom;   // fuselage half-heights above and below the centre line
  double finHeight, finChord;
  int fins;             // one fin, or two seen one behind the other
  int engines;          // nozzles stacked at the tail
  double canopyX, canopyWidth, canopyHeight;
  double wingSpan, wingSweep;
  Colour skin, skinDark, trim, canopy;
  bool camouflage;
  bool probe;           // refuelling probe on the nose
  int stores;           // 0 none, 1 missiles, 2 bomb
  int seed;
  // What makes each airframe its own shape at a glance, beyond its colours.
  WingForm wingForm = WingForm::Swept;
  bool canards = false;    // small foreplanes under the cockpit
  bool podEngines = false;  // engines in pods on top of the rear fuselage, not in the tail
  bool bluntNose = false;
};

void fuselagePath(cairo_t* cr, const JetDesign& d) {
  const double L = d.length;
  cairo_move_to(cr, 2, -d.top * 0.7);
  cairo_curve_to(cr, L * 0.3, -d.top, L * 0.5, -d.top * 1.05, L * 0.72, -d.top * 0.8);
  if (d.bluntNose) {
    cairo_curve_to(cr, L * 0.9, -d.top * 0.75, L, -d.top * 0.45, L, d.bottom * 0.1);
    cairo_curve_to(cr, L, d.bottom * 0.7, L * 0.9, d.bottom, L * 0.78, d.bottom);
  } else {
    cairo_curve_to(cr, L * 0.86, -d.top * 0.55, L * 0.96, -d.top * 0.15, L, d.bottom * 0.15);
    cairo_curve_to(cr, L * 0.92, d.bottom * 0.6, L * 0.8, d.bottom, L * 0.6, d.bottom);
  }
  cairo_line_to(cr, L * 0.2, d.bottom * 0.95);
  cairo_curve_to(cr, L * 0.1, d.bottom * 0.9, 4, d.bottom * 0.8, 2, d.bottom * 0.7);
  cairo_close_path(cr);
}

void finPath(cairo_t* cr, const JetDesign& d, double offset) {
  cairo_move_to(cr, 6 + offset, -d.top * 0.7);
  cairo_line_to(cr, 2 + offset + d.finChord * 0.2, -d.top - d.finHeight);
  cairo_line_to(cr, 2 + offset + d.finChord * 0.55, -d.top - d.finHeight);
  cairo_line_to(cr, 6 + offset + d.finChord, -d.top * 0.85);
  cairo_close_path(cr);
}

void wingPath(cairo_t* cr, const JetDesign& d) {
  const double L = d.length;
  switch (d.wingForm) {
    case WingForm::Swept: {
      const double root = L * 0.3;
      cairo_move_to(cr, root, d.bottom * 0.1);
      cairo_line_to(cr, root + L * 0.32, -d.top * 0.05);
      cairo_line_to(cr, root + L * 0.32 - d.wingSweep, d.wingSpan);
      cairo_line_to(cr, root - d.wingSweep - L * 0.06, d.wingSpan + 1);
      break;
    }
    case WingForm::Delta:  // one great triangle from the tail to the cockpit
      cairo_move_to(cr, L * 0.06, d.bottom * 0.2);
      cairo_line_to(cr, L * 0.72, -d.top * 0.05);
      cairo_line_to(cr, L * 0.14, d.wingSpan * 1.45);
      cairo_line_to(cr, L * 0.04, d.wingSpan * 1.4);
      break;
    case WingForm::Straight:  // long, unswept and broad, for slow low passes
      cairo_move_to(cr, L * 0.38, d.bottom * 0.1);
      cairo_line_to(cr, L * 0.6, -d.top * 0.05);
      cairo_line_to(cr, L * 0.57, d.wingSpan * 1.3);
      cairo_line_to(cr, L * 0.42, d.wingSpan * 1.3 + 1);
      break;
  }
  cairo_close_path(cr);
}

void canardPath(cairo_t* cr, const JetDesign& d) {
  const double x = d.canopyX;
  cairo_move_to(cr, x - 6, d.bottom * 0.3);
  cairo_line_to(cr, x + 6, d.bottom * 0.1);
  cairo_line_to(cr, x - 7, d.bottom + 6);
  cairo_close_path(cr);
}

// An engine pod standing on a pylon above the rear fuselage: x from 0.14 to 0.5 of the length.
constexpr double kPodFront = 0.5, kPodBack = 0.14, kPodLift = 9;
void podPath(cairo_t* cr, const JetDesign& d) {
  const double x0 = d.length * kPodBack, x1 = d.length * kPodFront, y = -d.top - kPodLift;
  cairo_move_to(cr, x0, y - 4.5);
  cairo_line_to(cr, x1 - 4, y - 5);
  cairo_curve_to(cr, x1 + 1, y - 5, x1 + 1, y + 5, x1 - 4, y + 5);
  cairo_line_to(cr, x0, y + 4.5);
  cairo_close_path(cr);
  // The pylon.
  cairo_rectangle(cr, d.length * 0.26, y + 4, d.length * 0.12, kPodLift - 2);
}

void stabiliserPath(cairo_t* cr, const JetDesign& d) {
  cairo_move_to(cr, 4, d.bottom * 0.1);
  cairo_line_to(cr, d.length * 0.2, 0);
  cairo_line_to(cr, d.length * 0.14, d.bottom * 1.3);
  cairo_line_to(cr, -2, d.bottom * 1.35);
  cairo_close_path(cr);
}

void canopyPath(cairo_t* cr, const JetDesign& d) {
  const double x = d.canopyX, w = d.canopyWidth, y = -d.top * 0.85;
  cairo_move_to(cr, x, y + 1);
  cairo_curve_to(cr, x + w * 0.2, y - d.canopyHeight, x + w * 0.7, y - d.canopyHeight, x + w, y + d.top * 0.35);
  cairo_close_path(cr);
}

void drawFlame(cairo_t* cr, double x, double y, double length, double thickness, int flicker) {
  // Outer orange plume, yellow body, white-hot core; the length flickers from cell to cell.
  const double tones[3][4] = {{1.0, 0.42, 0.08, 0.8}, {1.0, 0.78, 0.22, 0.95}, {1.0, 0.98, 0.9, 1.0}};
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
  // Shock diamonds in the core.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  for (int k = 1; k <= 2; ++k) {
    const double cx = x - length * (0.22 + 0.2 * k + 0.03 * flicker);
    cairo_move_to(cr, cx - 2.5, y);
    cairo_line_to(cr, cx, y - thickness * 0.3);
    cairo_line_to(cr, cx + 2.5, y);
    cairo_line_to(cr, cx, y + thickness * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void drawJet(cairo_t* cr, const JetDesign& d, int flicker) {
  const Colour outline = rgb(16, 18, 22);
  const double ow = 2.5;
  // Afterburner behind everything.
  const double flameLength[3] = {20, 29, 14};
  const double spacing = d.engines > 1 ? d.bottom * 0.55 : 0;
  if (d.podEngines)
    drawFlame(cr, d.length * kPodBack + 1, -d.top - kPodLift, flameLength[flicker] * 0.8, 4.2, flicker);
  else
    for (int e = 0; e < d.engines; ++e)
      drawFlame(cr, 3, (e - (d.engines - 1) * 0.5) * spacing * 1.4 + d.bottom * 0.05, flameLength[flicker],
                d.engines > 1 ? 4.6 : 6.5, flicker);

  std::vector<Part> parts;
  const Colour skinLight = mix(d.skin, rgb(255, 255, 255), 0.3);
  if (d.fins > 1)
    parts.push_back({[&](cairo_t* c) { finPath(c, d, d.finChord * 0.35); }, scaled(d.skin, 0.75), d.skinDark,
                     -d.top - d.finHeight, -d.top, 1});
  parts.push_back({[&](cairo_t* c) { finPath(c, d, 0); }, skinLight, d.skin, -d.top - d.finHeight, -d.top, 1});
  parts.push_back({[&](cairo_t* c) { stabiliserPath(c, d); }, d.skin, d.skinDark, 0, d.bottom * 1.4, 1});
  parts.push_back({[&](cairo_t* c) { fuselagePath(c, d); }, skinLight, d.skinDark, -d.top, d.bottom, 0});
  if (d.podEngines)
    parts.push_back({[&](cairo_t* c) { podPath(c, d); }, skinLight, d.skinDark, -d.top - kPodLift - 5, -d.top, 1});
  parts.push_back({[&](cairo_t* c) { wingPath(c, d); }, d.skin, d.skinDark, 0, d.wingSpan, 1});
  if (d.canards) parts.push_back({[&](cairo_t* c) { canardPath(c, d); }, d.skin, d.skinDark, 0, d.bottom + 6, 1});
  parts.push_back({[&](cairo_t* c) { canopyPath(c, d); }, mix(d.canopy, rgb(255, 255, 255), 0.55), d.canopy,
                   -d.top - d.canopyHeight, -d.top * 0.5, 1});
  drawFigure(cr, parts, outline, ow);

  // Camouflage blotches, clipped to the airframe.
  if (d.camouflage) {
    Random r(static_cast<std::uint64_t>(d.seed));
    for (auto* path : {+[](cairo_t* c, const JetDesign& jd) { fuselagePath(c, jd); },
                       +[](cairo_t* c, const JetDesign& jd) { finPath(c, jd, 0); },
                       +[](cairo_t* c, const JetDesign& jd) { wingPath(c, jd); }}) {
      cairo_save(cr);
      cairo_new_path(cr);
      path(cr, d);
      cairo_clip(cr);
      Random blot(static_cast<std::uint64_t>(d.seed) + 5);
      for (int i = 0; i < 14; ++i) {
        const double x = blot.range(0, d.length), y = blot.range(-d.top - d.finHeight, d.wingSpan);
        const bool dark = blot.uniform() < 0.5;
        cairo_set_source_rgba(cr, dark ? 0.22 : 0.55, dark ? 0.26 : 0.48, dark ? 0.14 : 0.3, 0.75);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, blot.range(6, 12), blot.range(3, 6));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
    (void)r;
  }

  // Panel lines, intake, nozzle, trim stripe and the canopy glint.
  cairo_save(cr);
  cairo_new_path(cr);
  fuselagePath(cr, d);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, d.trim.r, d.trim.g, d.trim.b, 0.95);
  cairo_rectangle(cr, d.length * 0.12, -d.top * 0.15, d.length * 0.5, d.top * 0.22);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.05, 0.05, 0.07, 0.85);
  cairo_move_to(cr, d.length * 0.5, d.bottom * 0.2);
  cairo_line_to(cr, d.length * 0.64, d.bottom * 0.25);
  cairo_line_to(cr, d.length * 0.64, d.bottom);
  cairo_line_to(cr, d.length * 0.5, d.bottom);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_set_line_width(cr, 0.8);
  for (double x : {0.25, 0.42, 0.7, 0.84}) {
    cairo_move_to(cr, d.length * x, -d.top * 1.1);
    cairo_line_to(cr, d.length * x, d.bottom * 1.1);
  }
  cairo_stroke(cr);
  // A sheen along the spine: light from above.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, d.length * 0.08, -d.top * 0.72);
  cairo_curve_to(cr, d.length * 0.3, -d.top * 0.95, d.length * 0.6, -d.top * 0.9, d.length * 0.9, -d.top * 0.35);
  cairo_stroke(cr);
  cairo_restore(cr);
  const double spacingN = d.engines > 1 ? d.bottom * 0.55 * 1.4 : 0;
  for (int e = 0; e < (d.podEngines ? 0 : d.engines); ++e) {
    const double y = (e - (d.engines - 1) * 0.5) * spacingN + d.bottom * 0.05;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_rectangle(cr, -1, y - (d.engines > 1 ? 3.8 : 5.4), 6, d.engines > 1 ? 7.6 : 10.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, d.canopyX + d.canopyWidth * 0.3, -d.top - d.canopyHeight * 0.55);
  cairo_line_to(cr, d.canopyX + d.canopyWidth * 0.55, -d.top - d.canopyHeight * 0.62);
  cairo_stroke(cr);
  if (d.probe) {
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, d.length * 0.86, -d.top * 0.7);
    cairo_line_to(cr, d.length + 8, -d.top * 0.5);
    cairo_stroke(cr);
  }

  // Stores under the wing.
  const double sx = d.length * 0.36, sy = d.wingSpan + 3;
  if (d.stores == 1) {
    for (int m = 0; m < 2; ++m) {
      const double mx = sx + m * 6 - 4, my = sy + m * 4;
      cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
      roundedRect(cr, mx - 1, my - 2.2, 28, 4.4, 2.2);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.88);
      roundedRect(cr, mx, my - 1.3, 26, 2.6, 1.3);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.85, 0.2, 0.15);
      cairo_rectangle(cr, mx + 22, my - 1.3, 4, 2.6);
      cairo_fill(cr);
    }
  } else if (d.stores == 2) {
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_save(cr);
    cairo_translate(cr, sx + 12, sy + 2);
    cairo_scale(cr, 16, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, sx + 12, sy + 2);
    cairo_scale(cr, 14.5, 3.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.36, 0.38, 0.3);
    cairo_fill(cr);
  }
}

void paintJetSheet(Canvas& sheet, int cellWidth, int cellHeight, const JetDesign& d) {
  cairo_t* cr = sheet.cr();
  for (int cell = 0; cell < 3; ++cell) {
    cairo_save(cr);
    cairo_rectangle(cr, cell * cellWidth, 0, cellWidth, cellHeight);
    cairo_clip(cr);
    // The whole plume must fit in the cell, so the airframe is scaled to leave room for the longest flame; the
    // nose, outline included, stops 3 pixels short of the cell's right edge so no tip is cut off.
    const double flameRoom = 30, outline = 2.5, nose = d.length + (d.probe ? 8 : 0) + outline;
    const double factor = std::min(1.0, (cellWidth - 4.0) / (nose + flameRoom));
    cairo_translate(cr, (cell + 1) * cellWidth - 4 - nose * factor, cellHeight * 0.5);
    cairo_scale(cr, factor, factor);
    drawJet(cr, d, cell);
    cairo_restore(cr);
  }
}

}  // namespace

void paintAircraft(Gallery& gallery) {
  // Light fighter: pale blue-grey, one tall fin, a big delta wing, missiles.
  JetDesign fighter{92,  9,   8,   22,  26,  1,  1,    56,   20,   8,   13, 10,
                    rgb(150, 166, 184), rgb(84, 96, 112), rgb(200, 40, 40), rgb(60, 110, 150),
                    false, false, 1, 1};
  fighter.wingForm = WingForm::Delta;
  paintJetSheet(gallery.add("Jet.png", 3 * 120, 122, 120, 122, 3), 120, 122, fighter);
  // Attack jet: olive camouflage, twin fins, a straight wing, a blunt nose, its engine in a pod on its back,
  // a bomb under the wing and a probe on the nose.
  JetDesign attacker{90,  10,  10,  18,  24,  2,  1,    54,   18,   9,   15, 12,
                           rgb(120, 128, 84), rgb(62, 70, 42), rgb(230, 190, 60), rgb(150, 120, 60),
                           true, true, 2, 2};
  attacker.wingForm = WingForm::Straight;
  attacker.podEngines = true;
  attacker.bluntNose = true;
  paintJetSheet(gallery.add("Jet_2.png", 3 * 120, 122, 120, 122, 3), 120, 122, attacker);
  // Strike jet: long, dark, two engines, swept wings with canards under the cockpit, red trim, gold canopy.
  JetDesign striker{126, 11,  12,  24,  34,  2,  2,    82,   26,   9,   20, 18,
                          rgb(70, 74, 86), rgb(26, 28, 36), rgb(210, 36, 30), rgb(200, 150, 50),
                          false, false, 1, 3};
  striker.canards = true;
  paintJetSheet(gallery.add("Jet_3.png", 3 * 150, 122, 150, 122, 3), 150, 122, striker);
}

}  // namespace pictures

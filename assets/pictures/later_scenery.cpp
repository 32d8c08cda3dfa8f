// The later stages' own landscapes: a moor in driving rain, a glacier under storm cloud, a rainy coast, a
// harbour town at night and the citadel over a burning plain where the last stage is fought.
#include "gallery.h"
#include "landscape.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

using namespace landscape;

// A flat-topped slab of stone standing on the ground at (x, baseY), lit on the side facing the light.
void drawStandingStone(cairo_t* cr, double x, double baseY, double width, double height, const Light& light, int seed) {
  Random r(seed);
  const double lean = r.range(-0.12, 0.12) * height;
  cairo_move_to(cr, x - width / 2, baseY);
  cairo_line_to(cr, x - width * 0.42 + lean, baseY - height);
  cairo_line_to(cr, x + width * 0.38 + lean, baseY - height * r.range(0.9, 1.0));
  cairo_line_to(cr, x + width / 2, baseY);
  cairo_close_path(cr);
  const bool fromRight = light.x > x;
  cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, fromRight ? 0.26 : 0.5, fromRight ? 0.27 : 0.5, fromRight ? 0.28 : 0.5);
  cairo_pattern_add_color_stop_rgb(g, 1, fromRight ? 0.5 : 0.26, fromRight ? 0.5 : 0.27, fromRight ? 0.5 : 0.28);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintMoor(Canvas& canvas) {
  Painting p;
  // Driving rain out of a low black cloud base; beneath it the rain-filled air is a pale, cold grey and the
  // moor lies dark under it.
  const Light gleam{660, 260, rgb(196, 194, 188), 0.16};
  paintOvercast(p, rgb(168, 174, 184), rgb(200, 204, 210), rgb(214, 214, 212), 390, rgb(226, 230, 234),
                rgb(178, 184, 192), 201);
  paintCloudBase(p, rgb(22, 24, 32), rgb(76, 80, 90), 66, 202);
  const Colour haze = rgb(170, 172, 176);
  // Far hills fade into the rain, paler than the moor in front of them.
  Hills far{372, 24, 0.0035, 4, rgb(96, 92, 104), rgb(84, 80, 92), 80, 0.08};
  far.seed = 201;
  paintHills(p, far, gleam, haze, 0.6);
  // Heather and dead bracken in patches over the rolling moor.
  Hills moor{405, 36, 0.0028, 4, rgb(44, 30, 40), rgb(32, 22, 28), 140, 0.2};
  moor.seed = 203;
  moor.patchwork = 0.55;
  moor.patches = {rgb(52, 30, 50), rgb(62, 40, 26), rgb(42, 44, 28), rgb(48, 28, 42), rgb(56, 46, 30)};
  paintHills(p, moor, gleam, haze, 0.03);
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    // A ring of old stones on the rise.
    for (int i = 0; i < 7; ++i) {
      const double x = 500 + i * 24 + (i % 2) * 6;
      drawStandingStone(cr, x, moor.ridge(x) + 6 + (i % 3) * 3, 12 + (i % 2) * 5, 20 + (i * 7) % 14, gleam, 250 + i);
    }
  }
  p.fromCanvas(canvas);
  Hills near{488, 20, 0.003, 3, rgb(70, 60, 40), rgb(40, 34, 24), 120, 0.22};
  near.seed = 205;
  paintHills(p, near, gleam, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // The one road over the moor, a wet pale track narrowing towards the stones.
  cairo_move_to(cr, 120, 600);
  cairo_curve_to(cr, 260, 520, 300, 470, 470, moor.ridge(470) + 14);
  cairo_line_to(cr, 478, moor.ridge(478) + 14);
  cairo_curve_to(cr, 340, 480, 330, 530, 260, 600);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.75);
  cairo_fill(cr);
  drawRainCurtains(cr, 6, 40, 430, rgb(120, 126, 136), 0.28, 207);
  drawTree(cr, 700, near.ridge(700) + 14, 120, rgb(54, 62, 40), gleam, 208, kWindswept);
  drawGrassBlades(cr, 480, 900, rgb(110, 92, 60), gleam, 209);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(200, 206, 216), 0.14, 0.5, 21);
  p.toCanvas(canvas);
}

void paintGlacier(Canvas& canvas) {
  Painting p;
  const Light cold{400, -200, rgb(220, 230, 242), 0.2};
  // Under the storm's black base the valley is full of the ice's cold light: pale cloud, pale ice, black rock.
  paintOvercast(p, rgb(160, 172, 190), rgb(190, 200, 214), rgb(214, 222, 230), 360, rgb(222, 230, 240),
                rgb(166, 178, 196), 211);
  paintCloudBase(p, rgb(24, 30, 42), rgb(80, 90, 106), 62, 212);
  const Colour haze = rgb(196, 206, 220);
  Hills head{262, 60, 0.004, 5, rgb(176, 186, 204), rgb(150, 160, 180), 80, 0.15};
  head.jagged = true;
  head.rock = Rock::ice;
  head.seed = 211;
  paintHills(p, head, cold, haze, 0.45);
  // The ice stream filling the valley floor.
  Hills ice{372, 12, 0.003, 3, rgb(206, 220, 232), rgb(150, 172, 194), 200, 0.08};
  ice.seed = 215;
  paintHills(p, ice, cold, haze, 0.1);
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    // Crevasses: blue-black cracks across the ice, closer together towards the viewer.
    Random r(216);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26; ++i) {
      const double y = 385 + 180 * std::pow(r.uniform(), 1.4), x = r.range(120, 680), w = 20 + (y - 380) * 0.5;
      cairo_set_line_width(cr, 0.8 + (y - 380) / 60);
      cairo_set_source_rgba(cr, 0.16, 0.26, 0.4, 0.7);
      cairo_move_to(cr, x - w, y);
      cairo_curve_to(cr, x - w * 0.3, y - 3, x + w * 0.3, y + 3, x + w, y - 1);
      cairo_stroke(cr);
    }
  }
  p.fromCanvas(canvas);
  // Black rock walls close in from both sides: the ridge drops out of the picture in the middle.
  Hills walls{300, 55, 0.006, 5, rgb(34, 36, 42), rgb(22, 24, 28), 220, 0.28};
  walls.jagged = true;
  walls.snowLine = 230;
  walls.seed = 213;
  walls.shape = [](double x) {
    const double t = (x - kWidth / 2.0) / (kWidth / 2.0);
    return 420 - 580 * t * t;
  };
  paintHills(p, walls, cold, haze, 0.08);
  Hills near{508, 22, 0.004, 3, rgb(232, 236, 242), rgb(182, 192, 206), 120, 0.1};
  near.seed = 217;
  paintHills(p, near, cold, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Boulders of the moraine half sunk in the snow.
  Random r(218);
  for (int i = 0; i < 14; ++i) {
    const double x = r.range(0, kWidth), y = near.ridge(x) + r.range(10, 80), s = 4 + (y - 500) * 0.12;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s * 1.5, s);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.2, 0.21, 0.24);
    cairo_fill(cr);
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(220, 232, 255), 0.12, 0.45, 22);
  p.toCanvas(canvas);
}

// A white lighthouse with a red band and its lamp burning in the gloom.
void drawLighthouse(cairo_t* cr, double x, double baseY, double height) {
  const double w = height * 0.16;
  cairo_move_to(cr, x - w, baseY);
  cairo_line_to(cr, x - w * 0.6, baseY - height);
  cairo_line_to(cr, x + w * 0.6, baseY - height);
  cairo_line_to(cr, x + w, baseY);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.84);
  cairo_fill(cr);
  cairo_rectangle(cr, x - w * 0.8, baseY - height * 0.55, w * 1.6, height * 0.14);
  cairo_set_source_rgb(cr, 0.7, 0.14, 0.12);
  cairo_fill(cr);
  cairo_rectangle(cr, x - w * 0.7, baseY - height - w * 0.9, w * 1.4, w * 0.9);
  cairo_set_source_rgb(cr, 1.0, 0.9, 0.55);
  cairo_fill(cr);
  cairo_move_to(cr, x - w * 0.85, baseY - height - w * 0.9);
  cairo_line_to(cr, x, baseY - height - w * 1.7);
  cairo_line_to(cr, x + w * 0.85, baseY - height - w * 0.9);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_fill(cr);
  const double ly = baseY - height - w * 0.45;
  cairo_pattern_t* beam = cairo_pattern_create_radial(x, ly, 1, x, ly, height * 0.6);
  cairo_pattern_add_color_stop_rgba(beam, 0, 1, 0.92, 0.6, 0.5);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 0.92, 0.6, 0);
  cairo_set_source(cr, beam);
  cairo_arc(cr, x, ly, height * 0.6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
}

void paintCoast(Canvas& canvas) {
  Painting p;
  const Light above{420, -300, rgb(232, 234, 232), 0.15};
  // Rain and sea mist under a pale sky; the sea throws the light back, the cliffs stand black.
  paintOvercast(p, rgb(178, 184, 190), rgb(204, 208, 210), rgb(222, 224, 224), 330, rgb(230, 232, 234),
                rgb(180, 186, 192), 221);
  const Colour haze = rgb(206, 210, 212);
  // A far cape on the right, painted before the sea so the sea mirrors it.
  Hills cape{318, 10, 0.01, 3, rgb(118, 126, 130), rgb(108, 116, 120), 40, 0.05};
  cape.seed = 223;
  cape.shape = [](double x) { return x < 560 ? 60.0 : 0.0; };
  paintHills(p, cape, above, haze, 0.5);
  paintWater(p, 330, 600, rgb(150, 168, 172), 0.3, 221);
  // The headland on the left: grass on its brow, dark rock falling sheer into the sea.
  Hills cliff{214, 18, 0.006, 4, rgb(40, 50, 34), rgb(26, 26, 26), 26, 0.25};
  cliff.seed = 225;
  cliff.jagged = true;  // buttresses and ledges down the face, not one flat slab
  cliff.rock = Rock::sandstone;
  cliff.strataTilt = 0.1;
  cliff.shape = [](double x) { return x < 300 ? std::pow(x / 300, 2) * 100 : 100 + (x - 300) * 14; };
  paintHills(p, cliff, above, haze, 0.05);
  Hills beach{540, 12, 0.004, 3, rgb(150, 140, 120), rgb(108, 98, 84), 80, 0.15};
  beach.seed = 227;
  paintHills(p, beach, above, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  drawLighthouse(cr, 96, cliff.ridge(96) + 6, 78);
  // Surf: lines of foam rolling in, and white water at the foot of the cliff.
  Random r(228);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 90; ++i) {
    const double y = 360 + 180 * std::sqrt(r.uniform()), x = r.range(0, kWidth), w = 10 + (y - 340) * 0.5;
    const double alpha = r.range(0.25, 0.6);
    if (y > cliff.ridge(x - w)) continue;  // foam rolls on the open water, never up the rock
    cairo_set_source_rgba(cr, 0.92, 0.94, 0.94, alpha);
    cairo_set_line_width(cr, 0.8 + (y - 340) / 90);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.3, y - 2, x + w * 0.3, y - 2, x + w, y);
    cairo_stroke(cr);
  }
  drawRainCurtains(cr, 5, 40, 340, rgb(150, 156, 164), 0.25, 229);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(214, 226, 224), 0.12, 0.4, 23);
  p.toCanvas(canvas);
}

// A street of houses along the quay: gables and flat roofs, a few windows still lit.
void drawTown(cairo_t* cr, double quayY, int seed) {
  Random r(seed);
  for (int pass = 0; pass < 2; ++pass) {  // a back row, higher up the slope, then the front row
    const double base = quayY - (pass == 0 ? 26 : 0);
    for (double x = -10 - pass * 17; x < kWidth + 10;) {
      const double w = r.range(22, 46), h = r.range(30, 66) + (pass == 0 ? 20 : 0);
      const double shade = pass == 0 ? 0.07 : 0.1;
      cairo_set_source_rgb(cr, shade, shade * 0.92, shade * 1.1);
      cairo_rectangle(cr, x, base - h, w, h);
      cairo_fill(cr);
      if (r.uniform() < 0.7) {  // a gable
        cairo_move_to(cr, x - 2, base - h);
        cairo_line_to(cr, x + w / 2, base - h - w * 0.45);
        cairo_line_to(cr, x + w + 2, base - h);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      for (double wy = base - h + 6; wy < base - 8; wy += 11)
        for (double wx = x + 4; wx < x + w - 5; wx += 9) {
          if (r.uniform() > 0.28) continue;
          cairo_set_source_rgba(cr, 1.0, r.range(0.7, 0.85), r.range(0.35, 0.5), r.range(0.6, 0.95));
          cairo_rectangle(cr, wx, wy, 4, 5);
          cairo_fill(cr);
        }
      x += w + r.range(0, 4);
    }
  }
  // The church on the hill behind the houses, its clock lit.
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
  cairo_rectangle(cr, 556, quayY - 150, 26, 110);
  cairo_fill(cr);
  cairo_move_to(cr, 552, quayY - 150);
  cairo_line_to(cr, 569, quayY - 206);
  cairo_line_to(cr, 586, quayY - 150);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1.0, 0.86, 0.55);
  cairo_arc(cr, 569, quayY - 132, 5, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A warm glow around a point of light, drawn over whatever is there.
void drawLampGlow(cairo_t* cr, double x, double y, double radius, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.86, 0.55, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.2, 1, 0.7, 0.35, alpha * 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.3, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void paintHarbour(Canvas& canvas) {
  Painting p;
  const Light town{400, 470, rgb(255, 168, 90), 0.1};
  paintOvercast(p, rgb(5, 6, 11), rgb(12, 14, 22), rgb(36, 30, 34), 420, rgb(46, 40, 46), rgb(6, 8, 13), 231);
  paintGlow(p, town, 260, 0.08);  // the town's lights on the cloud base
  const Colour haze = rgb(24, 22, 28);
  Hills hill{330, 26, 0.004, 4, rgb(14, 16, 22), rgb(10, 12, 16), 80, 0.05};
  hill.seed = 233;
  paintHills(p, hill, town, haze, 0.3);
  p.toCanvas(canvas);
  constexpr double kQuay = 436;
  {
    cairo_t* cr = canvas.cr();
    drawTown(cr, kQuay, 234);
    cairo_set_source_rgb(cr, 0.07, 0.065, 0.07);
    cairo_rectangle(cr, 0, kQuay, kWidth, 10);
    cairo_fill(cr);
    for (double x = 30; x < kWidth; x += 110) {  // quay lamps
      cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
      cairo_rectangle(cr, x - 1, kQuay - 22, 2, 22);
      cairo_fill(cr);
      drawLampGlow(cr, x, kQuay - 24, 16, 0.8);
    }
  }
  p.fromCanvas(canvas);
  paintWater(p, kQuay + 10, 600, rgb(6, 8, 14), 0.45, 235);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Fishing boats at their moorings, a lamp at each masthead.
  Random r(236);
  for (int i = 0; i < 5; ++i) {
    const double x = 70 + i * 160 + r.range(-30, 30), y = r.range(480, 560), s = 0.6 + (y - 470) / 110;
    cairo_move_to(cr, x - 34 * s, y - 8 * s);
    cairo_line_to(cr, x + 36 * s, y - 10 * s);
    cairo_line_to(cr, x + 26 * s, y + 4 * s);
    cairo_line_to(cr, x - 28 * s, y + 4 * s);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.04, 0.04, 0.05);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 8 * s, y - 20 * s, 16 * s, 12 * s);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2 * s);
    cairo_move_to(cr, x + 2 * s, y - 8 * s);
    cairo_line_to(cr, x + 2 * s, y - 60 * s);
    cairo_stroke(cr);
    drawLampGlow(cr, x + 2 * s, y - 60 * s, 8 * s, 0.9);
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(190, 200, 230), 0.1, 0.6, 24);
  p.toCanvas(canvas);
}

// The citadel on its crag: curtain wall, towers with battlements, the keep, a few windows aglow.
void drawCitadel(cairo_t* cr, double x, double baseY, const Light& fire, const Hills& crag) {
  // The rock the walls are founded on: the crag's top built up to the walls' foot, its ends broken off
  // in steps down to the slopes, so the citadel grows out of the rock instead of resting on it.
  cairo_move_to(cr, x - 22, crag.ridge(x - 22) + 4);
  Random ledge(251);
  for (double rx = x - 22; rx <= x + 174; rx += 4) {
    const double toEnd = std::min(rx - (x - 22), x + 174 - rx);
    const double top = baseY + 6 + std::max(0.0, 28 - toEnd) * 1.6 + ledge.range(-1.5, 1.5);
    cairo_line_to(cr, rx, std::min(top, crag.ridge(rx) + 4));
  }
  for (double rx = x + 174; rx >= x - 22; rx -= 4) cairo_line_to(cr, rx, crag.ridge(rx) + 6);
  cairo_close_path(cr);
  cairo_pattern_t* rock = cairo_pattern_create_linear(x, 0, x + 150, 0);
  cairo_pattern_add_color_stop_rgb(rock, 0, 0.2, 0.12, 0.12);  // the firelit side faces the plain's fires
  cairo_pattern_add_color_stop_rgb(rock, 1, 0.1, 0.07, 0.09);
  cairo_set_source(cr, rock);
  cairo_fill(cr);
  cairo_pattern_destroy(rock);
  const auto block = [&](double bx, double top, double w, double bottom) {
    cairo_rectangle(cr, bx, top, w, bottom - top);
    for (double m = bx; m < bx + w - 2; m += 6) cairo_rectangle(cr, m, top - 4, 3.5, 4);  // merlons
  };
  cairo_set_source_rgb(cr, 0.08, 0.05, 0.08);
  block(x, baseY - 34, 150, baseY + 10);        // curtain wall
  block(x - 10, baseY - 62, 22, baseY + 10);    // towers
  block(x + 64, baseY - 96, 30, baseY + 10);    // the keep
  block(x + 140, baseY - 58, 22, baseY + 10);
  cairo_fill(cr);
  cairo_move_to(cr, x + 64, baseY - 100);       // the keep's spire
  cairo_line_to(cr, x + 79, baseY - 136);
  cairo_line_to(cr, x + 94, baseY - 100);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Firelight from the plain glows faintly on the walls' lower courses.
  cairo_pattern_t* glow = cairo_pattern_create_linear(0, baseY + 10, 0, baseY - 20);
  cairo_pattern_add_color_stop_rgba(glow, 0, fire.colour.r, fire.colour.g * 0.8, fire.colour.b * 0.6, 0.18);
  cairo_pattern_add_color_stop_rgba(glow, 1, fire.colour.r, fire.colour.g * 0.8, fire.colour.b * 0.6, 0);
  cairo_set_source(cr, glow);
  block(x, baseY - 34, 150, baseY + 10);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  for (const auto& [wx, wy] : {std::pair{x + 74.0, baseY - 80.0}, std::pair{x + 82.0, baseY - 64.0},
                               std::pair{x - 2.0, baseY - 44.0}, std::pair{x + 147.0, baseY - 40.0},
                               std::pair{x + 30.0, baseY - 20.0}, std::pair{x + 110.0, baseY - 22.0}}) {
    cairo_set_source_rgb(cr, 1.0, 0.62, 0.25);
    cairo_rectangle(cr, wx, wy, 3, 6);
    cairo_fill(cr);
  }
}

void paintCitadel(Canvas& canvas) {
  Painting p;
  const Light fires{420, 430, rgb(255, 112, 52), 0.3};
  // Night, and a low storm deck over the plain, lit a dull red from underneath only near the horizon: higher up,
  // where the fight is, the sky is black.
  paintSky(p, rgb(10, 6, 14), rgb(24, 12, 22), rgb(96, 36, 26), 410);
  paintClouds(p, -0.4, 0, 390, rgb(96, 40, 32), rgb(10, 7, 13), fires, 2.0, 241);
  paintClouds(p, 0.05, 0, 230, rgb(40, 22, 34), rgb(6, 4, 9), fires, 2.8, 243, 0.8);
  paintGlow(p, fires, 150, 0.14);
  const Colour haze = rgb(90, 40, 38);
  Hills plain{418, 6, 0.003, 3, rgb(48, 26, 26), rgb(22, 14, 14), 180, 0.3};
  plain.seed = 245;
  paintHills(p, plain, fires, haze, 0.25);
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    // Fires across the plain, each with its column of smoke leaning on the wind.
    Random r(246);
    for (int i = 0; i < 16; ++i) {
      const double x = r.range(0, kWidth), y = r.range(420, 470), s = 0.5 + (y - 415) / 40;
      // Smoke billowing up from the fire: puffs that swell, drift downwind and thin as they climb.
      for (int k = 0; k < 14; ++k) {
        const double u = k / 13.0, px = x + 70 * s * u * u + 6 * s * std::sin(k * 1.7 + i);
        const double py = y - 170 * s * u, pr = (6 + 22 * u) * s;
        cairo_pattern_t* puff = cairo_pattern_create_radial(px, py, 0, px, py, pr);
        cairo_pattern_add_color_stop_rgba(puff, 0, 0.2, 0.12, 0.1, 0.32 * (1 - u));
        cairo_pattern_add_color_stop_rgba(puff, 1, 0.2, 0.12, 0.1, 0);
        cairo_set_source(cr, puff);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(puff);
      }
      drawLampGlow(cr, x, y, 14 * s, 0.9);
    }
  }
  p.fromCanvas(canvas);
  // The crag, rising sheer out of the plain right of the middle.
  Hills crag{214, 46, 0.01, 5, rgb(38, 26, 32), rgb(16, 11, 15), 260, 0.35};
  crag.jagged = true;
  crag.rock = Rock::basalt;
  crag.seed = 247;
  crag.shape = [](double x) {
    const double t = (x - 560) / 150;
    return std::min(320.0, 240 * t * t * (1 + 0.4 * std::fabs(t)));
  };
  paintHills(p, crag, fires, haze, 0.05);
  Hills near{505, 18, 0.004, 3, rgb(40, 26, 24), rgb(16, 10, 12), 100, 0.25};
  near.seed = 249;
  paintHills(p, near, fires, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  drawCitadel(cr, 488, crag.ridge(560) + 4, fires, crag);
  // Dead trees in the foreground, black against the glow.
  Random r(250);
  cairo_set_source_rgb(cr, 0.05, 0.03, 0.04);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    const double x = r.range(0, kWidth), base = near.ridge(x) + 20, h = r.range(60, 110);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x + r.range(-6, 6), base - h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    for (int b = 0; b < 4; ++b) {
      const double by = base - h * r.range(0.4, 0.9), dir = b % 2 ? 1 : -1;
      cairo_move_to(cr, x, by);
      cairo_line_to(cr, x + dir * r.range(12, 26), by - r.range(8, 22));
      cairo_stroke(cr);
    }
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 200, 180), 0.12, 0.55, 25);
  p.toCanvas(canvas);
}

}  // namespace

void paintLaterScenery(Gallery& gallery) {
  paintMoor(gallery.add("moor.jpg", kWidth, kHeight));
  paintGlacier(gallery.add("glacier.jpg", kWidth, kHeight));
  paintCoast(gallery.add("coast.jpg", kWidth, kHeight));
  paintHarbour(gallery.add("harbour.jpg", kWidth, kHeight));
  paintCitadel(gallery.add("citadel.jpg", kWidth, kHeight));
}

}  // namespace pictures

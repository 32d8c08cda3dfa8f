// Landscapes: the menu's farm and the stage backgrounds, each an 800 x 600 painting in its own mood and light.
#include "gallery.h"
#include "landscape.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pictures {

namespace {

using namespace landscape;

// ---- The moods ----

void paintMeadow(Canvas& canvas) {
  Painting p;
  const Light sun{640, 90, rgb(255, 246, 214), 0.3};
  paintSky(p, rgb(58, 118, 196), rgb(120, 176, 228), rgb(214, 232, 240), 400);
  // A high summer sun blazing through a thin cloud edge: no hard rim, a wide bloom.
  paintGlow(p, sun, 200, 0.42);
  paintDisc(p, sun.x, sun.y, 30, rgb(255, 255, 240), false, 0, 12.0);
  paintClouds(p, 0.05, 20, 330, rgb(255, 255, 252), rgb(150, 170, 200), sun, 1.0, 11);
  const Colour haze = rgb(190, 215, 230);
  Hills far{330, 40, 0.004, 4, rgb(110, 150, 150), rgb(90, 135, 120), 120, 0.08};
  far.seed = 3;
  paintHills(p, far, sun, haze, 0.45);
  Hills mid{380, 35, 0.003, 4, rgb(120, 170, 70), rgb(70, 130, 50), 140, 0.14};
  mid.seed = 5;
  paintHills(p, mid, sun, haze, 0.18);
  Hills near{445, 30, 0.0025, 3, rgb(130, 190, 60), rgb(60, 120, 30), 200, 0.18};
  near.seed = 8;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  Random r(21);
  for (int i = 0; i < 7; ++i) {
    const double x = 60 + i * 110 + r.range(-30, 30);
    drawTree(cr, x, mid.ridge(x) + 6, r.range(24, 34), rgb(62, 110, 40), sun, 100 + i);
  }
  drawTree(cr, 110, near.ridge(110) + 12, 120, rgb(70, 122, 38), sun, 7, kOak);
  drawTree(cr, 710, near.ridge(710) + 16, 95, rgb(78, 128, 40), sun, 8);
  drawGrassBlades(cr, 470, 1400, rgb(90, 150, 45), sun, 31);
  drawFlowers(cr, 450, 600, 420, {rgb(250, 250, 245), rgb(250, 210, 60), rgb(230, 90, 120), rgb(170, 120, 230)}, 41);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 245, 225), 0.1, 0.35, 1);
  p.toCanvas(canvas);
}


void paintFarmScene(Canvas& canvas, bool golden) {
  Painting p;
  // The golden farm has its low evening sun in the picture; the daytime farm's sun stands above the frame's
  // top-left corner and is seen only by its light.
  const Light sun = golden ? Light{600, 250, rgb(255, 196, 120), 0.5} : Light{60, -70, rgb(255, 244, 210), 0.3};
  if (golden)
    paintSky(p, rgb(70, 92, 150), rgb(214, 150, 120), rgb(255, 210, 140), 360);
  else
    paintSky(p, rgb(70, 128, 200), rgb(135, 185, 230), rgb(220, 232, 236), 380);
  paintGlow(p, sun, golden ? 210 : 260, golden ? 0.42 : 0.34);
  if (golden) paintDisc(p, sun.x, sun.y, 30, rgb(255, 252, 236), false, 0);
  if (golden)
    paintClouds(p, 0.12, 40, 300, rgb(255, 200, 150), rgb(140, 100, 120), sun, 1.6, 23);
  else
    paintClouds(p, 0.15, 20, 300, rgb(255, 255, 252), rgb(160, 175, 200), sun, 1.2, 17);
  const Colour haze = golden ? rgb(240, 190, 150) : rgb(200, 218, 228);
  Hills far{340, 30, 0.004, 4, rgb(120, 140, 110), rgb(100, 125, 95), 100, 0.08};
  far.seed = 12;
  paintHills(p, far, sun, haze, 0.5);
  Hills mid = farmFields(14, 390, golden ? 1.05 : 1.0);
  paintHills(p, mid, sun, haze, 0.15);
  Hills near{470, 14, 0.002, 3, rgb(120, 160, 50), rgb(70, 110, 30), 150, 0.2};
  near.seed = 16;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  const double barnX = golden ? 90 : 520;
  drawSilo(cr, barnX + (golden ? 125 : -36), mid.ridge(barnX) + 18, 26, 92, sun);
  drawBarn(cr, barnX, mid.ridge(barnX + 50) + 22, 110, sun, false);
  Random r(golden ? 51 : 52);
  for (int i = 0; i < 9; ++i) {
    const double x = r.range(0, kWidth);
    if (std::fabs(x - barnX - 55) < 110) continue;
    drawTree(cr, x, mid.ridge(x) + 4, r.range(26, 42), rgb(70, 112, 44), sun, 200 + i, kPoplar);
  }
  drawTree(cr, golden ? 730 : 60, near.ridge(golden ? 730 : 60) + 20, 130, rgb(76, 118, 40), sun, golden ? 9 : 10,
           golden ? kRoundTree : kOak);
  drawGrassBlades(cr, 480, 1100, rgb(110, 150, 50), sun, 61);
  drawFence(cr, -10, kWidth + 10, [&](double x) { return near.ridge(x) + 40 + x * 0.03; }, 34, rgb(150, 110, 70));
  p.fromCanvas(canvas);
  paintGrade(p, golden ? rgb(255, 220, 180) : rgb(255, 248, 232), golden ? 0.2 : 0.08, 0.4, 2);
  p.toCanvas(canvas);
}

// The main menu's picture carries the game's name above the menu's panel (which covers rows 130 to 450).
void paintTitle(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A soft dark band behind the name so it reads over the bright evening sky.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 10, 0, 128);
  cairo_pattern_add_color_stop_rgba(band, 0, 0.08, 0.04, 0.08, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.5, 0.08, 0.04, 0.08, 0.35);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.08, 0.04, 0.08, 0);
  cairo_set_source(cr, band);
  cairo_rectangle(cr, 0, 10, kWidth, 118);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  selectFace(cr, Face::Display, 104);
  TextStyle title;
  title.fill = rgb(255, 240, 180);
  title.fillBottom = rgb(236, 128, 40);
  title.outline = rgb(46, 18, 6);
  title.outlineWidth = 5;
  title.shadow = rgb(0, 0, 0, 0.55);
  title.shadowOffset = 5;
  drawText(cr, "VORLUNDE", kWidth / 2.0, 112, title, 0.5);
}

void paintLake(Canvas& canvas) {
  Painting p;
  const Light sun{250, 110, rgb(255, 240, 205), 0.35};
  paintSky(p, rgb(64, 120, 190), rgb(140, 186, 226), rgb(226, 236, 238), 340);
  // A warm, crisp sun, mirrored in the lake below.
  paintGlow(p, sun, 160, 0.3);
  paintDisc(p, sun.x, sun.y, 20, rgb(255, 246, 200), false, 0);
  paintClouds(p, 0.12, 30, 280, rgb(255, 255, 252), rgb(160, 176, 200), sun, 1.4, 29);
  // Morning haze pales the far peaks and the still water mirrors the bright sky: the birds crossing the lake
  // show dark against both, even where the mist lies thickest.
  const Colour haze = rgb(206, 222, 234);
  Hills far{300, 55, 0.0035, 5, rgb(120, 150, 170), rgb(105, 135, 145), 80, 0.1};
  far.jagged = true;
  far.seed = 21;
  paintHills(p, far, sun, haze, 0.55);
  Hills shore{336, 10, 0.006, 3, rgb(60, 100, 55), rgb(50, 85, 45), 30, 0.2};
  shore.seed = 22;
  paintHills(p, shore, sun, haze, 0.12);
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    Random r(71);
    for (int i = 0; i < 60; ++i) {
      const double x = r.range(0, kWidth);
      drawPine(cr, x, shore.ridge(x) + 8, r.range(16, 30), rgb(40, 80, 50), sun, 300 + i);
    }
  }
  p.fromCanvas(canvas);
  paintWater(p, 348, 600, rgb(150, 190, 210), 0.2, 5);
  Hills bank{500, 26, 0.003, 3, rgb(110, 160, 60), rgb(60, 110, 35), 120, 0.18};
  bank.seed = 24;
  paintHills(p, bank, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Light glittering on the water under the sun.
  Random r(72);
  for (int i = 0; i < 260; ++i) {
    const double y = 352 + 130 * r.uniform() * r.uniform();
    const double x = sun.x + r.range(-1, 1) * (30 + (y - 350) * 1.2);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, r.range(0.2, 0.7));
    cairo_rectangle(cr, x, y, r.range(3, 12), 1);
    cairo_fill(cr);
  }
  // Reeds along the near bank.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 140; ++i) {
    const double x = r.range(0, kWidth);
    const double base = bank.ridge(x) + 8;
    const double h = r.range(20, 55);
    cairo_set_source_rgba(cr, 0.3, 0.42, 0.18, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x, base - h * 0.5, x + r.range(-6, 6), base - h * 0.8, x + r.range(-8, 8), base - h);
    cairo_stroke(cr);
    if (r.uniform() < 0.3) {
      cairo_set_source_rgb(cr, 0.36, 0.22, 0.12);
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, x, base - h * 0.7);
      cairo_line_to(cr, x, base - h * 0.85);
      cairo_stroke(cr);
    }
  }
  drawTree(cr, 730, bank.ridge(730) + 14, 140, rgb(96, 140, 52), sun, 12, kBirch);
  drawGrassBlades(cr, 520, 700, rgb(100, 150, 50), sun, 73);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 248, 236), 0.08, 0.35, 3);
  p.toCanvas(canvas);
}

void paintMountains(Canvas& canvas) {
  Painting p;
  // Storm cloud pressing down on the peaks; under its dark base the air is pale with the snow's light, the
  // snowfields shine and the pine forest below lies black; a last gleam slips under the cloud low on the right.
  const Light sun{700, 290, rgb(240, 228, 206), 0.3};
  paintOvercast(p, rgb(150, 158, 170), rgb(186, 192, 202), rgb(214, 216, 220), 330, rgb(220, 224, 232),
                rgb(164, 172, 186), 37);
  paintGlow(p, sun, 150, 0.14);
  paintCloudBase(p, rgb(30, 34, 44), rgb(90, 96, 108), 64, 38);
  const Colour haze = rgb(200, 206, 216);
  Hills peaks{250, 110, 0.0028, 6, rgb(176, 186, 204), rgb(140, 152, 176), 110, 0.14};
  peaks.jagged = true;
  peaks.rock = Rock::granite;
  peaks.snowLine = 330;
  peaks.seed = 31;
  paintHills(p, peaks, sun, haze, 0.3);
  Hills ridge{345, 45, 0.005, 5, rgb(26, 40, 36), rgb(20, 32, 26), 120, 0.18};
  ridge.seed = 33;
  paintHills(p, ridge, sun, haze, 0.04);
  Hills forest{420, 30, 0.004, 4, rgb(20, 38, 26), rgb(14, 30, 20), 100, 0.25};
  forest.seed = 35;
  paintHills(p, forest, sun, haze, 0.0);
  Hills meadow{490, 20, 0.003, 3, rgb(120, 160, 70), rgb(70, 110, 40), 120, 0.18};
  meadow.seed = 36;
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    Random r(81);
    for (int i = 0; i < 110; ++i) {
      const double x = r.range(-10, kWidth + 10);
      const double depth = r.uniform();
      drawPine(cr, x, forest.ridge(x) + 4 + depth * 40, 18 + depth * 26, mix(rgb(22, 44, 30), rgb(16, 36, 24), depth), sun,
               400 + i);
    }
  }
  p.fromCanvas(canvas);
  paintHills(p, meadow, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  drawPine(cr, 60, meadow.ridge(60) + 40, 190, rgb(36, 72, 45), sun, 90);
  drawPine(cr, 130, meadow.ridge(130) + 30, 120, rgb(40, 78, 48), sun, 91);
  drawPine(cr, 755, meadow.ridge(755) + 36, 160, rgb(36, 72, 45), sun, 92);
  drawGrassBlades(cr, 500, 900, rgb(110, 150, 60), sun, 83);
  drawFlowers(cr, 500, 600, 140, {rgb(250, 250, 245), rgb(160, 120, 230), rgb(250, 220, 80)}, 84);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(226, 234, 246), 0.1, 0.45, 4);
  p.toCanvas(canvas);
}

void paintDusk(Canvas& canvas) {
  Painting p;
  // The whole sky aglow after sunset, lilac overhead to gold at the horizon, and the hills black against it:
  // the birds cross it as dark shapes.
  const Light sun{400, 372, rgb(255, 150, 80), 0.55};
  paintSky(p, rgb(140, 104, 168), rgb(236, 146, 136), rgb(255, 186, 100), 380);
  paintGlow(p, sun, 260, 0.6);
  paintDisc(p, sun.x, sun.y, 40, rgb(255, 220, 150), false, 0);
  paintClouds(p, 0.18, 60, 330, rgb(255, 176, 126), rgb(186, 118, 146), sun, 2.4, 43);
  const Colour haze = rgb(246, 160, 120);
  Hills far{370, 30, 0.004, 4, rgb(200, 120, 130), rgb(180, 110, 120), 100, 0.06};
  far.seed = 41;
  paintHills(p, far, sun, haze, 0.55);
  Hills mid{420, 40, 0.0035, 4, rgb(54, 28, 50), rgb(40, 22, 40), 120, 0.1};
  mid.seed = 43;
  paintHills(p, mid, sun, haze, 0.05);
  Hills near{490, 26, 0.003, 3, rgb(34, 20, 38), rgb(20, 12, 24), 100, 0.12};
  near.seed = 45;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  Random r(91);
  for (int i = 0; i < 6; ++i) {
    const double x = r.range(0, kWidth);
    drawTree(cr, x, mid.ridge(x) + 5, r.range(26, 40), rgb(40, 24, 42), sun, 500 + i);
  }
  drawTree(cr, 90, near.ridge(90) + 18, 150, rgb(44, 28, 48), sun, 13, kUmbrella);
  drawTree(cr, 690, near.ridge(690) + 14, 110, rgb(48, 30, 52), sun, 14);
  drawGrassBlades(cr, 500, 900, rgb(70, 42, 66), sun, 93);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 210, 190), 0.12, 0.45, 5);
  p.toCanvas(canvas);
}

// A low stone cottage seen at night: a steep roof, a chimney, a door; black against the sky but for its edge
// of lamplight. The lit window is painted by the scene.
void drawCottage(cairo_t* cr, double x, double baseY, double size) {
  const double w = size, h = size * 0.42, roof = size * 0.4;
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.07);
  cairo_rectangle(cr, x, baseY - h, w, h);
  cairo_fill(cr);
  cairo_rectangle(cr, x + w * 0.72, baseY - h - roof * 0.95, w * 0.1, roof * 0.6);  // the chimney
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.07, 0.06, 0.09);
  cairo_move_to(cr, x - size * 0.08, baseY - h);
  cairo_line_to(cr, x + w * 0.5, baseY - h - roof);
  cairo_line_to(cr, x + w + size * 0.08, baseY - h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.55, 0.4, 0.25, 0.35);  // lamplight catching the eaves
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, x - size * 0.08, baseY - h + 0.5);
  cairo_line_to(cr, x + w + size * 0.08, baseY - h + 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.04);
  cairo_rectangle(cr, x + w * 0.14, baseY - h * 0.72, w * 0.16, h * 0.72);  // the door
  cairo_fill(cr);
}

void paintNight(Canvas& canvas) {
  Painting p;
  // A moonless night under rain cloud: the farm's lit windows are the only light, faintly warming the cloud.
  const Light lamp{210, 330, rgb(255, 186, 110), 0.05};
  paintOvercast(p, rgb(3, 4, 8), rgb(8, 10, 17), rgb(20, 22, 30), 420, rgb(30, 32, 42), rgb(4, 5, 9), 53);
  paintGlow(p, lamp, 150, 0.05);
  const Colour haze = rgb(16, 18, 26);
  Hills far{360, 40, 0.004, 4, rgb(14, 16, 26), rgb(12, 14, 22), 100, 0.06};
  far.seed = 51;
  paintHills(p, far, lamp, haze, 0.35);
  Hills mid{410, 30, 0.003, 4, rgb(11, 14, 20), rgb(9, 12, 16), 120, 0.1};
  mid.seed = 53;
  paintHills(p, mid, lamp, haze, 0.12);
  Hills near{480, 22, 0.003, 3, rgb(8, 12, 14), rgb(5, 7, 9), 120, 0.12};
  near.seed = 55;
  paintHills(p, near, lamp, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // A shepherd's cottage, its walls black against the night, its chimney and one window lit.
  drawCottage(cr, 170, mid.ridge(220) + 16, 80);
  const double windowY = mid.ridge(220) + 16 - 80 * 0.2;
  cairo_set_source_rgb(cr, 1.0, 0.8, 0.42);
  cairo_rectangle(cr, 210 - 80 * 0.07, windowY - 80 * 0.07, 80 * 0.14, 80 * 0.14);
  cairo_fill(cr);
  cairo_pattern_t* glow = cairo_pattern_create_radial(210, windowY, 2, 210, windowY, 44);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.75, 0.35, 0.4);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.35, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  Random r(101);
  for (int i = 0; i < 8; ++i) {
    const double x = r.range(0, kWidth);
    if (std::fabs(x - 210) < 80) continue;
    drawPine(cr, x, mid.ridge(x) + 5, r.range(22, 40), rgb(8, 12, 16), lamp, 600 + i);
  }
  // Farmhouses far off across the valley, a window or two still lit.
  for (int i = 0; i < 5; ++i) {
    const double x = 380 + i * 80 + r.range(-20, 20), y = far.ridge(x) + r.range(6, 20);
    cairo_set_source_rgba(cr, 1.0, 0.78, 0.4, r.range(0.6, 0.9));
    cairo_rectangle(cr, x, y, 2, 2);
    cairo_fill(cr);
  }
  drawTree(cr, 700, near.ridge(700) + 16, 160, rgb(8, 14, 16), lamp, 15, kPoplar);
  drawGrassBlades(cr, 500, 700, rgb(12, 18, 20), lamp, 103);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(190, 200, 230), 0.1, 0.5, 6);
  p.toCanvas(canvas);
}

void paintStormScene(Canvas& canvas) {
  Painting p;
  // A thunderstorm's own light: the black cloud base overhead, a pale glare beneath it over the plain, and the
  // land lying dark under the rain.
  const Light gleam{620, 330, rgb(230, 235, 210), 0.25};
  paintOvercast(p, rgb(150, 160, 156), rgb(192, 200, 190), rgb(214, 220, 204), 400, rgb(222, 226, 214),
                rgb(166, 174, 170), 61);
  paintGlow(p, gleam, 160, 0.14);
  paintCloudBase(p, rgb(26, 28, 36), rgb(84, 90, 96), 70, 63);
  const Colour haze = rgb(150, 160, 150);
  Hills far{392, 18, 0.004, 4, rgb(40, 50, 48), rgb(30, 38, 36), 60, 0.08};
  far.seed = 61;
  paintHills(p, far, gleam, haze, 0.15);
  Hills mid = farmFields(63, 420, 0.3);
  mid.top = rgb(44, 54, 26);
  mid.bottom = rgb(28, 40, 16);
  // Wide upland pastures, no crop rows: grazing land, not the farm's arable patchwork.
  mid.fieldWidth = 280;
  mid.fieldDepth = 120;
  mid.fieldSkew = -900;
  mid.rows = 0;
  paintHills(p, mid, gleam, haze, 0.0);
  Hills near{490, 20, 0.003, 3, rgb(30, 42, 24), rgb(16, 24, 12), 120, 0.18};
  near.seed = 65;
  paintHills(p, near, gleam, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Curtains of rain hanging from the cloud base over the far hills.
  drawRainCurtains(cr, 5, 40, 420, rgb(120, 128, 132), 0.22, 111);
  Random r(111);
  // No lightning is painted in: the game flashes the whole sky itself, and a bolt standing still for the
  // whole stage would give the trick away.
  for (int i = 0; i < 7; ++i) {
    const double x = r.range(0, kWidth);
    drawTree(cr, x, mid.ridge(x) + 5, r.range(24, 36), rgb(40, 58, 36), gleam, 700 + i);
  }
  drawTree(cr, 120, near.ridge(120) + 16, 130, rgb(42, 60, 34), gleam, 16, kWindswept);
  drawGrassBlades(cr, 500, 900, rgb(50, 70, 40), gleam, 113);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(210, 225, 220), 0.12, 0.5, 7);
  p.toCanvas(canvas);
}

void paintAutumn(Canvas& canvas) {
  Painting p;
  // A wet grey autumn day: the rain has shut the sky, the light comes soft from everywhere above.
  const Light sun{300, -200, rgb(236, 226, 206), 0.25};
  // A pale, even grey, bright enough that the birds show dark against it through the rain and mist.
  paintOvercast(p, rgb(176, 178, 184), rgb(204, 202, 200), rgb(222, 214, 202), 380, rgb(232, 228, 224),
                rgb(180, 178, 182), 121);
  const Colour haze = rgb(214, 206, 196);
  Hills far{340, 35, 0.004, 4, rgb(150, 120, 100), rgb(130, 105, 90), 100, 0.08};
  far.seed = 121;
  paintHills(p, far, sun, haze, 0.45);
  Hills mid = farmFields(123, 395, 1.0);
  // Pale stubble and straw-coloured fields after the harvest.
  mid.patches = {rgb(224, 190, 110), rgb(206, 150, 90), rgb(196, 176, 104), rgb(214, 170, 96), rgb(188, 150, 110)};
  // Long narrow strips running down the valley side, ploughed across.
  mid.fieldWidth = 70;
  mid.fieldDepth = 200;
  mid.fieldSkew = 90;
  mid.rows = 0.16;
  paintHills(p, mid, sun, haze, 0.15);
  Hills near{480, 18, 0.003, 3, rgb(170, 140, 60), rgb(110, 90, 40), 150, 0.2};
  near.seed = 125;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  const Colour leaves[] = {rgb(220, 110, 30), rgb(200, 60, 30), rgb(230, 170, 40), rgb(170, 90, 30)};
  Random r(131);
  for (int i = 0; i < 10; ++i) {
    const double x = r.range(0, kWidth);
    drawTree(cr, x, mid.ridge(x) + 5, r.range(24, 38), leaves[r.below(4)], sun, 800 + i);
  }
  drawTree(cr, 680, near.ridge(680) + 18, 150, rgb(214, 100, 30), sun, 17);
  drawTree(cr, 760, near.ridge(760) + 22, 110, rgb(226, 160, 40), sun, 18, kOak);
  // Fallen leaves on the grass.
  for (int i = 0; i < 500; ++i) {
    const double y = 470 + 130 * std::sqrt(r.uniform()), x = r.range(0, kWidth);
    const Colour c = leaves[r.below(4)];
    const double size = 1 + (y - 470) / 40;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, r.range(0, M_PI));
    cairo_scale(cr, size * 1.6, size);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
    cairo_fill(cr);
  }
  drawGrassBlades(cr, 490, 700, rgb(150, 130, 60), sun, 133);
  drawStoneWall(cr, -10, kWidth + 10, [&](double x) { return near.ridge(x) + 34 - x * 0.02; }, 16, rgb(150, 144, 132), 134);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(236, 226, 210), 0.12, 0.4, 8);
  p.toCanvas(canvas);
}

void paintWinter(Canvas& canvas) {
  Painting p;
  const Light sun{560, 200, rgb(255, 220, 200), 0.4};
  paintSky(p, rgb(110, 140, 180), rgb(180, 196, 216), rgb(236, 222, 220), 380);
  // A pale winter sun behind a veil of high cloud.
  paintGlow(p, sun, 150, 0.28);
  paintDisc(p, sun.x, sun.y, 22, rgb(250, 250, 255), false, 0, 3.0, 0.6);
  paintClouds(p, 0.1, 20, 280, rgb(250, 248, 250), rgb(160, 168, 190), sun, 1.8, 141);
  const Colour haze = rgb(210, 218, 232);
  Hills far{330, 60, 0.0035, 5, rgb(200, 210, 228), rgb(170, 184, 206), 100, 0.06};
  far.jagged = true;
  far.snowLine = 330;
  far.seed = 141;
  paintHills(p, far, sun, haze, 0.35);
  Hills mid{400, 35, 0.003, 4, rgb(236, 240, 248), rgb(196, 208, 228), 140, 0.06};
  mid.seed = 143;
  paintHills(p, mid, sun, haze, 0.12);
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    Random r(151);
    for (int i = 0; i < 40; ++i) {
      const double x = r.range(0, kWidth);
      drawPine(cr, x, mid.ridge(x) + 4 + r.range(0, 20), r.range(18, 34), rgb(40, 70, 66), sun, 900 + i);
    }
  }
  p.fromCanvas(canvas);
  Hills near{480, 20, 0.003, 3, rgb(250, 250, 255), rgb(200, 212, 236), 140, 0.1};
  near.seed = 145;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  drawPine(cr, 70, near.ridge(70) + 30, 170, rgb(34, 64, 60), sun, 95);
  drawPine(cr, 720, near.ridge(720) + 26, 140, rgb(36, 66, 62), sun, 96);
  // Fresh snow glints on the ground; nothing hangs in the air, where it would stand still all stage.
  Random r(152);
  for (int i = 0; i < 260; ++i) {
    const double x = r.range(0, kWidth), y = near.ridge(x) + r.range(4, 120), size = r.range(0.5, 1.4);
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, r.range(0.5, 0.95));
    cairo_fill(cr);
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(236, 242, 255), 0.1, 0.35, 9);
  p.toCanvas(canvas);
}

}  // namespace

void paintScenery(Gallery& gallery) {
  Canvas& menu = gallery.add("farm1.jpg", kWidth, kHeight);
  paintFarmScene(menu, true);
  paintTitle(menu);
  paintMeadow(gallery.add("meadow.jpg", kWidth, kHeight));
  paintFarmScene(gallery.add("farm.jpg", kWidth, kHeight), false);
  paintLake(gallery.add("lake.jpg", kWidth, kHeight));
  paintMountains(gallery.add("mountains.jpg", kWidth, kHeight));
  paintDusk(gallery.add("dusk.jpg", kWidth, kHeight));
  paintNight(gallery.add("night.jpg", kWidth, kHeight));
  paintStormScene(gallery.add("storm.jpg", kWidth, kHeight));
  paintAutumn(gallery.add("autumn.jpg", kWidth, kHeight));
  paintWinter(gallery.add("winter.jpg", kWidth, kHeight));
  paintLaterScenery(gallery);
}

}  // namespace pictures

// Hit effects: the blood splash of a bird and the fireball of a jet, both ending on empty cells.
#include "gallery.h"

#include <cmath>

namespace pictures {

namespace {

struct Droplet {
  double angle, speed, size, lag;
};

void paintBlood(Canvas& sheet) {
  constexpr int kCellW = 64, kCellH = 62, kCells = 6;
  Random random(77);
  std::vector<Droplet> drops;
  for (int i = 0; i < 26; ++i)
    drops.push_back({random.range(0, 2 * M_PI), random.range(6, 26), random.range(1.4, 4.2), random.range(0, 0.25)});
  cairo_t* cr = sheet.cr();
  for (int cell = 0; cell < kCells; ++cell) {
    const double t = (cell + 1.0) / kCells;  // 1/6 .. 1
    const double cx = cell * kCellW + kCellW / 2.0, cy = kCellH / 2.0;
    const double fade = cell < 3 ? 1.0 : 1.0 - (cell - 2) * 0.24;
    cairo_save(cr);
    cairo_rectangle(cr, cell * kCellW, 0, kCellW, kCellH);
    cairo_clip(cr);
    // The central burst swells for the first cells, then thins out.
    const double burst = cell < 3 ? 6 + cell * 5 : 16 - (cell - 2) * 4;
    Random lobes(90);
    cairo_new_path(cr);
    for (int k = 0; k <= 18; ++k) {
      const double a = k * 2 * M_PI / 18;
      const double rr = burst * (0.75 + 0.45 * lobes.uniform());
      if (k == 0)
        cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
      else
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - burst * 0.3, cy - burst * 0.3, 1, cx, cy, burst * 1.2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.12, 0.1, 0.95 * fade);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.62, 0.02, 0.04, 0.9 * fade);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.0, 0.02, 0.75 * fade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Droplets fly out from the burst's rim and fall, drawn as tapered streaks with a round head.
    for (const auto& d : drops) {
      const double tt = std::max(0.0, t - d.lag);
      if (tt <= 0) continue;
      const double dist = 4 + d.speed * std::sqrt(tt) * 1.2;
      const double x = cx + std::cos(d.angle) * dist;
      const double y = cy + std::sin(d.angle) * dist + 9 * tt * tt;
      const double size = d.size * (1 - 0.4 * tt) * 0.8;
      const double tail = d.speed * 0.3 * (1 - tt * 0.6);
      const double tx = x - std::cos(d.angle) * tail, ty = y - std::sin(d.angle) * tail - 3 * tt;
      cairo_move_to(cr, tx, ty);
      cairo_line_to(cr, x + std::sin(d.angle) * size, y - std::cos(d.angle) * size);
      cairo_line_to(cr, x - std::sin(d.angle) * size, y + std::cos(d.angle) * size);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 0.5, 0.01, 0.04, 0.8 * fade);
      cairo_fill(cr);
      cairo_arc(cr, x, y, size, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.66, 0.03, 0.06, 0.95 * fade);
      cairo_fill(cr);
      if (size > 2) {
        cairo_arc(cr, x - size * 0.3, y - size * 0.3, size * 0.28, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.55, 0.55, 0.45 * fade);
        cairo_fill(cr);
      }
    }
    cairo_restore(cr);
  }
}

// Temperature (1 white-hot .. 0 cold smoke) to colour.
Colour fireColour(double heat) {
  if (heat > 0.85) return mix(rgb(255, 236, 160), rgb(255, 255, 240), (heat - 0.85) / 0.15);
  if (heat > 0.6) return mix(rgb(255, 160, 40), rgb(255, 236, 160), (heat - 0.6) / 0.25);
  if (heat > 0.38) return mix(rgb(200, 60, 20), rgb(255, 160, 40), (heat - 0.38) / 0.22);
  if (heat > 0.2) return mix(rgb(70, 50, 46), rgb(200, 60, 20), (heat - 0.2) / 0.18);
  return mix(rgb(92, 90, 92), rgb(96, 66, 54), heat / 0.2);
}

void paintExplosion(Canvas& sheet) {
  constexpr int kCell = 100, kColumns = 9, kCells = 81;
  sheet.flush();
  for (int cell = 0; cell < kCells; ++cell) {
    const double t = cell / (kCells - 1.0);  // 0 .. 1; the last cell is empty
    const int ox = (cell % kColumns) * kCell, oy = (cell / kColumns) * kCell;
    // Radius: a fast flash-growth, then a slow billow.
    const double radius = 12 + 30 * (1 - std::exp(-t * 14)) + 8 * t;
    const double rise = 10 * t * t;  // smoke drifts upward
    const double heatBase = std::max(0.0, 1.0 - t * 2.3);
    const double flash = std::exp(-t * 40);
    const double fade = 1 - smoothstep(0.45, 0.99, t);
    if (cell == kCells - 1) continue;  // fully transparent: the explosion is gone
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const double dx = x - kCell / 2.0, dy = y - kCell / 2.0 + rise;
        const double n = fbm(dx * 0.055, dy * 0.055, t * 2.2, 4, 13);
        const double r = std::hypot(dx, dy) / radius + n * 0.32;
        const double density = smoothstep(1.0, 0.62, r);
        if (density <= 0) continue;
        double heat = heatBase * (1.15 - r * 0.9) + n * 0.15 + flash;
        heat = clamp01(heat);
        Colour c = fireColour(heat);
        // Lit from above: the smoke's upper side is paler.
        c = scaled(c, 1 + 0.4 * (-dy / radius) * (1 - heat));
        const double alpha = clamp01(density * (0.55 + 0.45 * std::max(heat, 1 - t)) * fade + flash * density);
        sheet.set(ox + x, oy + y, {c.r, c.g, c.b, alpha});
      }
    // Sparks thrown out in the first moments.
    if (t < 0.3) {
      Random sparks(500);
      for (int i = 0; i < 28; ++i) {
        const double a = sparks.range(0, 2 * M_PI), v = sparks.range(30, 60);
        const double d = v * std::sqrt(t) * 1.6;
        const int sx = static_cast<int>(kCell / 2.0 + std::cos(a) * d), sy = static_cast<int>(kCell / 2.0 + std::sin(a) * d + 20 * t * t);
        if (sx < 1 || sy < 1 || sx >= kCell - 1 || sy >= kCell - 1) continue;
        const double glow = 1 - t / 0.3;
        sheet.blend(ox + sx, oy + sy, {1, 0.9, 0.5, glow});
        sheet.blend(ox + sx + 1, oy + sy, {1, 0.7, 0.3, glow * 0.5});
        sheet.blend(ox + sx, oy + sy + 1, {1, 0.7, 0.3, glow * 0.5});
      }
    }
  }
  sheet.markDirty();
}

}  // namespace

void paintEffects(Gallery& gallery) {
  paintBlood(gallery.add("blood.png", 6 * 64, 62, 64, 62, 6));
  paintExplosion(gallery.add("explosion.png", 900, 900, 100, 100, 81));
}

}  // namespace pictures

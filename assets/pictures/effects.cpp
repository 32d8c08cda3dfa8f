// Hit effects: the blood splash of a bird and the fireball of a jet, both ending on empty cells.
#include "gallery.h"

#include <cmath>
#include <vector>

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

// The explosion as the game plays it: every cell shows for 5 frames, so the 81 cells last about 7 s. The flash
// and the fireball's peak take the first six cells (half a second); sparks and debris fly in the first second;
// then a cluster of smoke puffs swells to about 90 px across, rises about 35 px and thins to nothing.
void paintExplosion(Canvas& sheet) {
  constexpr int kCell = 100, kColumns = 9, kCells = 81;
  constexpr double kFireX = 50, kFireY = 60;  // low in the cell: the smoke needs room to climb
  struct Puff {
    double angle, reach, size, lag;
  };
  Random random(4242);
  std::vector<Puff> puffs;
  for (int i = 0; i < 5; ++i)
    puffs.push_back({-M_PI / 2 + i * 2 * M_PI / 5 + random.range(-0.3, 0.3), random.range(0.7, 1.0),
                     random.range(0.8, 1.1), random.range(0.0, 0.08)});
  struct Spark {
    double angle, speed, life;
  };
  std::vector<Spark> sparks;
  for (int i = 0; i < 34; ++i) sparks.push_back({random.range(0, 2 * M_PI), random.range(55, 110), random.range(0.5, 1.0)});
  struct Chunk {
    double angle, speed, size, spin;
  };
  std::vector<Chunk> debris;
  for (int i = 0; i < 9; ++i)
    debris.push_back({random.range(-M_PI * 0.95, -M_PI * 0.05), random.range(60, 95), random.range(1.6, 3.0), random.range(-8, 8)});

  sheet.flush();
  for (int cell = 0; cell < kCells - 1; ++cell) {  // the last cell stays empty: the explosion is gone
    const int ox = (cell % kColumns) * kCell, oy = (cell / kColumns) * kCell;
    const double seconds = cell * 5 / 60.0;
    // Fireball: full size by the fourth cell, white-hot at first, cooling to dull red by about one second.
    const double fireRadius = 16 + 24 * (1 - std::exp(-cell / 1.6));
    const double fireHeat = cell < 6 ? 1.0 - cell * 0.07 : std::max(0.0, 0.58 - (seconds - 0.5) * 0.9);
    const double fireAlpha = cell < 6 ? 1.0 : std::max(0.0, 1.0 - (seconds - 0.5) / 0.9);
    const double flash = cell == 0 ? 1.0 : cell == 1 ? 0.5 : 0.0;
    // Smoke: from the fireball's edge outward and upward, slowing as it goes.
    const double s = std::max(0.0, (seconds - 0.1) / 6.55);  // 0 .. 1 over the rest of the cells
    const double growth = 1 - std::exp(-3.2 * s);
    const double rise = 35 * (1 - std::exp(-2.5 * s)) / (1 - std::exp(-2.5));
    const double smokeAlpha = smoothstep(0.0, 0.025, s) * (1 - smoothstep(0.45, 0.98, s));
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const double n = fbm(x * 0.07, y * 0.07 + rise * 0.07, 1.3 + s * 3, 4, 13);
        // Smoke density from the puffs.
        double smoke = 0;
        for (const auto& p : puffs) {
          const double grow = std::max(0.0, growth - p.lag);
          const double cx = kFireX + std::cos(p.angle) * (6 + 24 * grow) * p.reach;
          const double cy = kFireY - rise + std::sin(p.angle) * (5 + 16 * grow) * p.reach;
          const double r = (13 + 17 * grow) * p.size;
          smoke = std::max(smoke, smoothstep(1.05, 0.55, std::hypot(x - cx, y - cy) / r + n * 0.35));
        }
        // Fireball density and heat.
        const double fr = std::hypot(x - kFireX, y - kFireY) / fireRadius + n * 0.3;
        const double fire = smoothstep(1.0, 0.6, fr) * fireAlpha;
        const double heat = clamp01(fireHeat * (1.25 - fr * 0.7) + n * 0.12 + flash * 0.6);
        Colour c{0, 0, 0, 0};
        if (smoke > 0) {
          // Grey-brown smoke, paler on top where the sky lights it, warm underneath while the fire burns.
          const double lit = clamp01(0.5 + (kFireY - rise - y) / 60.0);
          Colour sm = mix(rgb(52, 46, 44), rgb(128, 124, 122), lit * 0.8 + n * 0.2);
          sm = mix(sm, rgb(150, 70, 30), fireAlpha * 0.5 * (1 - lit));
          c = {sm.r, sm.g, sm.b, clamp01(smoke * smokeAlpha * (0.9 + 0.1 * n))};
        }
        if (fire > 0) {
          const Colour f = fireColour(heat);
          const double a = clamp01(fire);
          // Fire over smoke.
          const double outA = a + c.a * (1 - a);
          if (outA > 0) c = {(f.r * a + c.r * c.a * (1 - a)) / outA, (f.g * a + c.g * c.a * (1 - a)) / outA,
                             (f.b * a + c.b * c.a * (1 - a)) / outA, outA};
        }
        // The flash: a white halo beyond the fireball in the first two cells.
        if (flash > 0) {
          const double halo = flash * smoothstep(2.2, 0.6, std::hypot(x - kFireX, y - kFireY) / fireRadius);
          const double outA = halo + c.a * (1 - halo);
          if (outA > 0) c = {(1.0 * halo + c.r * c.a * (1 - halo)) / outA, (0.98 * halo + c.g * c.a * (1 - halo)) / outA,
                             (0.86 * halo + c.b * c.a * (1 - halo)) / outA, outA};
        }
        if (c.a > 0.004) sheet.set(ox + x, oy + y, c);
      }
    // Sparks: bright streaks thrown out and falling, gone within the first second.
    for (const auto& sp : sparks) {
      const double age = seconds / sp.life;
      if (cell == 0 || age > 1) continue;
      const double d = sp.speed * seconds;
      const double px = kFireX + std::cos(sp.angle) * d, py = kFireY + std::sin(sp.angle) * d + 60 * seconds * seconds;
      const double tx = px - std::cos(sp.angle) * 7, ty = py - std::sin(sp.angle) * 7 - 4 * seconds;
      const double glow = 1 - age * age;
      for (int k = 0; k <= 7; ++k) {
        const int sx = static_cast<int>(tx + (px - tx) * k / 7), sy = static_cast<int>(ty + (py - ty) * k / 7);
        if (sx < 0 || sy < 0 || sx >= kCell || sy >= kCell) continue;
        sheet.blend(ox + sx, oy + sy, {1, 0.7 + 0.04 * k, 0.3 + 0.08 * k, glow * (0.45 + 0.08 * k)});
      }
    }
    // Debris: dark chunks arcing out and down, trailing a little smoke, gone by about 1.3 s.
    for (const auto& ch : debris) {
      if (cell == 0 || seconds > 1.3) continue;
      const double px = kFireX + std::cos(ch.angle) * ch.speed * seconds * 0.6;
      const double py = kFireY + std::sin(ch.angle) * ch.speed * seconds * 0.6 + 70 * seconds * seconds;
      if (std::hypot(px - kFireX, py - kFireY) < fireRadius * 0.85 * fireAlpha) continue;  // still inside the fire
      const double fade = 1 - smoothstep(0.9, 1.3, seconds);
      const int r = static_cast<int>(ch.size + 0.5);
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int sx = static_cast<int>(px) + dx, sy = static_cast<int>(py) + dy;
          if (sx < 0 || sy < 0 || sx >= kCell || sy >= kCell || dx * dx + dy * dy > r * r) continue;
          sheet.blend(ox + sx, oy + sy, {0.16, 0.12, 0.1, fade});
        }
      for (int k = 1; k <= 4; ++k) {
        const int sx = static_cast<int>(px - std::cos(ch.angle) * k * 2), sy = static_cast<int>(py - std::sin(ch.angle) * k * 2 + k);
        if (sx < 0 || sy < 0 || sx >= kCell || sy >= kCell) continue;
        sheet.blend(ox + sx, oy + sy, {0.35, 0.33, 0.32, fade * 0.25 * (5 - k) / 4});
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

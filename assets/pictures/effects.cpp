// Hit effects: the blood splash of a bird (also the menu's hover mark) and the fireball of a jet.
#include "gallery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

// The blood sheet serves twice: a killed bird's splash, each cell shown for 6 frames and the six played twice,
// and the main menu's hover mark beside the lit entry, stepped one cell every frame. So the six cells make one
// seamless loop: a wet, lobed core with spikes of blood of uneven lengths flung out from it, which stay, and
// droplets that fly out, fall and fade, each a sixth of its flight further in the next cell and starting its
// flight again from the core when it ends, so no cell jumps when the loop comes round.
void paintBlood(Canvas& sheet) {
  constexpr int kCellW = 64, kCellH = 62, kCells = 6;
  struct Spike {
    double angle, length, width;
  };
  struct Droplet {
    double angle, reach, size, phase;
  };
  Random random(77);
  std::vector<Spike> spikes;
  for (int i = 0; i < 9; ++i) {
    const double angle = (i + random.range(0.1, 0.9)) * 2 * M_PI / 9;
    spikes.push_back({angle, random.range(10, 17) * (i % 3 == 0 ? 1.45 : 1.0), random.range(1.8, 3.4)});
  }
  std::vector<Droplet> drops;
  for (int i = 0; i < 10; ++i)
    drops.push_back({random.range(0, 2 * M_PI), random.range(18, 26), random.range(1.2, 2.3), (i + random.uniform()) / 10});
  cairo_t* cr = sheet.cr();
  for (int cell = 0; cell < kCells; ++cell) {
    const double cx = cell * kCellW + kCellW / 2.0, cy = kCellH / 2.0 - 3;
    const double beat = std::cos(cell * 2 * M_PI / kCells);  // the core swells and settles once a loop
    cairo_save(cr);
    cairo_rectangle(cr, cell * kCellW, 0, kCellW, kCellH);
    cairo_clip(cr);
    // The flying droplets: out from the core, falling as they go, shrinking and fading to nothing.
    for (const auto& d : drops) {
      const double t = std::fmod(d.phase + static_cast<double>(cell) / kCells, 1.0);
      const double r = 6 + (d.reach - 6) * std::sqrt(t), fall = 13 * t * t;
      const double x = cx + std::cos(d.angle) * r, y = cy + std::sin(d.angle) * r + fall;
      // It fades out as it flies, and sooner where it would reach the cell's edge, so none is cut off there.
      const double size = d.size * (1 - 0.5 * t);
      const double room = std::min({x - cell * kCellW, (cell + 1) * kCellW - x, y, kCellH - y}) - size * 2.2;
      const double alpha = (1 - smoothstep(0.5, 1.0, t)) * smoothstep(1, 5, room);
      // Drawn out along its flight while fast, rounder as it slows; the core hides it as it leaves.
      const double stretch = 1 + 1.2 * (1 - t);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, std::atan2(std::sin(d.angle) * r + 18 * t, std::cos(d.angle) * r));
      cairo_scale(cr, stretch, 1);
      cairo_arc(cr, 0, 0, size + 0.6, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.2, 0.0, 0.02, 0.9 * alpha);
      cairo_fill(cr);
      cairo_arc(cr, 0, 0, size, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.78, 0.06, 0.06, alpha);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Dark rim first, then the glossy red over it, one step smaller.
    for (int pass = 0; pass < 2; ++pass) {
      const double grow = pass == 0 ? 1.3 : 0;
      Random lobes(90);
      cairo_new_path(cr);
      for (int k = 0; k <= 20; ++k) {
        const double a = k * 2 * M_PI / 20;
        const double rr = (8.5 + 0.8 * beat) * (0.75 + 0.5 * lobes.uniform()) + grow;
        if (k == 0)
          cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
          cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
      }
      cairo_close_path(cr);
      // Spikes: a wedge from the core narrowing to a neck, with a bead of blood at its tip.
      for (const auto& sp : spikes) {
        const double ux = std::cos(sp.angle), uy = std::sin(sp.angle), nx = -uy, ny = ux;
        const double base = 5, tip = sp.length + 0.6 * beat, half = sp.width / 2 + grow;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + ux * base + nx * half, cy + uy * base + ny * half);
        cairo_line_to(cr, cx + ux * tip + nx * 0.5, cy + uy * tip + ny * 0.5);
        cairo_line_to(cr, cx + ux * tip - nx * 0.5, cy + uy * tip - ny * 0.5);
        cairo_line_to(cr, cx + ux * base - nx * half, cy + uy * base - ny * half);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + ux * (tip + 1), cy + uy * (tip + 1), sp.width * 0.5 + 0.4 + grow, 0, 2 * M_PI);
      }
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0.2, 0.0, 0.02, 0.95);
        cairo_fill(cr);
      } else {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 3, cy - 3, 1, cx, cy, 22);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.1, 0.08);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.02, 0.04);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      }
    }
    // The wet gloss on the core, and a darker clot off its middle.
    cairo_set_source_rgba(cr, 0.3, 0.0, 0.03, 0.55);
    cairo_arc(cr, cx + 2.5, cy + 2, 3.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.72, 0.7, 0.65);
    cairo_arc(cr, cx - 3.2, cy - 3.4, 1.9, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + 4.5, cy - 5.5, 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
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

// The explosion as the game plays it: every cell shows for 5 frames, so the 81 cells last about four and a
// half seconds at the default 90 frames a second (the results screen runs them five times faster). A white
// flash, then a fireball filling the cell that burns out within a second (about cell 16), sparks and debris
// thrown out meanwhile, and its smoke: a dark cloud that climbs, spreads and thins, torn into wisps, until
// the last faint wisp in the last cell. Everything fades out before the cell's edge, so no glow or smoke is
// ever cut off square.
void paintExplosion(Canvas& sheet) {
  constexpr int kCell = 100, kColumns = 9, kCells = 81;
  constexpr double kCellSeconds = 5 / 90.0;
  constexpr double kCx = 50, kCy = 50;
  constexpr double kReach = 48.5;  // nothing is drawn this far from the centre or farther
  Random random(4242);
  struct Puff {
    double angle, reach, size;
  };
  std::vector<Puff> puffs;
  for (int i = 0; i < 7; ++i)
    puffs.push_back({i * 2 * M_PI / 7 + random.range(-0.3, 0.3), random.range(0.6, 1.0), random.range(0.8, 1.1)});
  struct Spark {
    double angle, speed, life;
  };
  std::vector<Spark> sparks;
  for (int i = 0; i < 40; ++i) sparks.push_back({random.range(0, 2 * M_PI), random.range(90, 150), random.range(0.2, 0.42)});
  struct Chunk {
    double angle, speed, size;
  };
  std::vector<Chunk> debris;
  for (int i = 0; i < 10; ++i) debris.push_back({random.range(-M_PI * 0.95, -M_PI * 0.05), random.range(80, 120), random.range(1.6, 2.8)});

  sheet.flush();
  for (int cell = 0; cell < kCells; ++cell) {
    const int ox = (cell % kColumns) * kCell, oy = (cell / kColumns) * kCell;
    const double t = cell * kCellSeconds;
    const double fireRadius = 36 + 26 * (1 - std::exp(-t / 0.06));  // past the cell's edge within a fifth of a second
    const double fireAlpha = 1 - smoothstep(0.35, 0.9, t);           // out by about 0.9 s
    const double fireHeat = clamp01(1.0 - t * 1.3);
    const double flash = cell == 0 ? 1.0 : cell == 1 ? 0.45 : 0.0;
    // The smoke: in as the fire dies, thick for a second, then thinning to a last wisp in the last cell.
    const double last = (kCells - 1) * kCellSeconds;
    const double smokeAlpha = smoothstep(0.05, 0.35, t) * (1 - 0.82 * smoothstep(1.0, last, t));
    const double growth = smoothstep(0.0, last, t);
    const double spread = std::sqrt(growth);                          // fast at first, then drifting
    const double rise = 16 * growth;
    // Late smoke is torn: only the denser part of the noise still holds smoke.
    const double tear = 0.55 * smoothstep(1.2, last, t);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const double r = std::hypot(x - kCx, y - kCy);
        const double inside = smoothstep(kReach, kReach - 3, r);  // the fade that keeps it all in the cell
        if (inside <= 0) continue;
        const double n = fbm(x * 0.08, y * 0.08 + rise * 0.08, 1.3 + t * 1.5, 4, 13);
        double smoke = 0;
        for (const auto& p : puffs) {
          const double px = kCx + std::cos(p.angle) * (16 + 16 * spread) * p.reach;
          const double py = kCy - rise + std::sin(p.angle) * (11 + 7 * spread) * p.reach;
          const double pr = (19 + 7 * spread) * p.size;
          smoke = std::max(smoke, smoothstep(1.05, 0.5, std::hypot(x - px, y - py) / pr + n * 0.35));
        }
        smoke *= smoothstep(tear - 0.15, tear + 0.25, 0.5 + 0.5 * n);
        const double fr = r / fireRadius + n * 0.28;
        const double fire = smoothstep(1.0, 0.55, fr) * fireAlpha;
        const double heat = clamp01(fireHeat * (1.3 - fr * 0.75) + n * 0.12 + flash * 0.6);
        Colour c{0, 0, 0, 0};
        if (smoke > 0 && smokeAlpha > 0) {
          const double lit = clamp01(0.5 + (kCy - rise - y) / 50.0);
          // Dark and sooty while it burns, paling to grey as it thins.
          Colour sm = mix(rgb(46, 40, 38), rgb(120, 116, 114), lit * 0.8 + n * 0.2);
          sm = mix(sm, rgb(150, 148, 150), 0.5 * growth);
          sm = mix(sm, rgb(170, 80, 30), fireAlpha * 0.6 * (1 - lit));
          c = {sm.r, sm.g, sm.b, clamp01(smoke * smokeAlpha * (0.88 + 0.12 * n))};
        }
        if (fire > 0) {
          const Colour f = fireColour(heat);
          const double a = clamp01(fire);
          const double outA = a + c.a * (1 - a);
          if (outA > 0) c = {(f.r * a + c.r * c.a * (1 - a)) / outA, (f.g * a + c.g * c.a * (1 - a)) / outA,
                             (f.b * a + c.b * c.a * (1 - a)) / outA, outA};
        }
        // The flash: a white-gold glow well beyond the fireball, still fading out inside the cell.
        if (flash > 0) {
          const double halo = flash * smoothstep(kReach, fireRadius * 0.6, r);
          const double outA = halo + c.a * (1 - halo);
          if (outA > 0) c = {(1.0 * halo + c.r * c.a * (1 - halo)) / outA, (0.96 * halo + c.g * c.a * (1 - halo)) / outA,
                             (0.8 * halo + c.b * c.a * (1 - halo)) / outA, outA};
        }
        c.a *= inside;
        if (c.a > 0.004) sheet.set(ox + x, oy + y, c);
      }
    // Sparks: bright streaks thrown out and falling, gone within half a second.
    for (const auto& sp : sparks) {
      const double age = t / sp.life;
      if (cell == 0 || age > 1) continue;
      const double d = sp.speed * t;
      const double px = kCx + std::cos(sp.angle) * d, py = kCy + std::sin(sp.angle) * d + 80 * t * t;
      const double tx = px - std::cos(sp.angle) * 8, ty = py - std::sin(sp.angle) * 8;
      const double glow = 1 - age * age;
      for (int k = 0; k <= 8; ++k) {
        const double sx = tx + (px - tx) * k / 8, sy = ty + (py - ty) * k / 8;
        const double fade = smoothstep(kReach, kReach - 8, std::hypot(sx - kCx, sy - kCy));
        if (fade <= 0) continue;
        sheet.blend(ox + static_cast<int>(sx), oy + static_cast<int>(sy), {1, 0.72 + 0.03 * k, 0.3 + 0.07 * k, glow * fade * (0.5 + 0.06 * k)});
      }
    }
    // Debris: dark chunks arcing out and down, gone by about 0.6 s.
    for (const auto& ch : debris) {
      if (cell == 0 || t > 0.6) continue;
      const double px = kCx + std::cos(ch.angle) * ch.speed * t * 0.6;
      const double py = kCy + std::sin(ch.angle) * ch.speed * t * 0.6 + 90 * t * t;
      if (std::hypot(px - kCx, py - kCy) < fireRadius * 0.8 * fireAlpha) continue;  // still inside the fire
      const double fade = (1 - smoothstep(0.4, 0.6, t)) * smoothstep(kReach, kReach - 8, std::hypot(px - kCx, py - kCy));
      const int rr = static_cast<int>(ch.size + 0.5);
      for (int dy = -rr; dy <= rr; ++dy)
        for (int dx = -rr; dx <= rr; ++dx) {
          if (dx * dx + dy * dy > rr * rr || fade <= 0) continue;
          sheet.blend(ox + static_cast<int>(px) + dx, oy + static_cast<int>(py) + dy, {0.16, 0.12, 0.1, fade});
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

// Weather layers: the drifting fog band, the wrapping storm overcast and the slanting rain streaks.
#include "gallery.h"

#include <cmath>

namespace pictures {

namespace {

// Fog: a translucent blue-grey band, patchy along its length so its drift shows. It lies thickest over the
// low fields and thins to nothing by row 515, so the score board along the bottom always reads clearly.
void paintFog(Canvas& fog) {
  const int w = fog.width(), h = fog.height();
  constexpr double kClearFrom = 515;
  fog.flush();
  for (int y = 0; y < h; ++y) {
    const double ground = smoothstep(h * 0.25, h * 0.7, y) * (1 - smoothstep(kClearFrom - 95, kClearFrom, y));
    for (int x = 0; x < w; ++x) {
      if (y >= kClearFrom) {
        fog.set(x, y, {0, 0, 0, 0});
        continue;
      }
      const double n = fbm(x * 0.0022, y * 0.006, 0.4, 5, 71) * 0.5 + 0.5;
      const double wisps = fbm(x * 0.008, y * 0.03, 2.4, 3, 73) * 0.5 + 0.5;
      const double body = smoothstep(0.3, 0.85, n * (0.6 + ground * 0.7));
      const double alpha = clamp01((body * 0.65 + wisps * 0.12) * (0.15 + 0.85 * ground)) * 0.55 *
                           (1 - smoothstep(kClearFrom - 95, kClearFrom, y));
      const Colour c = mix(rgb(176, 190, 208), rgb(214, 222, 234), n);
      fog.set(x, y, {c.r, c.g, c.b, alpha});
    }
  }
  fog.markDirty();
}

// Storm clouds: one closed, low deck across the whole sky, its underside dark and folded, thinning below into
// ragged scud and a dim veil over the land. The noise repeats every `period` columns so the strip wraps unseen.
// It is drawn over the action: the deck keeps to the top rows, and below it, where the enemies fly, only a thin
// scud drifts, so a target keeps most of its difference from the sky behind it.
void paintStorm(Canvas& storm, int period) {
  const int w = storm.width(), h = storm.height();
  const int units = 8;  // noise cells per period
  const double scale = static_cast<double>(units) / period;
  storm.flush();
  for (int y = 0; y < h; ++y) {
    const double deck = 1 - smoothstep(h * 0.02, h * 0.08, y);     // the solid base of the cloud
    const double scud = 1 - smoothstep(h * 0.08, h * 0.75, y);      // torn cloud hanging under it
    for (int x = 0; x < period; ++x) {
      const double n = fbmWrapX(x * scale, y * scale * 3.0, 0.3, 5, 81, units) * 0.5 + 0.5;
      const double above = fbmWrapX(x * scale, (y - 5) * scale * 3.0, 0.3, 5, 81, units) * 0.5 + 0.5;
      const double torn = smoothstep(0.42, 0.7, n);
      // Folds lit faintly from above, dark where the cloud hangs lowest.
      const double lit = clamp01(0.4 + (n - above) * 7);
      const Colour c = mix(rgb(24, 26, 32), rgb(92, 96, 104), lit * (0.35 + 0.5 * deck));
      const double alpha = 0.8 * deck + 0.14 * torn * scud * (1 - deck) + 0.04 * (1 - deck);
      storm.set(x, y, {c.r, c.g, c.b, clamp01(alpha) * (1 - smoothstep(h * 0.8, h * 0.86, y))});
    }
    for (int x = period; x < w; ++x) storm.set(x, y, storm.get(x - period, y));
  }
  storm.markDirty();
}

// Rain as the eye sees it in one frame, in two depths in one picture: a long bright streak close by and a
// short faint one farther off, both slanting with the wind. The game lets each drop fall straight down; the
// slant is the wind blowing the water sideways while it falls through the picture's few rows.
void paintRain(Canvas& drop) {
  const int w = drop.width(), h = drop.height();
  cairo_t* cr = drop.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const struct {
    double x0, y0, x1, y1, width, alpha;
  } streaks[] = {{1.5, 1.0, w * 0.62, h - 1.0, 1.5, 0.62}, {w * 0.6, h * 0.1, w - 1.5, h * 0.5, 0.9, 0.38}};
  for (const auto& s : streaks) {
    cairo_pattern_t* g = cairo_pattern_create_linear(s.x0, s.y0, s.x1, s.y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.82, 0.88, 0.96, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.9, 0.98, s.alpha);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, s.width);
    cairo_move_to(cr, s.x0, s.y0);
    cairo_line_to(cr, s.x1, s.y1);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
}

}  // namespace

void paintWeather(Gallery& gallery) {
  paintFog(gallery.add("fogs_.png", 2401, 600));
  paintStorm(gallery.add("storm.png", 3100, 600), 2300);
  // The far and near drops (the game draws them unscaled; the near picture is the far one seen closer).
  paintRain(gallery.add("rainx8.png", 12, 30));
  paintRain(gallery.add("rainx16.png", 20, 48));
}

}  // namespace pictures

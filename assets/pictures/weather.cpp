// Weather layers: the drifting fog band, the wrapping storm clouds and the two rain streaks.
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
      const double alpha = clamp01((body * 0.65 + wisps * 0.12) * (0.15 + 0.85 * ground)) * 0.62 *
                           (1 - smoothstep(kClearFrom - 95, kClearFrom, y));
      const Colour c = mix(rgb(176, 190, 208), rgb(214, 222, 234), n);
      fog.set(x, y, {c.r, c.g, c.b, alpha});
    }
  }
  fog.markDirty();
}

// Storm clouds: dark banks across the top; the noise repeats every `period` columns so the strip wraps unseen.
void paintStorm(Canvas& storm, int period) {
  const int w = storm.width(), h = storm.height();
  const int units = 8;  // noise cells per period
  const double scale = static_cast<double>(units) / period;
  storm.flush();
  for (int y = 0; y < h; ++y) {
    const double band = 1 - smoothstep(h * 0.08, h * 0.42, y);
    for (int x = 0; x < period; ++x) {
      const double n = fbmWrapX(x * scale, y * scale * 2.2, 0.3, 5, 81, units) * 0.5 + 0.5;
      const double above = fbmWrapX(x * scale, (y - 6) * scale * 2.2, 0.3, 5, 81, units) * 0.5 + 0.5;
      const double density = smoothstep(0.28, 0.62, n * 0.55 + band * 0.6);
      // Underside darker, tops catching a little grey light.
      const double lit = clamp01(0.45 + (n - above) * 6);
      const Colour c = mix(rgb(22, 24, 30), rgb(96, 100, 108), lit * (0.4 + 0.6 * band));
      // Drawn over the action, so even the densest cloud lets the enemies show through.
      const double veil = 0.08 * (1 - smoothstep(h * 0.3, h, y));  // a dim wash over the whole sky
      storm.set(x, y, {c.r, c.g, c.b, clamp01(density * 0.6 * band + veil)});
    }
    for (int x = period; x < w; ++x) storm.set(x, y, storm.get(x - period, y));
  }
  storm.markDirty();
}

// A falling drop as the eye sees it in one frame: a streak two pixels wide, faint and thin at its top, full at
// its head, the right column a little dimmer so it is not a flat bar.
void paintRain(Canvas& drop) {
  const int w = drop.width(), h = drop.height();
  drop.flush();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double along = (y + 1.0) / h;
      const double taper = along * along;
      const double across = x == 0 ? 1.0 : 0.45 + 0.35 * along;
      drop.set(x, y, {0.8, 0.86, 0.94, clamp01(taper * across * 0.7)});
    }
  drop.markDirty();
}

}  // namespace

void paintWeather(Gallery& gallery) {
  paintFog(gallery.add("fogs_.png", 2401, 600));
  paintStorm(gallery.add("storm.png", 3100, 600), 2300);
  // The far and near drops (the game draws them unscaled).
  paintRain(gallery.add("rainx8.png", 2, 24));
  paintRain(gallery.add("rainx16.png", 2, 40));
}

}  // namespace pictures

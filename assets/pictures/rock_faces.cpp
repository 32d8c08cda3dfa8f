// The faces of jagged ranges: each kind of rock (or ice) shaded in its own way, so no two landscapes share one.
#include "landscape.h"

#include <algorithm>
#include <cmath>

namespace pictures::landscape {

namespace {

// A fixed value in [0, 1) for one cell of a grid, the same on every machine.
double cellValue(int i, int j, int seed) {
  Random r(static_cast<std::uint64_t>(i) * 73856093u ^ static_cast<std::uint64_t>(j) * 19349663u ^
           static_cast<std::uint64_t>(seed) * 83492791u);
  return r.uniform();
}

double luma(const Colour& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// `hue` at the brightness of `c`: retints a face without moving it lighter or darker against the figures.
Colour retinted(const Colour& c, const Colour& hue) {
  return scaled(hue, luma(c) / std::max(1e-6, luma(hue)));
}

// Weathered crests: a ridged height field drawn out along the fall line, slanting away from the crest.
RockFace ridged(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  const double slant = 0.6 * below;
  const auto height = [&](double hx) { return 1 - std::fabs(fbm((hx + slant) * 0.016, y * 0.0035, 1.7, 4, hills.seed + 6)); };
  const double grad = (height(x + 2) - height(x - 2)) * toward;
  return {clamp01(facing + grad * 3.5), c};
}

// Granite: wide smooth faces turning gently to the light, a fine grain, and narrow gullies falling straight
// down the faces, white with snow high up and shadowed lower down.
RockFace granite(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  const auto height = [&](double hx) { return fbm(hx * 0.011, y * 0.008, 1.7, 3, hills.seed + 6); };
  facing = clamp01(facing + (height(x + 3) - height(x - 3)) * toward * 2.4);
  Colour colour = scaled(c, 1 + 0.05 * fbm(x * 0.7, y * 0.7, 2.9, 1, hills.seed + 7));
  // Snowfields: smooth, broad, thinning out downwards in soft tongues, whiter where they face the light.
  const double snowLine = hills.snowLine > 0 ? hills.snowLine : -1e9;
  const double field = smoothstep(snowLine + 20, snowLine - 90, y + 40 * fbm(x * 0.008, y * 0.004, 2.2, 3, hills.seed + 1));
  const Colour snow = mix(rgb(190, 200, 220), rgb(248, 248, 252), facing);
  colour = mix(colour, snow, field * 0.85);
  // Gullies falling straight down from the crests, narrow and broken, holding snow below the snowfields'
  // edge and shadow where none lies.
  const double gx = x + 10 * fbm(y * 0.015, x * 0.002, 5.3, 2, hills.seed + 9);
  const double cleft = 1 - std::fabs(fbm(gx * 0.03, y * 0.004, 3.1, 3, hills.seed + 10));
  const double broken = smoothstep(-0.1, 0.3, fbm(gx * 0.03, y * 0.02, 7.7, 2, hills.seed + 11));
  const double gully = smoothstep(0.9, 0.975, cleft) * smoothstep(6, 30, below) * broken;
  const double snowy = smoothstep(snowLine + 70, snowLine - 10, y);
  colour = mix(colour, scaled(colour, 0.72), gully * (1 - snowy));
  colour = mix(colour, snow, gully * snowy * 0.9);
  return {facing, colour, 0.5};
}

// Ice: broad planes, each flat and tilted its own way, bluish and smooth; some of the seams between them are
// open cracks, and where a plane turns to the light its upper edge throws a glint.
RockFace ice(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  constexpr double kPlaneW = 38, kPlaneH = 64;  // tall seracs, not paving
  // The planes follow the crest a little, so they lie on the slope rather than on the picture.
  const double along = y - below * 0.3;
  const double u = x / kPlaneW, v = along / kPlaneH;
  const int ci = static_cast<int>(std::floor(u)), cj = static_cast<int>(std::floor(v));
  double nearest = 1e9, second = 1e9;
  int ni = 0, nj = 0, si = 0, sj = 0;
  double px = 0, py = 0;
  for (int j = cj - 1; j <= cj + 1; ++j)
    for (int i = ci - 1; i <= ci + 1; ++i) {
      const double qx = (i + 0.15 + 0.7 * cellValue(i, j, hills.seed)) * kPlaneW;
      const double qy = (j + 0.15 + 0.7 * cellValue(i, j, hills.seed + 1)) * kPlaneH;
      const double d = std::hypot(x - qx, along - qy);
      if (d < nearest) {
        second = nearest, si = ni, sj = nj;
        nearest = d, ni = i, nj = j, px = qx, py = qy;
      } else if (d < second) {
        second = d, si = i, sj = j;
      }
    }
  // Each plane's tilt: across (to or from the light) and a slow turn down its height.
  const double tilt = cellValue(ni, nj, hills.seed + 2) * 2 - 1;
  const double slope = (cellValue(ni, nj, hills.seed + 3) - 0.5) * 0.012;
  facing = clamp01(0.5 + 0.3 * tilt * (toward >= 0 ? 1 : -1) + slope * (along - py) + 0.15 * (facing - 0.5));
  Colour colour = retinted(c, mix(rgb(186, 210, 236), rgb(214, 232, 246), facing));
  // Some seams between side-by-side planes open as cracks: a crisp dark-blue line with a pale lip beside it.
  // The seams above and below a plane stay closed, so the ice splits into columns, not into paving.
  const double seam = second - nearest;
  const bool open = sj == nj && cellValue(std::min(ni, si), nj, hills.seed + 4) < 0.6;
  if (open && below > 3) {
    colour = mix(colour, rgb(52, 84, 124), 0.85 * (1 - smoothstep(0.4, 1.4, seam)));
    colour = mix(colour, rgb(236, 244, 252), 0.35 * smoothstep(1.4, 2.0, seam) * (1 - smoothstep(2.0, 3.0, seam)));
  }
  // A glint: a small bright star near the top of a plane that faces the light.
  if (facing > 0.62 && cellValue(ni, nj, hills.seed + 5) < 0.5) {
    const double gx = px + (cellValue(ni, nj, hills.seed + 6) - 0.5) * kPlaneW * 0.5, gy = py - kPlaneH * 0.3;
    const double dx = std::fabs(x - gx), dy = std::fabs(along - gy);
    const double star = std::exp(-(dx * dx + dy * dy) / 1.5) + 0.5 * std::exp(-dx * dx / 0.4 - dy / 1.5) +
                        0.5 * std::exp(-dy * dy / 0.4 - dx / 2.5);
    colour = mix(colour, rgb(255, 255, 255), clamp01(star));
  }
  return {facing, colour, 0};
}

// Basalt: columns a dozen pixels wide standing side by side, each a prism lit on one face and shadowed on the
// other, with dark joints between them and across them, the blocks each a slightly different shade.
RockFace basalt(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  const double u = (x + 5 * fbm(y * 0.01, x * 0.003, 6.1, 2, hills.seed + 6)) / 13.0;
  const int column = static_cast<int>(std::floor(u));
  const double across = u - column;
  const double height = 22 + 26 * cellValue(column, 0, hills.seed + 7);
  const double v = (y + 40 * cellValue(column, 1, hills.seed + 7)) / height;
  const int block = static_cast<int>(std::floor(v));
  const double along = v - block;
  const double side = across < 0.4 ? -1 : across > 0.62 ? 1 : 0;
  facing = clamp01(facing * 0.5 + 0.25 + 0.3 * side * (toward >= 0 ? 1 : -1));
  Colour colour = scaled(c, 0.82 + 0.36 * cellValue(column, block, hills.seed + 8));
  const double joint = std::max(1 - smoothstep(0.0, 0.1, across), 1 - smoothstep(0.0, 2.0 / height, along));
  colour = mix(colour, scaled(c, 0.35), 0.8 * joint * smoothstep(2, 10, below));
  return {facing, colour, 0.4};
}

// Sandstone: beds of uneven thickness lying nearly level, each its own warm shade from buff to rust, a shadow
// under each overhanging ledge and a lit lip above it.
RockFace sandstone(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  static const Colour kBeds[] = {rgb(196, 150, 104), rgb(176, 120, 84), rgb(206, 174, 128), rgb(160, 112, 90),
                                 rgb(188, 140, 96)};
  const double t = y + x * hills.strataTilt + 5 * fbm(x * 0.005, y * 0.01, 4.1, 3, hills.seed + 8);
  const double bedding = t / 15.0 + 0.6 * std::sin(t * 0.047);
  const int bed = static_cast<int>(std::floor(bedding));
  const double within = bedding - bed;
  const Colour hue = kBeds[static_cast<int>(cellValue(bed, 0, hills.seed + 9) * 5)];
  // A bed stands out or is worn back by its hardness: lighter or darker as a whole.
  Colour colour = scaled(retinted(c, hue), 0.8 + 0.45 * cellValue(bed, 1, hills.seed + 9));
  const double ledge = 1 - smoothstep(0.0, 0.2, within);
  colour = scaled(colour, 1 - 0.45 * ledge + 0.22 * smoothstep(0.88, 1.0, within));
  // Joints across each bed, at the bed's own spacing, break it into blocks.
  const double spacing = 26 + 34 * cellValue(bed, 2, hills.seed + 9);
  const double joint = std::fmod(x + 100 * cellValue(bed, 3, hills.seed + 9) + 2 * fbm(y * 0.1, x * 0.1, 2.7, 1, hills.seed), spacing);
  colour = scaled(colour, 1 - 0.4 * (1 - smoothstep(0.0, 1.5, joint)));
  // Weathering streaks where rain runs down the face.
  colour = scaled(colour, 1 + 0.12 * fbm(x * 0.12, y * 0.01, 1.3, 2, hills.seed + 10));
  const double warm = smoothstep(1, 6, below);  // the grass of the brow stays green
  return {clamp01(facing + 0.1 * toward * std::sin(x * 0.05)), mix(c, colour, warm), 0.5};
}

}  // namespace

RockFace shadeRock(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c) {
  switch (hills.rock) {
    case Rock::granite: return granite(hills, x, y, below, toward, facing, c);
    case Rock::ice: return ice(hills, x, y, below, toward, facing, c);
    case Rock::basalt: return basalt(hills, x, y, below, toward, facing, c);
    case Rock::sandstone: return sandstone(hills, x, y, below, toward, facing, c);
    case Rock::ridged: break;
  }
  return ridged(hills, x, y, below, toward, facing, c);
}

}  // namespace pictures::landscape

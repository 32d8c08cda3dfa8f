// The landscape painter's kit: sky, light, clouds, hills, water and the things drawn over them.
#include "landscape.h"

#include <algorithm>
#include <cmath>

namespace pictures::landscape {

// Paints landscapes in layers: pixel painters lay sky, light, clouds, hills and water into a
// Painting, and cairo routines draw trees, farm buildings, plants and rain. Pixel layers blend
// over or replace what is already there, so callers go from far to near. paintWater mirrors the
// picture as it stands and must follow whatever it reflects, while paintGrade recolours the
// finished pixels. The light's position decides which sides of clouds, slopes and objects are
// bright. Noise and random draws take their seeds from the caller, and layers offset them to avoid
// repeating a pattern.
double Hills::ridge(double x) const {
  double n = fbm(x * frequency, seed * 3.7, 0.5, octaves, seed);
  // Folding the noise at zero turns its crossings into sharp crests: noise 0 gives 1.2, the
  // highest value, and noise 0.5 gives 0.1.
  if (jagged) n = 1.2 - 2.2 * std::fabs(fbm(x * frequency, seed * 3.7, 0.5, octaves, seed));
  // Rows grow downwards, so positive noise raises the ridge: base 300, amplitude 22 and noise 0.5
  // give row 289. The optional shape is added, so a positive value from it lowers the ridge.
  return baseY - amplitude * n + (shape ? shape(x) : 0.0);
}

// Replaces the pixels outright, so it has to come before the other layers. Rows below horizonY
// keep the horizon colour, and horizonY must be above zero because it divides.
void paintSky(Painting& p, const Colour& top, const Colour& middle, const Colour& horizon, double horizonY) {
  for (int y = 0; y < kHeight; ++y) {
    const double t = clamp01(y / horizonY);
    // The two blends meet in the middle colour at 55 percent of the way down: for a horizon at row
    // 200, that is row 110.
    const Colour c = t < 0.55 ? mix(top, middle, smoothstep(0, 0.55, t)) : mix(middle, horizon, smoothstep(0.55, 1, t));
    for (int x = 0; x < kWidth; ++x) p.at(x, y) = c;
  }
}

void paintGlow(Painting& p, const Light& light, double radius, double strength) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Stretching the vertical distance makes the glow wider than it is tall.
      const double d = std::hypot(x - light.x, (y - light.y) * 1.3) / radius;
      // A tight core plus a faint, wide halo. At the light itself the sum is twice the strength,
      // which is why the result is clamped below.
      const double g = 1.6 * (strength * std::exp(-d * d * 1.5) + strength * 0.25 * std::exp(-d * 1.4));
      // Screen blend: bright skies approach white gently instead of flattening into it.
      Colour& c = p.at(x, y);
      // A channel at 0.6 under a glow of 0.5 becomes 1 - 0.4 * 0.5 = 0.8. Without the clamp, a
      // glow above 1 would push the channel past white.
      c.r = 1 - (1 - c.r) * (1 - clamp01(light.colour.r * g));
      c.g = 1 - (1 - c.g) * (1 - clamp01(light.colour.g * g));
      c.b = 1 - (1 - c.b) * (1 - clamp01(light.colour.b * g));
    }
}

// A sun or moon. `edge` softens the rim (a hazy sun), `opacity` lets a veil of cloud dim it.
void paintDisc(Painting& p, double cx, double cy, double radius, const Colour& colour, bool craters, int seed,
               double edge, double opacity) {
  for (int y = static_cast<int>(cy - radius - edge - 2); y <= cy + radius + edge + 2; ++y)
    for (int x = static_cast<int>(cx - radius - edge - 2); x <= cx + radius + edge + 2; ++x) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const double d = std::hypot(x - cx, y - cy);
      // Coverage is one half at the radius and falls from 1 to 0 over edge pixels. Radius 20 with
      // edge 4 is solid up to 18 and gone at 22. The edge divides, so it must be above zero.
      const double cover = clamp01((radius - d) / edge + 0.5) * opacity;
      if (cover <= 0) continue;
      Colour c = colour;
      if (craters) {
        // The noise is sampled by canvas position, so moving the disc changes its markings.
        const double n = fbm(x * 0.08, y * 0.08, seed, 4, seed);
        c = scaled(c, 0.9 + 0.12 * n - 0.08 * smoothstep(0.3, 0.9, d / radius));
      }
      p.over(x, y, c, cover);
    }
}

// Soft layered clouds: density from noise, lit from the side facing the light.
void paintClouds(Painting& p, double cover, double topY, double bottomY, const Colour& lit, const Colour& shade,
                 const Light& light, double stretch, int seed, double opacity) {
  // A lower cover value lets more of the noise through and so gives more cloud. The band fades the
  // layer in around topY and out over the 80 rows above bottomY. A larger stretch draws the clouds
  // out sideways.
  const auto density = [&](double x, double y) {
    const double n = fbm(x * 0.0032 / stretch, y * 0.0095, seed * 0.37, 6, seed);
    const double band = smoothstep(topY - 60, topY + 40, y) * (1 - smoothstep(bottomY - 80, bottomY, y));
    return smoothstep(cover, cover + 0.45, n) * band;
  };
  const double lx = light.x, ly = light.y;
  for (int y = 0; y < static_cast<int>(bottomY); ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double d = density(x, y);
      if (d <= 0.002) continue;
      const double dx = lx - x, dy = ly - y;
      // The lower limit of 1 avoids dividing by zero at the light's own pixel.
      const double len = std::max(1.0, std::hypot(dx, dy));
      // Density is sampled again nine pixels nearer the light. If the cloud thins that way, the
      // pixel is on the lit side: a drop of 0.1 adds 0.22 to the lightness. Dense cores lose up to
      // 0.25.
      const double towards = density(x + dx / len * 9, y + dy / len * 9);
      const double lightness = clamp01(0.6 + (d - towards) * 2.2 - smoothstep(0.2, 1, d) * 0.25);
      Colour c = mix(shade, lit, lightness);
      p.over(x, y, c, d * opacity);
    }
}

void paintOvercast(Painting& p, const Colour& top, const Colour& middle, const Colour& horizon, double horizonY,
                   const Colour& lit, const Colour& shade, int seed) {
  paintSky(p, top, middle, horizon, horizonY);
  // The light sits far above the canvas, so the folds are lit from overhead.
  const Light above{kWidth / 2.0, -400, lit, 0};
  // A closed deck of long, low folds, and ragged darker scud drifting under it.
  paintClouds(p, -0.5, 0, horizonY + 30, lit, shade, above, 2.4, seed);
  // The second layer has its own seed, so its shapes differ from the deck's, and at 0.6 opacity
  // the deck shows through.
  paintClouds(p, 0.1, 40, horizonY * 0.8, scaled(lit, 0.8), scaled(shade, 0.75), above, 3.2, seed + 1, 0.6);
}

void paintCloudBase(Painting& p, const Colour& dark, const Colour& lit, double depth, int seed) {
  // With noise between -1 and 1 the edge reaches at most 1.57 times the depth, so twice the depth
  // is enough rows.
  for (int y = 0; y < std::min(kHeight, static_cast<int>(depth * 2)); ++y)
    for (int x = 0; x < kWidth; ++x) {
      // A ragged underside: broad swells of the deck, and lobes and tatters hanging from it.
      const double n = fbm(x * 0.004, y * 0.02, 0.6, 5, seed) * 0.5 + 0.5;
      const double lobes = fbm(x * 0.016, y * 0.012, 2.4, 4, seed + 2);
      // With depth 100, n at 0.5 and no lobes, the edge is at row 87, and the cloud thins out from
      // about row 48. A lobe of 0.4 hangs 18 rows lower.
      const double edge = depth * (0.62 + 0.5 * n + 0.45 * std::max(0.0, lobes) - 0.1 * std::max(0.0, -lobes));
      const double cover = 1 - smoothstep(edge * 0.55, edge, y);
      if (cover <= 0) continue;
      // Folds of the cloud catch a little light where the noise rises towards the edge.
      const double fold = clamp01((fbm(x * 0.01, y * 0.05, 1.9, 3, seed + 1) * 0.5 + 0.5) * smoothstep(0, edge, y));
      p.over(x, y, mix(dark, lit, fold * 0.6), cover * 0.95);
    }
}

void paintHills(Painting& p, const Hills& hills, const Light& light, const Colour& haze, double hazeAmount) {
  // Ridge heights are computed once per column, with two spare columns so that the slope lookup at
  // the right border stays in range.
  std::vector<double> ridge(kWidth + 2);
  for (int x = 0; x <= kWidth + 1; ++x) ridge[x] = hills.ridge(x);
  for (int x = 0; x < kWidth; ++x) {
    const double r = ridge[x];
    // Slopes that face the light catch it; the others fall into shade (slope taken over a brush-wide span).
    const int a = std::max(0, x - 10), b = std::min(kWidth + 1, x + 10);
    // A positive slope means the ground drops to the right, so it faces right. Near the borders
    // the span shrinks but is never zero.
    const double slope = (ridge[b] - ridge[a]) / (b - a);
    // Which way the light comes from, eased across the columns under it so no seam shows there.
    const double toward = std::clamp((light.x - x) / 150.0, -1.0, 1.0);
    // A slope of 0.2 with the light far to the right gives 0.8, and with the light far to the left
    // 0.2. Flat ground gets 0.5.
    const double ridgeFacing = clamp01(0.5 + slope * toward * 1.5);
    // The column is filled down to the bottom of the canvas, so a nearer range must be painted
    // after the ones behind it.
    for (int y = std::max(0, static_cast<int>(r) - 1); y < kHeight; ++y) {
      // The ridge is smoothed by partial coverage: for a ridge at 100.3, row 100 gets 0.2 and row
      // 101 is solid.
      const double cover = clamp01(y - r + 0.5);
      if (cover <= 0) continue;
      const double below = y - r;
      // Only the red channel is used, as a plain number blend. The ridge's slope says less about
      // the ground further down, so facing eases to a neutral 0.5 over 90 rows.
      double facing = mix({ridgeFacing, 0, 0, 1}, {0.5, 0, 0, 1}, smoothstep(0, 90, below)).r;
      Colour c = mix(hills.top, hills.bottom, smoothstep(0, hills.depth, below));
      double mottleShare = 1;
      if (hills.jagged) {
        // shadeRock replaces the facing and the colour, so it has to run before the snow, light
        // and haze steps that use them.
        const RockFace face = shadeRock(hills, x, y, below, toward, facing, c);
        facing = face.facing;
        c = face.colour;
        mottleShare = face.mottle;
      }
      if (hills.patchwork > 0 && !hills.patches.empty()) {
        // Noise bends the coordinates before they are cut into cells, so field borders wander
        // instead of running straight.
        const double wx = x + 60 * fbm(x * 0.004, y * 0.01, 3.3, 2, hills.seed + 5);
        const double wy = below * 2.4 + 40 * fbm(x * 0.006, y * 0.006, 1.1, 2, hills.seed + 9);
        const int cell = static_cast<int>(std::floor(wx / hills.fieldWidth + wy / hills.fieldSkew)) * 7 +
                         static_cast<int>(std::floor(wy / hills.fieldDepth));
        // The generator is seeded from the cell number, so the pixels of one field draw the same
        // colour and the same stripe slant. The colour draw has to stay ahead of the slant draw.
        // The product wraps as unsigned, so negative cell numbers are valid.
        Random pick(static_cast<std::uint64_t>(cell * 2654435761u) + hills.seed);
        const Colour patch = hills.patches[pick.below(static_cast<int>(hills.patches.size()))];
        // Fields fade in between 2 and 14 rows below the ridge, so the crest keeps the hill's own
        // colour.
        c = mix(c, patch, hills.patchwork * smoothstep(2, 14, below));
        if (hills.rows > 0) {
          // The rows value counts stripes per pixel: 0.09 gives one about every 11 pixels.
          const double stripe = std::sin((x + below * (pick.uniform() * 3 - 1.5)) * hills.rows * 6.283);
          c = scaled(c, 1 + 0.06 * stripe * smoothstep(4, 30, below));
        }
      }
      if (hills.snowLine > 0 && y < hills.snowLine && !(hills.jagged && hills.rock == Rock::granite)) {
        const double n = fbm(x * 0.05, y * 0.09, 2.2, 3, hills.seed + 1);
        // The first pair of edges runs from high row to low, so snow thickens with height, from
        // none at 10 rows above the line to full at 60. Noise shifts that boundary to make it
        // ragged.
        const double snow = smoothstep(hills.snowLine - 10, hills.snowLine - 60, y - n * 35) * smoothstep(-0.2, 0.3, n + 0.4);
        c = mix(c, mix(rgb(190, 200, 220), rgb(255, 250, 245), facing), snow);
      }
      const double mottle = fbm(x * 0.018, y * 0.05, hills.seed, 4, hills.seed + 2) * 0.7 +
                            fbm(x * 0.11, y * 0.22, hills.seed, 2, hills.seed + 4) * 0.3;
      c = scaled(c, 1 + hills.texture * (hills.jagged ? 0.4 : 1.0) * mottleShare * mottle);
      // Brightness runs from 0.82 in full shade to 1.12 in full light.
      c = scaled(c, 0.82 + 0.3 * facing);
      // The rim light fades quickly below the ridge, to about a third after 5 rows, and a slope
      // facing away gets none.
      const double rim = light.rim * std::exp(-below / 5.0) * facing;
      c = mix(c, light.colour, clamp01(rim));
      // Haze comes after the lighting, so it flattens light and shade together.
      c = mix(c, haze, hazeAmount);
      p.over(x, y, c, cover);
    }
  }
}

// Water from row top down: a rippled, darkened mirror of what lies above the shore line.
void paintWater(Painting& p, double top, double bottom, const Colour& tint, double tintAmount, int seed) {
  // The mirror reads from a copy because the shore row is both a source and the first row
  // overwritten.
  std::vector<Colour> above(kWidth * static_cast<int>(top + 1));
  for (int y = 0; y <= static_cast<int>(top); ++y)
    for (int x = 0; x < kWidth; ++x) above[y * kWidth + x] = p.at(x, y);
  for (int y = static_cast<int>(top); y < bottom && y < kHeight; ++y) {
    const double depth = (y - top) / (bottom - top);
    for (int x = 0; x < kWidth; ++x) {
      // Each wavelet shifts the mirror image sideways along a long stretch of its row, so a light breaks up
      // into the horizontal streaks of real water rather than zigzags.
      const double ripple = fbm(x * 0.003, y * 0.3, 0.7, 3, seed) * (2 + depth * 10);
      const int sx = std::clamp(static_cast<int>(x + ripple), 0, kWidth - 1);
      // With the shore at 300, row 340 and a ripple of 5 read row 259. Water deeper than the
      // picture above it repeats the top row.
      const int sy = std::clamp(static_cast<int>(2 * top - y - ripple * 0.2), 0, static_cast<int>(top));
      Colour c = above[sy * kWidth + sx];
      c = mix(c, tint, tintAmount + depth * 0.25);
      const double sparkle = fbm(x * 0.06, y * 0.9, 3.1, 2, seed + 3);
      c = scaled(c, 0.92 + 0.12 * sparkle);
      p.at(x, y) = c;
    }
  }
}

void paintGrade(Painting& p, const Colour& tint, double tintAmount, double vignette, int seed) {
  // A tint amount of 0 gives a white filter, which leaves the colours as they are.
  const Colour filter = mix({1, 1, 1, 1}, tint, tintAmount);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Colour original = p.at(x, y);
      Colour c{original.r * filter.r, original.g * filter.g, original.b * filter.b, 1};
      const double dx = (x - kWidth / 2.0) / kWidth, dy = (y - kHeight / 2.0) / kHeight;
      // In the corners the factor reaches 1.1 times the vignette, so a vignette of 0.2 leaves 78
      // percent brightness there.
      c = scaled(c, 1 - vignette * (dx * dx + dy * dy) * 2.2);
      // Canvas grain: a faint fixed texture that makes flat areas read as paint.
      const double grain = fbm(x * 0.7, y * 0.7, 9.1, 1, seed + 11) * 0.012 +
                           fbm(x * 0.03, y * 0.07, 4.4, 2, seed + 12) * 0.02;
      c = scaled(c, 1 + grain);
      // The sun and other highlights keep their full brightness.
      const double peak = std::max(original.r, std::max(original.g, original.b));
      p.at(x, y) = mix(c, original, smoothstep(0.9, 1.0, peak));
    }
}


void drawTree(cairo_t* cr, double x, double baseY, double height, const Colour& leaf, const Light& light, int seed,
              const TreeForm& form) {
  // One generator serves both bark and crown. The scars draw from it first, so changing their
  // number also reshapes the crown of a pale tree.
  Random random(seed);
  const double side = light.x > x ? 1 : -1;
  // Shadow on the ground, thrown away from the light.
  cairo_save(cr);
  // A unit circle is squashed into the shadow: a tree 100 high gets one 90 wide and 14 high,
  // centred 25 pixels from the trunk. The restore keeps that scaling off the tree itself.
  cairo_translate(cr, x - side * height * 0.25, baseY);
  cairo_scale(cr, height * 0.45, height * 0.07);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.05, 0.08, 0.02, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // Trunk.
  const double topX = x + form.lean * height * 0.6;
  if (form.paleBark)
    cairo_set_source_rgb(cr, 0.86, 0.84, 0.8);
  else
    cairo_set_source_rgb(cr, 0.22 * leaf.r + 0.2, 0.16, 0.1);
  const double thick = form.paleBark ? 0.6 : 1.0;
  cairo_move_to(cr, x - height * 0.05 * thick, baseY);
  // The trunk narrows to half its base width at the top.
  cairo_line_to(cr, topX - height * 0.025 * thick, baseY - height * form.trunkTop);
  cairo_line_to(cr, topX + height * 0.025 * thick, baseY - height * form.trunkTop);
  cairo_line_to(cr, x + height * 0.05 * thick, baseY);
  cairo_close_path(cr);
  cairo_fill(cr);
  if (form.paleBark) {  // the birch's dark scars
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
    for (int k = 0; k < 6; ++k) {
      const double t = random.range(0.05, form.trunkTop * 0.9);
      // Follows the leaning centre line, so the scars stay on the trunk.
      const double mx = x + (topX - x) * t / form.trunkTop;
      cairo_rectangle(cr, mx - height * 0.02, baseY - height * t, height * random.range(0.015, 0.03), 1.2);
    }
    cairo_fill(cr);
  }
  // Crown: overlapping rounded clumps, each lit from the light's side.
  const int clumps = form.clumps;
  for (int i = 0; i < clumps; ++i) {
    const double a = random.range(0, 2 * M_PI);
    const double r = height * random.range(form.clumpMin, form.clumpMax);
    // The crown shifts by the full lean while the trunk's top moves 0.6 of it. The last clump is
    // raised to finish the top, by 12 pixels on a tree 100 high with depth 0.16.
    const double cx = x + form.lean * height + std::cos(a) * height * form.spread;
    const double cy = baseY - height * form.crownAt + std::sin(a) * height * form.depth -
                      (i == clumps - 1 ? height * 0.12 * (form.depth / 0.16) : 0);
    // The inner circle is moved up and toward the light, so the bright spot sits off centre on
    // that side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx + side * r * 0.45, cy - r * 0.5, r * 0.1, cx, cy, r * 1.05);
    const Colour litLeaf = mix(leaf, light.colour, 0.35);
    const Colour darkLeaf = scaled(leaf, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, litLeaf.r, litLeaf.g, litLeaf.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, leaf.r, leaf.g, leaf.b);
    cairo_pattern_add_color_stop_rgb(g, 1, darkLeaf.r, darkLeaf.g, darkLeaf.b);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    // A ragged circle reads as foliage rather than a ball.
    for (int k = 0; k <= 24; ++k) {
      const double t = k * 2 * M_PI / 24;
      // The sine gives five lobes, turned differently for each clump, and the random part roughens
      // them. Together they vary the radius by up to 13 percent.
      const double rr = r * (1 + 0.08 * std::sin(t * 5 + i) + 0.05 * random.range(-1, 1));
      if (k == 0)
        cairo_move_to(cr, cx + std::cos(t) * rr, cy + std::sin(t) * rr);
      else
        cairo_line_to(cr, cx + std::cos(t) * rr, cy + std::sin(t) * rr);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void drawPine(cairo_t* cr, double x, double baseY, double height, const Colour& needle, const Light& light, int seed) {
  Random random(seed);
  const double side = light.x > x ? 1 : -1;
  cairo_set_source_rgb(cr, 0.2, 0.13, 0.08);
  cairo_rectangle(cr, x - height * 0.03, baseY - height * 0.2, height * 0.06, height * 0.2);
  cairo_fill(cr);
  const int tiers = 5;
  // Tiers go from the bottom up, so a higher one overlaps the one below. On a pine 100 high, the
  // first spans 10 to 42 above the base and the second starts at 24.4. The last one ends at 99.6,
  // almost the full height.
  for (int i = 0; i < tiers; ++i) {
    const double t = static_cast<double>(i) / tiers;
    const double w = height * (0.36 - t * 0.28);
    const double bottom = baseY - height * (0.1 + t * 0.72);
    const double top = bottom - height * 0.32;
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w, 0);
    const Colour lit = mix(needle, light.colour, 0.25), dark = scaled(needle, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, side < 0 ? lit.r : dark.r, side < 0 ? lit.g : dark.g, side < 0 ? lit.b : dark.b);
    cairo_pattern_add_color_stop_rgb(g, 1, side > 0 ? lit.r : dark.r, side > 0 ? lit.g : dark.g, side > 0 ? lit.b : dark.b);
    cairo_set_source(cr, g);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + w, bottom + random.range(-2, 2));
    // Walks the underside from right to left in steps of a third of the half width, lifting the
    // points at random for a ragged hem.
    for (int k = 1; k < 6; ++k) cairo_line_to(cr, x + w - k * w / 3, bottom - random.range(0, height * 0.04));
    cairo_line_to(cr, x - w, bottom + random.range(-2, 2));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// Here x is the left wall, not the centre. The other measures follow from size, and wall and roof
// together rise 1.04 times size. The lit flag affects just the loft window, while the light's side
// decides the wall shading and the bright roof edge.
void drawBarn(cairo_t* cr, double x, double baseY, double size, const Light& light, bool lit) {
  const double w = size, h = size * 0.62, roof = size * 0.42;
  const bool lightFromRight = light.x > x;
  // Wall
  cairo_pattern_t* wall = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgb(wall, 0, lightFromRight ? 0.42 : 0.66, 0.12, 0.08);
  cairo_pattern_add_color_stop_rgb(wall, 1, lightFromRight ? 0.7 : 0.4, 0.17, 0.1);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, x, baseY - h, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  // Planks
  cairo_set_source_rgba(cr, 0.15, 0.03, 0.02, 0.35);
  cairo_set_line_width(cr, 1);
  for (double px = x + size * 0.08; px < x + w; px += size * 0.08) {
    cairo_move_to(cr, px, baseY - h);
    cairo_line_to(cr, px, baseY);
  }
  cairo_stroke(cr);
  // Roof
  cairo_move_to(cr, x - size * 0.06, baseY - h);
  cairo_line_to(cr, x + w * 0.5, baseY - h - roof);
  cairo_line_to(cr, x + w + size * 0.06, baseY - h);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.24, 0.2, 0.2);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, light.colour.r, light.colour.g, light.colour.b, 0.5);
  cairo_set_line_width(cr, 2);
  // Traces the roof slope on the light's side: ridge to right eave, or left eave to ridge.
  cairo_move_to(cr, lightFromRight ? x + w * 0.5 : x - size * 0.06, lightFromRight ? baseY - h - roof : baseY - h);
  cairo_line_to(cr, lightFromRight ? x + w + size * 0.06 : x + w * 0.5, lightFromRight ? baseY - h : baseY - h - roof);
  cairo_stroke(cr);
  // Door with its white cross
  const double dw = size * 0.34, dh = h * 0.62, dx = x + (w - dw) / 2;
  cairo_set_source_rgb(cr, 0.32, 0.07, 0.05);
  cairo_rectangle(cr, dx, baseY - dh, dw, dh);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.86, 0.82, 0.74);
  cairo_set_line_width(cr, std::max(1.5, size * 0.025));
  cairo_rectangle(cr, dx, baseY - dh, dw, dh);
  // Each move starts a new line in the same path, so frame and cross are stroked together at one
  // width.
  cairo_move_to(cr, dx, baseY - dh);
  cairo_line_to(cr, dx + dw, baseY);
  cairo_move_to(cr, dx + dw, baseY - dh);
  cairo_line_to(cr, dx, baseY);
  cairo_stroke(cr);
  // Loft window, glowing at night
  const double ww = size * 0.14;
  cairo_rectangle(cr, x + (w - ww) / 2, baseY - h - roof * 0.45, ww, ww);
  if (lit)
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.4);
  else
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.06);
  cairo_fill(cr);
}

void drawSilo(cairo_t* cr, double x, double baseY, double w, double h, const Light& light) {
  // The gradient is fixed to the silo's width, not to a shape, so body and dome share it without a
  // seam.
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  const bool right = light.x > x;
  cairo_pattern_add_color_stop_rgb(g, 0, right ? 0.45 : 0.8, right ? 0.46 : 0.78, right ? 0.48 : 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, right ? 0.8 : 0.42, right ? 0.78 : 0.44, right ? 0.72 : 0.46);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, baseY - h, w, h);
  cairo_fill(cr);
  // With y growing downwards, the arc from pi to two pi is the upper half, which makes the dome.
  cairo_arc(cr, x + w / 2, baseY - h, w / 2, M_PI, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 0.2, 0.2, 0.22, 0.4);
  cairo_set_line_width(cr, 1);
  for (double y = baseY - h + 8; y < baseY; y += 9) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
  }
  cairo_stroke(cr);
}

// Rails go first and posts cover them, and both follow the ground row by column. The post height
// must be above zero because it also sets the step between posts: 20 high gives one post per 32
// pixels.
void drawFence(cairo_t* cr, double x0, double x1, const std::function<double(double)>& ground, double postHeight,
               const Colour& wood) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int rail = 0; rail < 2; ++rail) {
    cairo_new_path(cr);
    for (double x = x0; x <= x1; x += 4) {
      const double y = ground(x) - postHeight * (0.45 + rail * 0.4);
      if (x == x0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // A wide dark stroke under a narrower light one leaves shaded edges along the rail.
    cairo_set_source_rgb(cr, wood.r * 0.6, wood.g * 0.6, wood.b * 0.6);
    cairo_set_line_width(cr, postHeight * 0.12);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, wood.r, wood.g, wood.b);
    cairo_set_line_width(cr, postHeight * 0.07);
    cairo_stroke(cr);
  }
  for (double x = x0; x <= x1; x += postHeight * 1.6) {
    const double y = ground(x);
    cairo_rectangle(cr, x - postHeight * 0.07, y - postHeight, postHeight * 0.14, postHeight);
    cairo_set_source_rgb(cr, wood.r * 0.75, wood.g * 0.75, wood.b * 0.75);
    cairo_fill(cr);
  }
}

void drawStoneWall(cairo_t* cr, double x0, double x1, const std::function<double(double)>& ground, double height,
                   const Colour& stone, int seed) {
  Random r(seed);
  cairo_save(cr);
  for (int course = 0; course < 3; ++course)
    for (double x = x0 + (course % 2) * 5; x < x1;) {
      // The width is at least 7 for heights of zero or more, so x advances and the row ends. The
      // middle course starts 5 pixels in, which keeps the joints from lining up.
      const double w = r.range(7, 13) * (1 + height / 60), h = height / 3 * r.range(0.8, 1.1);
      const double y = ground(x) - height + course * height / 3;
      const Colour c = scaled(stone, r.range(0.75, 1.15));
      cairo_set_source_rgb(cr, c.r * 0.45, c.g * 0.45, c.b * 0.45);
      // The slightly larger dark shape shows around the stone as its joint.
      roundedRect(cr, x - 0.6, y - 0.6, w + 1.2, h + 1.2, h * 0.45);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, c.r, c.g, c.b);
      roundedRect(cr, x, y, w, h, h * 0.4);
      cairo_fill(cr);
      x += w + 1;
    }
  cairo_restore(cr);
}

void drawFlowers(cairo_t* cr, double top, double bottom, int count, const std::vector<Colour>& colours, int seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // The square root crowds flowers toward the bottom, where they are also drawn larger: a draw
    // of 0.25 already lands halfway down.
    const double y = top + (bottom - top) * std::sqrt(random.uniform());
    const double x = random.range(0, kWidth);
    const double size = 0.8 + 3.2 * (y - top) / (bottom - top);
    const Colour c = colours[random.below(static_cast<int>(colours.size()))];
    cairo_set_source_rgba(cr, 0.1, 0.25, 0.05, 0.8);
    cairo_set_line_width(cr, std::max(0.6, size * 0.3));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + random.range(-1, 1), y + size * 2.2);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.95);
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.9);
    cairo_arc(cr, x, y, size * 0.35, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void drawRainCurtains(cairo_t* cr, int count, double top, double bottom, const Colour& colour, double alpha, int seed) {
  Random r(seed);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double x = r.range(-60, kWidth), w = r.range(60, 170), slant = r.range(25, 55);
    // A veil of many soft streaks, densest in its middle and thinning out to nothing at both sides, so it
    // hangs from the cloud with no edge to it.
    const int streaks = static_cast<int>(w / 3);
    for (int k = 0; k < streaks; ++k) {
      const double u = r.uniform();
      // The weight is 1 in the middle of the veil and 0 at its sides, so the outer streaks fade
      // away.
      const double across = std::pow(std::sin(M_PI * u), 1.5);
      const double a = alpha * across * r.range(0.25, 0.75);
      const double sx = x + u * w, end = bottom - r.range(0, 0.25) * (bottom - top);
      cairo_pattern_t* curtain = cairo_pattern_create_linear(0, top, 0, end);
      // Out of the cloud softly at the top, thickest a little below it, spent before the ground.
      cairo_pattern_add_color_stop_rgba(curtain, 0, colour.r, colour.g, colour.b, 0);
      cairo_pattern_add_color_stop_rgba(curtain, 0.25, colour.r, colour.g, colour.b, a);
      cairo_pattern_add_color_stop_rgba(curtain, 1, colour.r, colour.g, colour.b, 0);
      cairo_set_source(cr, curtain);
      cairo_set_line_width(cr, r.range(2.5, 6));
      cairo_move_to(cr, sx, top);
      // The sideways shift is scaled by the streak's length, so long and short streaks of one veil
      // stay parallel.
      cairo_line_to(cr, sx - slant * (end - top) / (bottom - top), end);
      cairo_stroke(cr);
      cairo_pattern_destroy(curtain);
    }
  }
  cairo_restore(cr);
}

void drawGrassBlades(cairo_t* cr, double top, int count, const Colour& base, const Light& light, int seed) {
  Random random(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double y = top + (kHeight - top) * random.uniform();
    const double x = random.range(-5, kWidth + 5);
    // Runs from 0 at top to 1 at the canvas bottom and makes lower blades longer and thicker. It
    // divides by the distance between them, so top must lie above the bottom.
    const double near = (y - top) / (kHeight - top);
    const double len = 3 + near * 16 * random.range(0.6, 1.2);
    const double lean = random.range(-0.5, 0.5) * len;
    const Colour c = mix(scaled(base, random.range(0.6, 1.1)), light.colour, random.uniform() * 0.25);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.85);
    cairo_set_line_width(cr, 0.7 + near * 1.3);
    cairo_move_to(cr, x, y);
    // The first control point is straight above the root, so the blade leaves the ground upright
    // and bends toward its tip.
    cairo_curve_to(cr, x, y - len * 0.5, x + lean * 0.5, y - len * 0.8, x + lean, y - len);
    cairo_stroke(cr);
  }
}

Hills farmFields(int seed, double baseY, double light) {
  Hills fields{baseY, 22, 0.0022, 3, rgb(150, 170, 70), rgb(95, 125, 40), 200, 0.15};
  fields.seed = seed;
  fields.patchwork = 0.85;
  fields.rows = 0.09;
  // The light factor scales these field colours but not the two base colours given above, which
  // still show through at 15 percent.
  fields.patches = {scaled(rgb(214, 180, 80), light), scaled(rgb(120, 160, 60), light), scaled(rgb(170, 190, 80), light),
                    scaled(rgb(150, 110, 60), light), scaled(rgb(200, 160, 70), light), scaled(rgb(95, 140, 55), light)};
  return fields;
}

}  // namespace pictures::landscape

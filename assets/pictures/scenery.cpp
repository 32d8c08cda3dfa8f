// Landscapes: the menu's farm and the stage backgrounds, each an 800 x 600 painting in its own mood and light.
#include "gallery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pictures {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// An opaque picture being painted pixel by pixel, in linear-ish 0..1 components.
class Painting {
 public:
  Painting() : pixels_(kWidth * kHeight) {}
  Colour& at(int x, int y) { return pixels_[y * kWidth + x]; }
  // Light that falls off the painting (a star's cross at its edge) is lost, not written next door.
  void over(int x, int y, const Colour& c, double alpha) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    Colour& d = at(x, y);
    d = mix(d, c, clamp01(alpha));
    d.a = 1;
  }
  void toCanvas(Canvas& canvas) {
    canvas.flush();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) canvas.set(x, y, at(x, y));
    canvas.markDirty();
  }
  void fromCanvas(Canvas& canvas) {
    canvas.flush();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) at(x, y) = canvas.get(x, y);
  }

 private:
  std::vector<Colour> pixels_;
};

struct Hills {
  double baseY;              // mean ridge height
  double amplitude;          // how far the ridge wanders up and down
  double frequency;          // ridge features per pixel
  int octaves;
  Colour top, bottom;        // colour just below the ridge and deep below it
  double depth = 160;        // rows over which top turns into bottom
  double texture = 0.12;     // strength of the painted mottling
  bool jagged = false;       // sharp mountain crests instead of rolling hills
  double snowLine = -1;      // rows above this get snow (mountains)
  double patchwork = 0;      // strength of field patches (farmland)
  std::vector<Colour> patches;
  double rows = 0;           // crop rows, stripes per pixel
  int seed = 0;

  Hills(double baseY_, double amplitude_, double frequency_, int octaves_, Colour top_, Colour bottom_, double depth_,
        double texture_)
      : baseY(baseY_), amplitude(amplitude_), frequency(frequency_), octaves(octaves_), top(top_), bottom(bottom_),
        depth(depth_), texture(texture_) {}

  double ridge(double x) const {
    double n = fbm(x * frequency, seed * 3.7, 0.5, octaves, seed);
    if (jagged) n = 1.2 - 2.2 * std::fabs(fbm(x * frequency, seed * 3.7, 0.5, octaves, seed));
    return baseY - amplitude * n;
  }
};

struct Light {
  double x, y;      // the sun (or moon) on the picture
  Colour colour;    // colour of the light on lit edges
  double rim = 0.35;
};

void paintSky(Painting& p, const Colour& top, const Colour& middle, const Colour& horizon, double horizonY) {
  for (int y = 0; y < kHeight; ++y) {
    const double t = clamp01(y / horizonY);
    const Colour c = t < 0.55 ? mix(top, middle, smoothstep(0, 0.55, t)) : mix(middle, horizon, smoothstep(0.55, 1, t));
    for (int x = 0; x < kWidth; ++x) p.at(x, y) = c;
  }
}

void paintGlow(Painting& p, const Light& light, double radius, double strength) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(x - light.x, (y - light.y) * 1.3) / radius;
      const double g = 1.6 * (strength * std::exp(-d * d * 1.5) + strength * 0.25 * std::exp(-d * 1.4));
      // Screen blend: bright skies approach white gently instead of flattening into it.
      Colour& c = p.at(x, y);
      c.r = 1 - (1 - c.r) * (1 - clamp01(light.colour.r * g));
      c.g = 1 - (1 - c.g) * (1 - clamp01(light.colour.g * g));
      c.b = 1 - (1 - c.b) * (1 - clamp01(light.colour.b * g));
    }
}

// A sun or moon. `edge` softens the rim (a hazy sun), `opacity` lets a veil of cloud dim it.
void paintDisc(Painting& p, double cx, double cy, double radius, const Colour& colour, bool craters, int seed,
               double edge = 1.0, double opacity = 1.0) {
  for (int y = static_cast<int>(cy - radius - edge - 2); y <= cy + radius + edge + 2; ++y)
    for (int x = static_cast<int>(cx - radius - edge - 2); x <= cx + radius + edge + 2; ++x) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const double d = std::hypot(x - cx, y - cy);
      const double cover = clamp01((radius - d) / edge + 0.5) * opacity;
      if (cover <= 0) continue;
      Colour c = colour;
      if (craters) {
        const double n = fbm(x * 0.08, y * 0.08, seed, 4, seed);
        c = scaled(c, 0.9 + 0.12 * n - 0.08 * smoothstep(0.3, 0.9, d / radius));
      }
      p.over(x, y, c, cover);
    }
}

// The ring high thin ice draws around a bright sun.
void paintHalo(Painting& p, const Light& light, double radius, double strength) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(x - light.x, y - light.y);
      const double ring = std::exp(-std::pow((d - radius) / (radius * 0.08), 2)) * strength;
      if (ring > 0.002) p.over(x, y, mix(light.colour, rgb(255, 255, 255), 0.5), ring);
    }
}

// Soft layered clouds: density from noise, lit from the side facing the light.
void paintClouds(Painting& p, double cover, double topY, double bottomY, const Colour& lit, const Colour& shade,
                 const Light& light, double stretch, int seed, double opacity = 1.0) {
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
      const double len = std::max(1.0, std::hypot(dx, dy));
      const double towards = density(x + dx / len * 9, y + dy / len * 9);
      const double lightness = clamp01(0.6 + (d - towards) * 2.2 - smoothstep(0.2, 1, d) * 0.25);
      Colour c = mix(shade, lit, lightness);
      p.over(x, y, c, d * opacity);
    }
}

void paintStars(Painting& p, int count, double bottomY, int seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = random.below(kWidth);
    const int y = static_cast<int>(random.uniform() * random.uniform() * bottomY);
    const double b = random.range(0.25, 1.0) * (1 - y / bottomY * 0.7);
    const Colour star = mix(rgb(255, 240, 220), rgb(200, 220, 255), random.uniform());
    p.over(x, y, star, b);
    if (b > 0.8) {  // the brightest get a small cross of light
      p.over(x + 1, y, star, b * 0.35);
      p.over(x - 1, y, star, b * 0.35);
      p.over(x, y + 1, star, b * 0.35);
      p.over(x, y - 1, star, b * 0.35);
    }
  }
}

void paintHills(Painting& p, const Hills& hills, const Light& light, const Colour& haze, double hazeAmount) {
  std::vector<double> ridge(kWidth + 2);
  for (int x = 0; x <= kWidth + 1; ++x) ridge[x] = hills.ridge(x);
  for (int x = 0; x < kWidth; ++x) {
    const double r = ridge[x];
    // Slopes that face the light catch it; the others fall into shade (slope taken over a brush-wide span).
    const int a = std::max(0, x - 10), b = std::min(kWidth + 1, x + 10);
    const double slope = (ridge[b] - ridge[a]) / (b - a);
    // Which way the light comes from, eased across the columns under it so no seam shows there.
    const double toward = std::clamp((light.x - x) / 150.0, -1.0, 1.0);
    const double ridgeFacing = clamp01(0.5 + slope * toward * 1.5);
    for (int y = std::max(0, static_cast<int>(r) - 1); y < kHeight; ++y) {
      const double cover = clamp01(y - r + 0.5);
      if (cover <= 0) continue;
      const double below = y - r;
      double facing = mix({ridgeFacing, 0, 0, 1}, {0.5, 0, 0, 1}, smoothstep(0, 90, below)).r;
      if (hills.jagged) {
        // Rock faces: a ridged height field lit from the light's side.
        // Faces slant down and away from the crest, like the strata of real peaks.
        const double slant = 0.6 * below;
        const auto height = [&](double hx) {
          return std::fabs(fbm((hx + slant) * 0.007, y * 0.012, 1.7, 3, hills.seed + 6));
        };
        const double grad = (height(x + 3) - height(x - 3)) * toward;
        facing = clamp01(facing + grad * 6.0);
      }
      Colour c = mix(hills.top, hills.bottom, smoothstep(0, hills.depth, below));
      if (hills.patchwork > 0 && !hills.patches.empty()) {
        const double wx = x + 60 * fbm(x * 0.004, y * 0.01, 3.3, 2, hills.seed + 5);
        const double wy = below * 2.4 + 40 * fbm(x * 0.006, y * 0.006, 1.1, 2, hills.seed + 9);
        const int cell = static_cast<int>(std::floor(wx / 150 + wy / 260)) * 7 + static_cast<int>(std::floor(wy / 70));
        Random pick(static_cast<std::uint64_t>(cell * 2654435761u) + hills.seed);
        const Colour patch = hills.patches[pick.below(static_cast<int>(hills.patches.size()))];
        c = mix(c, patch, hills.patchwork * smoothstep(2, 14, below));
        if (hills.rows > 0) {
          const double stripe = std::sin((x + below * (pick.uniform() * 3 - 1.5)) * hills.rows * 6.283);
          c = scaled(c, 1 + 0.06 * stripe * smoothstep(4, 30, below));
        }
      }
      if (hills.snowLine > 0 && y < hills.snowLine) {
        const double n = fbm(x * 0.05, y * 0.09, 2.2, 3, hills.seed + 1);
        const double snow = smoothstep(hills.snowLine - 10, hills.snowLine - 60, y - n * 35) * smoothstep(-0.2, 0.3, n + 0.4);
        c = mix(c, mix(rgb(190, 200, 220), rgb(255, 250, 245), facing), snow);
      }
      const double mottle = fbm(x * 0.018, y * 0.05, hills.seed, 4, hills.seed + 2) * 0.7 +
                            fbm(x * 0.11, y * 0.22, hills.seed, 2, hills.seed + 4) * 0.3;
      c = scaled(c, 1 + hills.texture * mottle);
      c = scaled(c, 0.82 + 0.3 * facing);
      const double rim = light.rim * std::exp(-below / 5.0) * facing;
      c = mix(c, light.colour, clamp01(rim));
      c = mix(c, haze, hazeAmount);
      p.over(x, y, c, cover);
    }
  }
}

// Water from row top down: a rippled, darkened mirror of what lies above the shore line.
void paintWater(Painting& p, double top, double bottom, const Colour& tint, double tintAmount, int seed) {
  std::vector<Colour> above(kWidth * static_cast<int>(top + 1));
  for (int y = 0; y <= static_cast<int>(top); ++y)
    for (int x = 0; x < kWidth; ++x) above[y * kWidth + x] = p.at(x, y);
  for (int y = static_cast<int>(top); y < bottom && y < kHeight; ++y) {
    const double depth = (y - top) / (bottom - top);
    for (int x = 0; x < kWidth; ++x) {
      const double ripple = fbm(x * 0.01, y * 0.25, 0.7, 3, seed) * (2 + depth * 10);
      const int sx = std::clamp(static_cast<int>(x + ripple), 0, kWidth - 1);
      const int sy = std::clamp(static_cast<int>(2 * top - y - ripple * 0.5), 0, static_cast<int>(top));
      Colour c = above[sy * kWidth + sx];
      c = mix(c, tint, tintAmount + depth * 0.25);
      const double sparkle = fbm(x * 0.06, y * 0.9, 3.1, 2, seed + 3);
      c = scaled(c, 0.92 + 0.12 * sparkle);
      p.at(x, y) = c;
    }
  }
}

void paintGrade(Painting& p, const Colour& tint, double tintAmount, double vignette, int seed) {
  const Colour filter = mix({1, 1, 1, 1}, tint, tintAmount);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Colour original = p.at(x, y);
      Colour c{original.r * filter.r, original.g * filter.g, original.b * filter.b, 1};
      const double dx = (x - kWidth / 2.0) / kWidth, dy = (y - kHeight / 2.0) / kHeight;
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

// ---- Things drawn with cairo over the painted ground ----

// The shape of a broad-leaved tree, as fractions of its height.
struct TreeForm {
  double spread;       // how far the clumps reach sideways from the trunk
  double depth;        // and up and down
  double crownAt;      // height of the crown's centre
  double clumpMin, clumpMax;
  int clumps;
  double trunkTop;     // where the trunk disappears into the crown
  double lean = 0;     // crown blown to one side
  bool paleBark = false;
};
const TreeForm kRoundTree{0.18, 0.16, 0.62, 0.16, 0.24, 7, 0.5};
const TreeForm kOak{0.34, 0.11, 0.6, 0.14, 0.2, 11, 0.55};
const TreeForm kPoplar{0.05, 0.3, 0.58, 0.08, 0.12, 9, 0.35};
const TreeForm kBirch{0.15, 0.22, 0.6, 0.07, 0.12, 16, 0.72, 0.03, true};
const TreeForm kUmbrella{0.38, 0.04, 0.8, 0.11, 0.16, 9, 0.76};
const TreeForm kWindswept{0.22, 0.1, 0.6, 0.13, 0.19, 9, 0.5, 0.2};

void drawTree(cairo_t* cr, double x, double baseY, double height, const Colour& leaf, const Light& light, int seed,
              const TreeForm& form = kRoundTree) {
  Random random(seed);
  const double side = light.x > x ? 1 : -1;
  // Shadow on the ground, thrown away from the light.
  cairo_save(cr);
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
  cairo_line_to(cr, topX - height * 0.025 * thick, baseY - height * form.trunkTop);
  cairo_line_to(cr, topX + height * 0.025 * thick, baseY - height * form.trunkTop);
  cairo_line_to(cr, x + height * 0.05 * thick, baseY);
  cairo_close_path(cr);
  cairo_fill(cr);
  if (form.paleBark) {  // the birch's dark scars
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
    for (int k = 0; k < 6; ++k) {
      const double t = random.range(0.05, form.trunkTop * 0.9);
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
    const double cx = x + form.lean * height + std::cos(a) * height * form.spread;
    const double cy = baseY - height * form.crownAt + std::sin(a) * height * form.depth -
                      (i == clumps - 1 ? height * 0.12 * (form.depth / 0.16) : 0);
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
    for (int k = 1; k < 6; ++k) cairo_line_to(cr, x + w - k * w / 3, bottom - random.range(0, height * 0.04));
    cairo_line_to(cr, x - w, bottom + random.range(-2, 2));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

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
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  const bool right = light.x > x;
  cairo_pattern_add_color_stop_rgb(g, 0, right ? 0.45 : 0.8, right ? 0.46 : 0.78, right ? 0.48 : 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, right ? 0.8 : 0.42, right ? 0.78 : 0.44, right ? 0.72 : 0.46);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, baseY - h, w, h);
  cairo_fill(cr);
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

void drawFlowers(cairo_t* cr, double top, double bottom, int count, const std::vector<Colour>& colours, int seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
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

void drawGrassBlades(cairo_t* cr, double top, int count, const Colour& base, const Light& light, int seed) {
  Random random(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double y = top + (kHeight - top) * random.uniform();
    const double x = random.range(-5, kWidth + 5);
    const double near = (y - top) / (kHeight - top);
    const double len = 3 + near * 16 * random.range(0.6, 1.2);
    const double lean = random.range(-0.5, 0.5) * len;
    const Colour c = mix(scaled(base, random.range(0.6, 1.1)), light.colour, random.uniform() * 0.25);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.85);
    cairo_set_line_width(cr, 0.7 + near * 1.3);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - len * 0.5, x + lean * 0.5, y - len * 0.8, x + lean, y - len);
    cairo_stroke(cr);
  }
}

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

Hills farmFields(int seed, double baseY, double light) {
  Hills fields{baseY, 22, 0.0022, 3, rgb(150, 170, 70), rgb(95, 125, 40), 200, 0.15};
  fields.seed = seed;
  fields.patchwork = 0.85;
  fields.rows = 0.09;
  fields.patches = {scaled(rgb(214, 180, 80), light), scaled(rgb(120, 160, 60), light), scaled(rgb(170, 190, 80), light),
                    scaled(rgb(150, 110, 60), light), scaled(rgb(200, 160, 70), light), scaled(rgb(95, 140, 55), light)};
  return fields;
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

void paintLake(Canvas& canvas) {
  Painting p;
  const Light sun{250, 110, rgb(255, 240, 205), 0.35};
  paintSky(p, rgb(64, 120, 190), rgb(140, 186, 226), rgb(226, 236, 238), 340);
  // A warm, crisp sun, mirrored in the lake below.
  paintGlow(p, sun, 160, 0.3);
  paintDisc(p, sun.x, sun.y, 20, rgb(255, 246, 200), false, 0);
  paintClouds(p, 0.12, 30, 280, rgb(255, 255, 252), rgb(160, 176, 200), sun, 1.4, 29);
  const Colour haze = rgb(196, 214, 228);
  Hills far{300, 55, 0.0035, 5, rgb(100, 130, 150), rgb(85, 115, 125), 80, 0.1};
  far.jagged = true;
  far.seed = 21;
  paintHills(p, far, sun, haze, 0.4);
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
  paintWater(p, 348, 600, rgb(40, 90, 120), 0.3, 5);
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
  const Light sun{520, 70, rgb(255, 246, 226), 0.4};
  paintSky(p, rgb(40, 90, 170), rgb(110, 160, 215), rgb(215, 228, 238), 330);
  // Thin mountain air: a small white-hot sun inside an ice halo.
  paintGlow(p, sun, 120, 0.3);
  paintHalo(p, sun, 62, 0.16);
  paintDisc(p, sun.x, sun.y, 15, rgb(255, 255, 255), false, 0);
  paintClouds(p, 0.2, 0, 220, rgb(255, 255, 255), rgb(170, 180, 205), sun, 2.0, 37, 0.85);
  const Colour haze = rgb(190, 208, 228);
  Hills peaks{250, 110, 0.0028, 6, rgb(124, 136, 160), rgb(84, 100, 126), 110, 0.18};
  peaks.jagged = true;
  peaks.snowLine = 250;
  peaks.seed = 31;
  paintHills(p, peaks, sun, haze, 0.3);
  Hills ridge{345, 45, 0.005, 5, rgb(60, 92, 84), rgb(44, 72, 58), 120, 0.18};
  ridge.seed = 33;
  paintHills(p, ridge, sun, haze, 0.22);
  Hills forest{420, 30, 0.004, 4, rgb(50, 90, 60), rgb(35, 70, 45), 100, 0.25};
  forest.seed = 35;
  paintHills(p, forest, sun, haze, 0.05);
  Hills meadow{490, 20, 0.003, 3, rgb(120, 160, 70), rgb(70, 110, 40), 120, 0.18};
  meadow.seed = 36;
  p.toCanvas(canvas);
  {
    cairo_t* cr = canvas.cr();
    Random r(81);
    for (int i = 0; i < 110; ++i) {
      const double x = r.range(-10, kWidth + 10);
      const double depth = r.uniform();
      drawPine(cr, x, forest.ridge(x) + 4 + depth * 40, 18 + depth * 26, mix(rgb(40, 75, 55), rgb(30, 62, 40), depth), sun,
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
  paintGrade(p, rgb(238, 246, 255), 0.08, 0.35, 4);
  p.toCanvas(canvas);
}

void paintDusk(Canvas& canvas) {
  Painting p;
  const Light sun{400, 372, rgb(255, 150, 80), 0.55};
  paintSky(p, rgb(40, 36, 92), rgb(170, 80, 120), rgb(255, 170, 90), 380);
  paintGlow(p, sun, 260, 0.6);
  paintDisc(p, sun.x, sun.y, 40, rgb(255, 220, 150), false, 0);
  paintClouds(p, 0.18, 60, 330, rgb(255, 160, 110), rgb(90, 50, 100), sun, 2.4, 43);
  const Colour haze = rgb(220, 120, 110);
  Hills far{370, 30, 0.004, 4, rgb(140, 80, 110), rgb(120, 70, 100), 100, 0.06};
  far.seed = 41;
  paintHills(p, far, sun, haze, 0.4);
  Hills mid{420, 40, 0.0035, 4, rgb(90, 50, 85), rgb(70, 40, 70), 120, 0.1};
  mid.seed = 43;
  paintHills(p, mid, sun, haze, 0.12);
  Hills near{490, 26, 0.003, 3, rgb(50, 32, 55), rgb(30, 20, 36), 100, 0.12};
  near.seed = 45;
  paintHills(p, near, sun, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  Random r(91);
  for (int i = 0; i < 6; ++i) {
    const double x = r.range(0, kWidth);
    drawTree(cr, x, mid.ridge(x) + 5, r.range(26, 40), rgb(60, 36, 62), sun, 500 + i);
  }
  drawTree(cr, 90, near.ridge(90) + 18, 150, rgb(44, 28, 48), sun, 13, kUmbrella);
  drawTree(cr, 690, near.ridge(690) + 14, 110, rgb(48, 30, 52), sun, 14);
  drawGrassBlades(cr, 500, 900, rgb(70, 42, 66), sun, 93);
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 210, 190), 0.12, 0.45, 5);
  p.toCanvas(canvas);
}

void paintNight(Canvas& canvas) {
  Painting p;
  const Light moon{600, 110, rgb(190, 210, 255), 0.28};
  paintSky(p, rgb(6, 10, 30), rgb(18, 32, 70), rgb(44, 62, 105), 420);
  paintStars(p, 700, 380, 7);
  paintGlow(p, moon, 120, 0.25);
  paintDisc(p, moon.x, moon.y, 30, rgb(252, 250, 238), true, 9);
  paintClouds(p, 0.3, 60, 300, rgb(110, 125, 170), rgb(20, 28, 55), moon, 2.6, 53, 0.8);
  const Colour haze = rgb(40, 55, 95);
  Hills far{360, 40, 0.004, 4, rgb(34, 46, 84), rgb(28, 38, 70), 100, 0.08};
  far.seed = 51;
  paintHills(p, far, moon, haze, 0.35);
  Hills mid{410, 30, 0.003, 4, rgb(24, 38, 60), rgb(18, 30, 48), 120, 0.12};
  mid.seed = 53;
  paintHills(p, mid, moon, haze, 0.12);
  Hills near{480, 22, 0.003, 3, rgb(16, 30, 40), rgb(10, 18, 26), 120, 0.14};
  near.seed = 55;
  paintHills(p, near, moon, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  drawBarn(cr, 170, mid.ridge(220) + 16, 80, moon, true);
  // A warm glow around the lit window.
  cairo_pattern_t* glow = cairo_pattern_create_radial(210, mid.ridge(220) - 50, 2, 210, mid.ridge(220) - 50, 40);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.75, 0.35, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.75, 0.35, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  Random r(101);
  for (int i = 0; i < 8; ++i) {
    const double x = r.range(0, kWidth);
    if (std::fabs(x - 210) < 80) continue;
    drawPine(cr, x, mid.ridge(x) + 5, r.range(22, 40), rgb(16, 30, 40), moon, 600 + i);
  }
  drawTree(cr, 700, near.ridge(700) + 16, 160, rgb(18, 34, 42), moon, 15, kPoplar);
  drawGrassBlades(cr, 500, 700, rgb(22, 40, 48), moon, 103);
  // Fireflies.
  for (int i = 0; i < 40; ++i) {
    const double x = r.range(0, kWidth), y = r.range(420, 560);
    cairo_pattern_t* f = cairo_pattern_create_radial(x, y, 0, x, y, 5);
    cairo_pattern_add_color_stop_rgba(f, 0, 1, 1, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(f, 1, 0.8, 1, 0.3, 0);
    cairo_set_source(cr, f);
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(200, 215, 255), 0.1, 0.5, 6);
  p.toCanvas(canvas);
}

void paintStormScene(Canvas& canvas) {
  Painting p;
  const Light gleam{620, 330, rgb(230, 235, 210), 0.25};
  paintSky(p, rgb(38, 42, 50), rgb(72, 80, 86), rgb(140, 146, 138), 400);
  paintGlow(p, gleam, 140, 0.18);
  paintClouds(p, -0.35, 0, 360, rgb(130, 136, 140), rgb(28, 30, 38), gleam, 1.6, 61);
  paintClouds(p, 0.1, 0, 200, rgb(80, 84, 92), rgb(16, 18, 24), gleam, 2.2, 63, 0.9);
  const Colour haze = rgb(110, 118, 118);
  Hills far{380, 35, 0.004, 4, rgb(70, 82, 84), rgb(60, 70, 72), 100, 0.08};
  far.seed = 61;
  paintHills(p, far, gleam, haze, 0.45);
  Hills mid = farmFields(63, 420, 0.62);
  paintHills(p, mid, gleam, haze, 0.2);
  Hills near{490, 20, 0.003, 3, rgb(58, 80, 44), rgb(34, 50, 28), 120, 0.18};
  near.seed = 65;
  paintHills(p, near, gleam, haze, 0.0);
  p.toCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Curtains of rain hanging from the clouds over the far hills.
  Random r(111);
  for (int i = 0; i < 5; ++i) {
    const double x = r.range(0, kWidth), w = r.range(60, 160);
    cairo_pattern_t* curtain = cairo_pattern_create_linear(0, 200, 0, 420);
    cairo_pattern_add_color_stop_rgba(curtain, 0, 0.3, 0.32, 0.36, 0.35);
    cairo_pattern_add_color_stop_rgba(curtain, 1, 0.3, 0.32, 0.36, 0);
    cairo_set_source(cr, curtain);
    cairo_move_to(cr, x, 200);
    cairo_line_to(cr, x + w, 200);
    cairo_line_to(cr, x + w - 40, 420);
    cairo_line_to(cr, x - 40, 420);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(curtain);
  }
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
  const Light sun{220, 140, rgb(255, 214, 150), 0.45};
  paintSky(p, rgb(80, 120, 180), rgb(170, 180, 200), rgb(250, 220, 170), 380);
  // An autumn sun through haze: large, soft and amber.
  paintGlow(p, sun, 220, 0.45);
  paintDisc(p, sun.x, sun.y, 34, rgb(255, 222, 160), false, 0, 6.0, 0.85);
  paintClouds(p, 0.15, 30, 300, rgb(255, 240, 220), rgb(196, 176, 176), sun, 1.6, 121);
  const Colour haze = rgb(230, 200, 170);
  Hills far{340, 35, 0.004, 4, rgb(150, 120, 100), rgb(130, 105, 90), 100, 0.08};
  far.seed = 121;
  paintHills(p, far, sun, haze, 0.45);
  Hills mid = farmFields(123, 395, 1.0);
  mid.patches = {rgb(210, 170, 80), rgb(180, 120, 60), rgb(150, 140, 70), rgb(200, 150, 70), rgb(120, 90, 50)};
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
  drawFence(cr, -10, kWidth + 10, [&](double x) { return near.ridge(x) + 30 - x * 0.02; }, 30, rgb(140, 100, 64));
  p.fromCanvas(canvas);
  paintGrade(p, rgb(255, 226, 190), 0.14, 0.4, 8);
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
  // Falling flakes.
  Random r(152);
  for (int i = 0; i < 300; ++i) {
    const double x = r.range(0, kWidth), y = r.range(0, kHeight), size = r.range(0.6, 2.2);
    cairo_arc(cr, x, y, size, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, r.range(0.4, 0.9));
    cairo_fill(cr);
  }
  p.fromCanvas(canvas);
  paintGrade(p, rgb(236, 242, 255), 0.1, 0.35, 9);
  p.toCanvas(canvas);
}

}  // namespace

void paintScenery(Gallery& gallery) {
  paintFarmScene(gallery.add("farm1.jpg", kWidth, kHeight), true);
  paintMeadow(gallery.add("meadow.jpg", kWidth, kHeight));
  paintFarmScene(gallery.add("farm.jpg", kWidth, kHeight), false);
  paintLake(gallery.add("lake.jpg", kWidth, kHeight));
  paintMountains(gallery.add("mountains.jpg", kWidth, kHeight));
  paintDusk(gallery.add("dusk.jpg", kWidth, kHeight));
  paintNight(gallery.add("night.jpg", kWidth, kHeight));
  paintStormScene(gallery.add("storm.jpg", kWidth, kHeight));
  paintAutumn(gallery.add("autumn.jpg", kWidth, kHeight));
  paintWinter(gallery.add("winter.jpg", kWidth, kHeight));
}

}  // namespace pictures

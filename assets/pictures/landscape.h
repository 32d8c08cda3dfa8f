// The landscape painter's kit: an opaque painting in memory, sky, light, clouds, hills and water painted pixel by
// pixel, and the trees, buildings and grass drawn over them with cairo. Every stage background is made from it.
#pragma once

#include "canvas.h"

#include <functional>
#include <vector>

namespace pictures::landscape {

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

// What a jagged range is made of: each reads differently on its faces.
enum class Rock {
  ridged,     // weathered crests scored by gullies along the fall line
  granite,    // broad smooth faces, fine grain, snow lying in the gullies
  ice,        // smooth bluish planes split by crisp cracks, with glints where the planes turn to the light
  basalt,     // dark blocky columns standing side by side, broken by joints
  sandstone,  // thick beds, each its own warm shade, with a shadow under every ledge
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
  Rock rock = Rock::ridged;  // the faces' texture when jagged
  double snowLine = -1;      // rows above this get snow (mountains)
  double patchwork = 0;      // strength of field patches (farmland)
  std::vector<Colour> patches;
  double rows = 0;           // crop rows, stripes per pixel
  double fieldWidth = 150;   // a field's width across the slope, in columns
  double fieldDepth = 70;    // and its depth down it, in rows (before perspective)
  double fieldSkew = 260;    // how far the boundaries run across the slope: rows of depth per field of width
  double strataTilt = 0;     // the dip of sandstone's beds, rows per column
  int seed = 0;

  Hills(double baseY_, double amplitude_, double frequency_, int octaves_, Colour top_, Colour bottom_, double depth_,
        double texture_)
      : baseY(baseY_), amplitude(amplitude_), frequency(frequency_), octaves(octaves_), top(top_), bottom(bottom_),
        depth(depth_), texture(texture_) {}

  // Rows the ridge is lowered by at column x beyond its noise: a valley, a headland (nothing when empty).
  std::function<double(double)> shape;

  double ridge(double x) const;
};

struct Light {
  double x, y;      // the sun (or moon) on the picture
  Colour colour;    // colour of the light on lit edges
  double rim = 0.35;
};

// One pixel of a jagged range's face before its mottling, light and haze: how much it faces the light and its
// own colour. `below` is the rows under the crest, `toward` the light's side (-1 left .. 1 right).
struct RockFace {
  double facing;
  Colour colour;
  double mottle = 1;  // share of the painted mottling the texture keeps (smooth ice keeps none)
};
RockFace shadeRock(const Hills& hills, int x, int y, double below, double toward, double facing, const Colour& c);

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
inline const TreeForm kRoundTree{0.18, 0.16, 0.62, 0.16, 0.24, 7, 0.5};
inline const TreeForm kOak{0.34, 0.11, 0.6, 0.14, 0.2, 11, 0.55};
inline const TreeForm kPoplar{0.05, 0.3, 0.58, 0.08, 0.12, 9, 0.35};
inline const TreeForm kBirch{0.15, 0.22, 0.6, 0.07, 0.12, 16, 0.72, 0.03, true};
inline const TreeForm kUmbrella{0.38, 0.04, 0.8, 0.11, 0.16, 9, 0.76};
inline const TreeForm kWindswept{0.22, 0.1, 0.6, 0.13, 0.19, 9, 0.5, 0.2};

void paintSky(Painting& p, const Colour& top, const Colour& middle, const Colour& horizon, double horizonY);

void paintGlow(Painting& p, const Light& light, double radius, double strength);

// A sun or moon. `edge` softens the rim (a hazy sun), `opacity` lets a veil of cloud dim it.
void paintDisc(Painting& p, double cx, double cy, double radius, const Colour& colour, bool craters, int seed,
               double edge = 1.0, double opacity = 1.0);

// Soft layered clouds: density from noise, lit from the side facing the light.
void paintClouds(Painting& p, double cover, double topY, double bottomY, const Colour& lit, const Colour& shade,
                 const Light& light, double stretch, int seed, double opacity = 1.0);

// A sky shut under one deck of cloud, as rain and storms want it: no sun, the light diffuse from above, the
// deck's underside `shade` and its lit folds `lit`.
void paintOvercast(Painting& p, const Colour& top, const Colour& middle, const Colour& horizon, double horizonY,
                   const Colour& lit, const Colour& shade, int seed);

// The dark underside of a storm cloud hanging over the top rows, ragged along its lower edge, which lies about
// `depth` rows down. Below it the sky stays as painted: where the enemies fly a storm's light is pale, so the
// dark birds and jets show against it.
void paintCloudBase(Painting& p, const Colour& dark, const Colour& lit, double depth, int seed);

void paintHills(Painting& p, const Hills& hills, const Light& light, const Colour& haze, double hazeAmount);

// Water from row top down: a rippled, darkened mirror of what lies above the shore line.
void paintWater(Painting& p, double top, double bottom, const Colour& tint, double tintAmount, int seed);

void paintGrade(Painting& p, const Colour& tint, double tintAmount, double vignette, int seed);

void drawTree(cairo_t* cr, double x, double baseY, double height, const Colour& leaf, const Light& light, int seed,
              const TreeForm& form = kRoundTree);

void drawPine(cairo_t* cr, double x, double baseY, double height, const Colour& needle, const Light& light, int seed);

void drawBarn(cairo_t* cr, double x, double baseY, double size, const Light& light, bool lit);

void drawSilo(cairo_t* cr, double x, double baseY, double w, double h, const Light& light);

void drawFence(cairo_t* cr, double x0, double x1, const std::function<double(double)>& ground, double postHeight,
               const Colour& wood);

// A dry-stone wall of three courses along the ground line.
void drawStoneWall(cairo_t* cr, double x0, double x1, const std::function<double(double)>& ground, double height,
                   const Colour& stone, int seed);

void drawFlowers(cairo_t* cr, double top, double bottom, int count, const std::vector<Colour>& colours, int seed);

// Grey veils of rain hanging from the cloud base between rows `top` and `bottom`, slanting with the wind.
void drawRainCurtains(cairo_t* cr, int count, double top, double bottom, const Colour& colour, double alpha, int seed);

void drawGrassBlades(cairo_t* cr, double top, int count, const Colour& base, const Light& light, int seed);

// Farmland: rolling fields in a patchwork of crops, `light` scaling their colours.
Hills farmFields(int seed, double baseY, double light);

}  // namespace pictures::landscape

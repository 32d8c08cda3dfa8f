// Drawing surfaces, colours, deterministic randomness and noise shared by every picture the generator paints.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// A colour with straight (not premultiplied) components in 0..1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

Colour rgb(int r, int g, int b, double a = 1.0);
Colour mix(const Colour& from, const Colour& to, double t);
Colour scaled(const Colour& c, double factor);  // brightness, alpha kept
double clamp01(double v);
double smoothstep(double edge0, double edge1, double v);

// One ARGB cairo surface with its context; owns both. Pixels start fully transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // Direct pixel access; call flush() before and markDirty() after touching pixels while cairo also draws.
  void flush();
  void markDirty();
  Colour get(int x, int y) const;
  void set(int x, int y, const Colour& c);
  void blend(int x, int y, const Colour& c);  // source-over with c.a

  void fill(const Colour& c);
  void setSource(const Colour& c);
  // Pastes another canvas with its top-left corner at (x, y), scaled by factor (smooth filtering).
  void paste(const Canvas& other, double x, double y, double factor = 1.0, double alpha = 1.0);

  // Straight-alpha RGBA bytes, rows top to bottom, as image files want them.
  std::vector<std::uint8_t> rgba() const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Small deterministic generator: the same seed gives the same pictures on every machine and compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  std::uint64_t next();
  double uniform();                       // [0, 1)
  double range(double lo, double hi);     // [lo, hi)
  int below(int n);                       // 0 .. n-1

 private:
  std::uint64_t state_;
};

// Perlin fractal noise in about -1..1; seed picks one of 256 independent fields.
double fbm(double x, double y, double z, int octaves, int seed);
// The same noise repeating every `period` units along x (for pictures that scroll and wrap).
double fbmWrapX(double x, double y, double z, int octaves, int seed, int period);

// Rounded rectangle path on the current cairo context.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

}  // namespace pictures

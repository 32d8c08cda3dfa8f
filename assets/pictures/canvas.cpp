// Drawing surfaces, colours, deterministic randomness and noise shared by every picture the generator paints.
#include "canvas.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pictures {

Colour rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

Colour mix(const Colour& from, const Colour& to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour scaled(const Colour& c, double factor) {
  return {clamp01(c.r * factor), clamp01(c.g * factor), clamp01(c.b * factor), c.a};
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double smoothstep(double edge0, double edge1, double v) {
  const double t = clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a canvas");
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::flush() { cairo_surface_flush(surface_); }
void Canvas::markDirty() { cairo_surface_mark_dirty(surface_); }

namespace {
inline std::uint32_t* row(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}
inline int byteOf(double v) { return static_cast<int>(std::lround(clamp01(v) * 255.0)); }
}  // namespace

Colour Canvas::get(int x, int y) const {
  const std::uint32_t p = row(surface_, y)[x];
  const double a = (p >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

void Canvas::set(int x, int y, const Colour& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const double a = clamp01(c.a);
  const std::uint32_t ab = static_cast<std::uint32_t>(byteOf(a));
  const auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * a * 255.0)); };
  row(surface_, y)[x] = (ab << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

void Canvas::blend(int x, int y, const Colour& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Colour d = get(x, y);
  const double sa = clamp01(c.a);
  const double oa = sa + d.a * (1 - sa);
  if (oa <= 0) {
    set(x, y, {0, 0, 0, 0});
    return;
  }
  const auto ch = [&](double s, double t) { return (s * sa + t * d.a * (1 - sa)) / oa; };
  set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), oa});
}

void Canvas::fill(const Colour& c) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  setSource(c);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::setSource(const Colour& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::paste(const Canvas& other, double x, double y, double factor, double alpha) {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, factor, factor);
  cairo_set_source_surface(cr_, other.surface_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), factor < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

std::vector<std::uint8_t> Canvas::rgba() const {
  cairo_surface_flush(surface_);
  std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* src = row(surface_, y);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = src[x];
      const std::uint32_t a = p >> 24;
      std::uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      // Undo cairo's premultiplication, rounding to nearest so opaque pixels come out exact.
      const auto un = [a](std::uint32_t v) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
      };
      o[0] = un((p >> 16) & 255);
      o[1] = un((p >> 8) & 255);
      o[2] = un(p & 255);
      o[3] = static_cast<std::uint8_t>(a);
    }
  }
  return out;
}

std::uint64_t Random::next() {
  // splitmix64: tiny, fast, and the same everywhere.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Random::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
int Random::below(int n) { return static_cast<int>(uniform() * n); }

double fbm(double x, double y, double z, int octaves, int seed) {
  double sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * stb_perlin_noise3_seed(static_cast<float>(x * frequency), static_cast<float>(y * frequency),
                                              static_cast<float>(z * frequency + o * 7.31), 0, 0, 0, seed + o);
    total += amplitude;
    amplitude *= 0.5;
    frequency *= 2;
  }
  return sum / total * 1.6;
}

double fbmWrapX(double x, double y, double z, int octaves, int seed, int period) {
  double sum = 0, amplitude = 1, total = 0;
  int frequency = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * stb_perlin_noise3_wrap_nonpow2(static_cast<float>(x * frequency),
                                                      static_cast<float>(y * frequency),
                                                      static_cast<float>(z * frequency + o * 7.31),
                                                      period * frequency, 0, 0, static_cast<unsigned char>(seed + o));
    total += amplitude;
    amplitude *= 0.5;
    frequency *= 2;
  }
  return sum / total * 1.6;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double r = std::min(radius, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace pictures

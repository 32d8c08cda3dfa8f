// Drawing onto the current destination: image copies, textured triangles, boxes, lines, circles and arcs.
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/draw_kernels.h"
#include "platform/errors.h"
#include "platform/image_table.h"
#include "platform/present.h"
#include "platform/rounding.h"
#include "platform/timers.h"

namespace platform {
namespace {

detail::Surface surfaceOf(detail::Image& image) { return {image.pixels.get(), image.width, image.height}; }
detail::ConstSurface constSurfaceOf(const detail::Image& image) { return {image.pixels.get(), image.width, image.height}; }

// The destination, ready to be drawn into; it exists while the table lives (freeing it makes the
// screen the destination).
detail::Image& destinationImage() {
  detail::Image& target = *detail::peekImage(destination());
  target.prepareToWrite();
  return target;
}

// The one path of every image copy: hardware images are placed, software images blended in.
void copy(ImageHandle handle, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1, int dx2, int dy2, const Here& where) {
  checkPoint();  // between two steps of the game: due periodic handlers run here, never inside a copy
  detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  if (image->kind == ImageKind::Hardware) {
    placeImage(handle, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, where);
    return;
  }
  detail::Image& target = destinationImage();
  detail::copyRegion(surfaceOf(target), constSurfaceOf(*image), sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2);
  target.changed();
}

// Blends one pixel of the destination if it lies inside.
void blendAt(detail::Image& target, int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
  Colour& pixel = target.row(y)[x];
  pixel = reference::blendPixel(colour, pixel);
}

// Integer floor and ceiling of a / b for b > 0.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

// One textured triangle with whole-pixel corners. A destination pixel (x, y) is inside when the point
// (x, y) lies inside or on the edges of the corner triangle (all of them: a sprite's picture drawn as
// two triangles must reach its last column and row), so an axis-aligned pair of triangles with corners
// on the first and last pixels covers every pixel from first to last; drawQuad keeps the shared edge
// to the first triangle.
class Triangle {
 public:
  Triangle(const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c) {
    const TexturedVertex* v[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      x_[k] = roundToInt(v[k]->x);
      y_[k] = roundToInt(v[k]->y);
      u_[k] = v[k]->u;
      w_[k] = v[k]->v;
    }
    area_ = edge(0, 1, x_[2], y_[2]);
    if (area_ < 0) {  // make the corners counter-clockwise in edge-function terms
      std::swap(x_[1], x_[2]);
      std::swap(y_[1], y_[2]);
      std::swap(u_[1], u_[2]);
      std::swap(w_[1], w_[2]);
      area_ = -area_;
    }
  }

  bool empty() const { return area_ == 0; }
  long long top() const { return std::min({y_[0], y_[1], y_[2]}); }
  long long bottom() const { return std::max({y_[0], y_[1], y_[2]}); }

  // The columns of row y inside the triangle, or false.
  bool span(long long y, long long& left, long long& right) const {
    left = std::min({x_[0], x_[1], x_[2]});
    right = std::max({x_[0], x_[1], x_[2]});
    for (int k = 0; k < 3; ++k) {
      // Edge from corner k to corner k+1; the inside is where A·x + B ≥ 0.
      const int j = (k + 1) % 3;
      const long long a = y_[k] - y_[j];
      const long long b = (x_[j] - x_[k]) * (y - y_[k]) + (y_[j] - y_[k]) * x_[k];
      if (a > 0) left = std::max(left, ceilDiv(-b, a));
      else if (a < 0) right = std::min(right, floorDiv(b, -a));
      else if (b < 0) return false;
    }
    return left <= right;
  }

  // Source position of destination pixel (x, y): the affine map through the three corners.
  void map(long long x, long long y, double& u, double& v) const {
    double su = 0, sv = 0;
    for (int k = 0; k < 3; ++k) {
      const int i = (k + 1) % 3, j = (k + 2) % 3;  // the edge opposite corner k
      const double weight = double(edge(i, j, x, y)) / double(area_);
      su += weight * u_[k];
      sv += weight * w_[k];
    }
    u = su;
    v = sv;
  }

  // Gathers the nearest source pixels of row y, columns left … right, into `out`.
  void sample(const detail::Image& image, long long y, long long left, long long right, Colour* out) const {
    double u0, v0, u1, v1;
    map(left, y, u0, v0);
    map(left + 1, y, u1, v1);
    const double du = u1 - u0, dv = v1 - v0;
    for (long long x = left; x <= right; ++x) {
      const double t = double(x - left);
      const int su = std::clamp(int(std::floor(u0 + du * t + 0.5)), 0, image.width - 1);
      const int sv = std::clamp(int(std::floor(v0 + dv * t + 0.5)), 0, image.height - 1);
      *out++ = image.pixels[std::size_t(sv) * std::size_t(image.width) + std::size_t(su)];
    }
  }

 private:
  long long edge(int i, int j, long long x, long long y) const {
    return (x_[j] - x_[i]) * (y - y_[i]) - (y_[j] - y_[i]) * (x - x_[i]);
  }

  long long x_[3], y_[3];
  double u_[3], w_[3];
  long long area_ = 0;
};

std::vector<Colour>& triangleRow() {
  thread_local std::vector<Colour> row;
  return row;
}

// Blends the columns left … right of row y (clipped) sampled through `triangle`.
void drawSpan(detail::Image& target, const detail::Image& image, const Triangle& triangle, long long y, long long left,
              long long right) {
  left = std::max<long long>(left, 0);
  right = std::min<long long>(right, target.width - 1);
  if (left > right) return;
  std::vector<Colour>& row = triangleRow();
  row.resize(std::size_t(right - left + 1));
  triangle.sample(image, y, left, right, row.data());
  detail::blendSpan(target.row(int(y)) + left, row.data(), int(right - left + 1));
}

// Software image for a triangle: hardware images cannot be drawn this way.
detail::Image* triangleSource(ImageHandle handle, const Here& where) {
  checkPoint();
  detail::Image* image = detail::findImage(handle, where);
  if (image && image->kind == ImageKind::Hardware) {
    raiseError(kIllegalFunctionCall, "textured triangle from a hardware image", where);
    return nullptr;
  }
  return image;
}

void drawTriangles(const Triangle& first, const Triangle* second, const detail::Image& image) {
  detail::Image& target = destinationImage();
  long long top = first.top(), bottom = first.bottom();
  if (second) {
    top = std::min(top, second->top());
    bottom = std::max(bottom, second->bottom());
  }
  top = std::max<long long>(top, 0);
  bottom = std::min<long long>(bottom, target.height - 1);
  for (long long y = top; y <= bottom; ++y) {
    long long l1 = 0, r1 = -1, l2 = 0, r2 = -1;
    const bool has1 = !first.empty() && first.span(y, l1, r1);
    if (has1) drawSpan(target, image, first, y, l1, r1);
    if (!second || second->empty() || !second->span(y, l2, r2)) continue;
    if (!has1) {
      drawSpan(target, image, *second, y, l2, r2);
      continue;
    }
    // The second triangle takes only what the first did not cover (their shared edge once).
    drawSpan(target, image, *second, y, l2, std::min(r2, l1 - 1));
    drawSpan(target, image, *second, y, std::max(l2, r1 + 1), r2);
  }
  target.changed();
}

// Points of a circle outline, each once (midpoint rule).
std::vector<std::pair<int, int>>& circlePoints(int radius) {
  thread_local std::vector<std::pair<int, int>> points;
  points.clear();
  if (radius <= 0) {
    points.emplace_back(0, 0);
    return points;
  }
  int x = radius, y = 0, error = 1 - radius;
  while (x >= y) {
    const std::pair<int, int> octant[8] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    points.insert(points.end(), std::begin(octant), std::end(octant));
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// A filled rectangle without a check point (the pieces of one operation).
void fillRectangle(int x1, int y1, int x2, int y2, Colour colour) {
  detail::Image& target = destinationImage();
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), target.width - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), target.height - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) detail::blendColourSpan(target.row(y) + left, colour, right - left + 1);
  target.changed();
}

}  // namespace

// ---- Image copies ----------------------------------------------------------------------------------

void drawImage(ImageHandle image, int x, int y, Here where) {
  const detail::Image* source = detail::findImage(image, where);
  if (!source) return;
  copy(image, 0, 0, source->width - 1, source->height - 1, x, y, x + source->width - 1, y + source->height - 1, where);
}

void drawImageScaled(ImageHandle image, int x1, int y1, int x2, int y2, Here where) {
  const detail::Image* source = detail::findImage(image, where);
  if (!source) return;
  copy(image, 0, 0, source->width - 1, source->height - 1, x1, y1, x2, y2, where);
}

void drawImageFull(ImageHandle image, Here where) {
  const detail::Image& target = destinationImage();
  drawImageScaled(image, 0, 0, target.width - 1, target.height - 1, where);
}

void drawRegion(ImageHandle image, int sx1, int sy1, int sx2, int sy2, int x, int y, Here where) {
  const int w = std::abs(sx2 - sx1), h = std::abs(sy2 - sy1);
  copy(image, sx1, sy1, sx2, sy2, x, y, x + w, y + h, where);
}

void drawRegionScaled(ImageHandle image, int sx1, int sy1, int sx2, int sy2, int x1, int y1, int x2, int y2,
                      Here where) {
  copy(image, sx1, sy1, sx2, sy2, x1, y1, x2, y2, where);
}

void drawRegionFull(ImageHandle image, int sx1, int sy1, int sx2, int sy2, Here where) {
  const detail::Image& target = destinationImage();
  copy(image, sx1, sy1, sx2, sy2, 0, 0, target.width - 1, target.height - 1, where);
}

// ---- Textured triangles --------------------------------------------------------------------------------

void drawTriangle(ImageHandle image, const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c,
                  Here where) {
  const detail::Image* source = triangleSource(image, where);
  if (!source) return;
  const Triangle triangle(a, b, c);
  drawTriangles(triangle, nullptr, *source);
}

void drawQuad(ImageHandle image, const TexturedVertex& a, const TexturedVertex& b, const TexturedVertex& c,
              const TexturedVertex& d, Here where) {
  const detail::Image* source = triangleSource(image, where);
  if (!source) return;
  const Triangle first(a, b, c), second(a, d, c);
  drawTriangles(first, &second, *source);
}

// ---- Shapes ------------------------------------------------------------------------------------------------

void fillBox(int x1, int y1, int x2, int y2, Colour colour) {
  checkPoint();
  fillRectangle(x1, y1, x2, y2, colour);
}

void drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  checkPoint();
  const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
  fillRectangle(left, top, right, top, colour);
  if (bottom > top) fillRectangle(left, bottom, right, bottom, colour);
  if (bottom - top >= 2) {
    fillRectangle(left, top + 1, left, bottom - 1, colour);
    if (right > left) fillRectangle(right, top + 1, right, bottom - 1, colour);
  }
}

void drawLine(int x1, int y1, int x2, int y2, Colour colour) {
  checkPoint();
  detail::Image& target = destinationImage();
  if (y1 == y2) {
    fillRectangle(x1, y1, x2, y2, colour);
    return;
  }
  const long long dx = std::abs((long long)x2 - x1), dy = -std::abs((long long)y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  long long error = dx + dy;
  long long x = x1, y = y1;
  while (true) {
    blendAt(target, int(x), int(y), colour);
    if (x == x2 && y == y2) break;
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  target.changed();
}

void drawCircle(int cx, int cy, int radius, Colour colour) {
  checkPoint();
  detail::Image& target = destinationImage();
  for (const auto& [x, y] : circlePoints(radius)) blendAt(target, cx + x, cy + y, colour);
  target.changed();
}

void drawArc(int cx, int cy, int radius, double from, double to, Colour colour) {
  checkPoint();
  constexpr double kTurn = 2 * std::numbers::pi;
  constexpr double kSlack = 1e-9;
  if (to < from) std::swap(from, to);
  const bool whole = to - from >= kTurn;
  const double start = std::fmod(std::fmod(from, kTurn) + kTurn, kTurn);
  const double end = start + (to - from);
  detail::Image& target = destinationImage();
  for (const auto& [x, y] : circlePoints(radius)) {
    double angle = std::atan2(double(-y), double(x));  // screen y points down
    if (angle < start - kSlack) angle += kTurn;
    if (whole || angle <= end + kSlack) blendAt(target, cx + x, cy + y, colour);
  }
  target.changed();
}

}  // namespace platform

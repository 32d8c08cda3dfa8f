// Turned sprites: the covered pixels of each row and their picture pixels, walked along the row in fixed
// point instead of evaluated in doubles pixel by pixel, with the same result as the runtime's textured
// triangles pixel for pixel.
#include "sprite/sprite_turned.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/draw_kernels.h"
#include "platform/timers.h"

namespace sprite::detail {

namespace {

using platform::Colour;

// Integer floor of a / b for b > 0.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// floor(value) as an int for |value| < 2^31, without a call into the maths library.
inline int floorToInt(double value) {
  const int whole = static_cast<int>(value);
  return static_cast<double>(whole) > value ? whole - 1 : whole;
}

// One triangle with whole-pixel corners: a pixel belongs to it when its centre lies inside or on an
// edge; its picture position is the affine map through the three corners.
class Triangle {
 public:
  Triangle(const TurnedCorner& a, const TurnedCorner& b, const TurnedCorner& c) {
    const TurnedCorner* v[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      x_[k] = v[k]->x;
      y_[k] = v[k]->y;
      u_[k] = v[k]->u;
      w_[k] = v[k]->v;
    }
    area_ = edge(0, 1, x_[2], y_[2]);
    if (area_ < 0) {  // corners counter-clockwise in edge-function terms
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

  // The columns inside the triangle row by row, from a first row down: each edge's bound is a quotient
  // of a value that grows by a fixed step every row, so it is carried along instead of divided anew.
  class Rows {
   public:
    Rows(const Triangle& t, long long y) {
      left_ = std::min({t.x_[0], t.x_[1], t.x_[2]});
      right_ = std::max({t.x_[0], t.x_[1], t.x_[2]});
      for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;  // edge from corner k to corner j; inside where a·x + b ≥ 0
        Edge& e = edges_[k];
        e.a = t.y_[k] - t.y_[j];
        e.b = (t.x_[j] - t.x_[k]) * (y - t.y_[k]) + (t.y_[j] - t.y_[k]) * t.x_[k];
        e.divisor = e.a > 0 ? e.a : -e.a;
        if (e.divisor == 0) {
          e.step = t.x_[j] - t.x_[k];
          continue;
        }
        // b = quotient·divisor + rest with 0 ≤ rest < divisor, and the same for the step.
        e.quotient = floorDiv(e.b, e.divisor);
        e.rest = e.b - e.quotient * e.divisor;
        const long long step = t.x_[j] - t.x_[k];
        e.stepQuotient = floorDiv(step, e.divisor);
        e.step = step - e.stepQuotient * e.divisor;
      }
    }

    // The columns of the current row inside the triangle, or false.
    bool span(long long& left, long long& right) const {
      left = left_;
      right = right_;
      for (const Edge& e : edges_) {
        if (e.a > 0) left = std::max(left, -e.quotient);       // ⌈−b / a⌉
        else if (e.a < 0) right = std::min(right, e.quotient);  // ⌊b / −a⌋
        else if (e.b < 0) return false;
      }
      return left <= right;
    }

    void next() {
      for (Edge& e : edges_) {
        if (e.divisor == 0) {
          e.b += e.step;
          continue;
        }
        e.quotient += e.stepQuotient;
        e.rest += e.step;
        if (e.rest >= e.divisor) e.rest -= e.divisor, ++e.quotient;
      }
    }

   private:
    struct Edge {
      long long a = 0, b = 0, divisor = 0, quotient = 0, rest = 0, step = 0, stepQuotient = 0;
    };
    Edge edges_[3];
    long long left_ = 0, right_ = 0;
  };

  // Picture position of pixel (x, y): the corners' positions weighted by the opposite sub-triangles.
  void map(long long x, long long y, double& u, double& v) const {
    double su = 0, sv = 0;
    for (int k = 0; k < 3; ++k) {
      const int i = (k + 1) % 3, j = (k + 2) % 3;
      const double weight = double(edge(i, j, x, y)) / double(area_);
      su += weight * u_[k];
      sv += weight * w_[k];
    }
    u = su;
    v = sv;
  }

 private:
  long long edge(int i, int j, long long x, long long y) const {
    return (x_[j] - x_[i]) * (y - y_[i]) - (y_[j] - y_[i]) * (x - x_[i]);
  }

  long long x_[3], y_[3];
  double u_[3], w_[3];
  long long area_ = 0;
};

// Picture pixels along a span: pixel t takes column floor(u0 + du·t + 0.5) and row floor(v0 + dv·t + 0.5),
// each clamped to the picture, with (u0, v0) and (du, dv) the map at the span's first pixel and its step.
//
// The walk keeps both in fixed point with 32 bits of fraction. It strays from the exact values by less
// than 2^-31 at the start plus 2^-32 a step, and the doubles of the expression stray by less than 2^-30:
// within 2^12 steps and 2^20 pixels its whole part is the expression's wherever its fraction keeps 2^-16
// away from a whole number. Nearer than that the expression itself decides.
void samplePictureSpan(PictureView picture, double u0, double du, double v0, double dv, int count, Colour* out) {
  const int lastColumn = picture.width - 1, lastRow = picture.height - 1;
  const Colour* pixels = picture.pixels;
  const auto stride = static_cast<std::ptrdiff_t>(picture.width);
  const auto exactly = [](double start, double step, int t) { return floorToInt(start + step * double(t) + 0.5); };
  constexpr double kLargest = 1 << 20;
  const bool walkable = count <= (1 << 12) && std::abs(u0) < kLargest && std::abs(v0) < kLargest &&
                        std::abs(du) * count < kLargest && std::abs(dv) * count < kLargest;
  // The expression is monotonic in t, so a span whose two ends land on the picture stays on it throughout.
  const auto inside = [&](int t) {
    const int column = exactly(u0, du, t), row = exactly(v0, dv, t);
    return column >= 0 && column <= lastColumn && row >= 0 && row <= lastRow;
  };
  if (!walkable || !inside(0) || !inside(count - 1)) {
    for (int t = 0; t < count; ++t) {
      out[t] = pixels[std::clamp(exactly(v0, dv, t), 0, lastRow) * stride + std::clamp(exactly(u0, du, t), 0, lastColumn)];
    }
    return;
  }
  constexpr double kOne = 4294967296.0;  // 2^32
  constexpr std::uint32_t kHair = 1u << 16;
  auto u = static_cast<std::int64_t>((u0 + 0.5) * kOne);
  auto v = static_cast<std::int64_t>((v0 + 0.5) * kOne);
  const auto uStep = static_cast<std::int64_t>(du * kOne);
  const auto vStep = static_cast<std::int64_t>(dv * kOne);
  for (int t = 0; t < count; ++t, u += uStep, v += vStep) {
    // A fraction within a hair of a whole number, either way, is below 2·hair once the hair is added.
    const std::uint32_t nearU = static_cast<std::uint32_t>(u) + kHair, nearV = static_cast<std::uint32_t>(v) + kHair;
    if (std::min(nearU, nearV) < 2 * kHair) [[unlikely]] {
      out[t] = pixels[exactly(v0, dv, t) * stride + exactly(u0, du, t)];
      continue;
    }
    out[t] = pixels[(v >> 32) * stride + (u >> 32)];
  }
}

std::vector<Colour>& spanPixels() {
  static std::vector<Colour> row;  // game thread only
  return row;
}

// Blends the columns left … right of row y (clipped) with the picture pixels the triangle maps them to.
void drawSpan(const platform::PixelAccess& to, PictureView picture, const Triangle& triangle, long long y, long long left,
              long long right) {
  left = std::max<long long>(left, 0);
  right = std::min<long long>(right, to.width - 1);
  if (left > right) return;
  const int count = static_cast<int>(right - left + 1);
  double u0, v0, u1, v1;
  triangle.map(left, y, u0, v0);
  triangle.map(left + 1, y, u1, v1);
  std::vector<Colour>& row = spanPixels();
  if (row.size() < static_cast<std::size_t>(count)) row.resize(static_cast<std::size_t>(count));
  samplePictureSpan(picture, u0, u1 - u0, v0, v1 - v0, count, row.data());
  platform::detail::blendSpan(to.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(to.width) + left, row.data(), count);
}

}  // namespace

void drawTurnedPicture(PictureView picture, const std::array<TurnedCorner, 4>& corners, platform::ImageHandle target) {
  platform::checkPoint();  // a draw is a step of the game, as every runtime copy is
  if (picture.pixels == nullptr) return;
  const platform::PixelAccess to = platform::lockPixels(target);
  if (to.pixels == nullptr) return;
  const Triangle first(corners[0], corners[1], corners[2]), second(corners[0], corners[3], corners[2]);
  const long long top = std::max<long long>(std::min(first.top(), second.top()), 0);
  const long long bottom = std::min<long long>(std::max(first.bottom(), second.bottom()), to.height - 1);
  Triangle::Rows firstRows(first, top), secondRows(second, top);
  for (long long y = top; y <= bottom; ++y, firstRows.next(), secondRows.next()) {
    long long l1 = 0, r1 = -1, l2 = 0, r2 = -1;
    const bool has1 = !first.empty() && firstRows.span(l1, r1);
    if (has1) drawSpan(to, picture, first, y, l1, r1);
    if (second.empty() || !secondRows.span(l2, r2)) continue;
    if (!has1) {
      drawSpan(to, picture, second, y, l2, r2);
      continue;
    }
    // The second triangle takes only what the first did not cover (their shared edge once).
    drawSpan(to, picture, second, y, l2, std::min(r2, l1 - 1));
    drawSpan(to, picture, second, y, std::max(l2, r1 + 1), r2);
  }
  platform::unlockPixels(target);
}

}  // namespace sprite::detail

// Exact pixels of drawing: blending, inclusive corners, nearest-pixel scaling, mirroring, clipping, shapes, triangles.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/timers.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;

// A w x h image whose pixel (x, y) is opaque with red x and green y, so a copied pixel says where it came from.
ImageHandle coordinateImage(int w, int h) {
  const ImageHandle image = createImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) setPixel(image, x, y, rgb(x, y, 0));
  return image;
}

// Where a destination pixel's colour came from in a coordinate image, or (-1, -1) if untouched.
std::pair<int, int> origin(ImageHandle image, int x, int y) {
  const Colour c = Colour(readPixel(image, x, y));
  if (alphaOf(c) == 0) return {-1, -1};
  return {redOf(c), greenOf(c)};
}

std::vector<int> sourceColumns(ImageHandle target, int y, int from, int to) {
  std::vector<int> columns;
  for (int x = from; x <= to; ++x) columns.push_back(origin(target, x, y).first);
  return columns;
}

TEST(Blending, AlphaZeroKeepsFullReplacesPartialFollowsTheFormula) {
  struct Case {
    Colour source, destination, expected;
  };
  const Case cases[] = {
      {rgba(255, 0, 0, 0), rgb(1, 2, 3), rgb(1, 2, 3)},
      {rgba(255, 0, 0, 255), rgba(1, 2, 3, 4), rgb(255, 0, 0)},
      // 128: (255·128 + 0·127) / 255 = 128 and (0·128 + 255·127) / 255 = 127; alpha stays 255.
      {rgba(255, 0, 0, 128), rgb(0, 0, 255), rgba(128, 0, 127, 255)},
      // Over a transparent destination the source is kept as it is, whatever colour lies there.
      {rgba(200, 100, 50, 64), 0, rgba(200, 100, 50, 64)},
      {rgba(200, 100, 50, 64), rgba(9, 9, 9, 0), rgba(200, 100, 50, 64)},
      // Alpha (255·1 + 100·254) / 255 = 100.6 → 101; white weighs 255·1 against black's 100·254:
      // 255·65025 / 25655 = 2.53 → 3.
      {rgba(255, 255, 255, 1), rgba(0, 0, 0, 100), rgba(3, 3, 3, 101)},
      // Half white over half blue: alpha 128 + 128·127/255 = 191.75 → 192; red 255·128·255 / (255·128 +
      // 128·127) = 170.2 → 170; blue stays 255.
      {rgba(255, 255, 255, 128), rgba(0, 0, 255, 128), rgba(170, 170, 255, 192)},
  };
  for (const Case& c : cases) EXPECT_EQ(reference::blendPixel(c.source, c.destination), c.expected) << std::hex << c.source;
}

// The vector kernels against the one-pixel rule, on sprite-like data (mostly alpha 0 or 255) and on noise.
TEST(Blending, FastSpansMatchThePlainRuleOnRandomData) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const int count = int(random() % 70);
    std::vector<Colour> source(std::size_t(count) + 1), destination(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
      Colour c = random();
      const unsigned kind = random() % 4;
      if (round % 2 == 0 && kind == 0) c &= 0x00FFFFFF;
      if (round % 2 == 0 && kind == 1) c |= 0xFF000000;
      source[std::size_t(i)] = c;
      destination[std::size_t(i)] = random();
    }
    std::vector<Colour> expected = destination;
    for (int i = 0; i < count; ++i) expected[std::size_t(i)] = reference::blendPixel(source[std::size_t(i)], destination[std::size_t(i)]);
    std::vector<Colour> fast = destination;
    detail::blendSpan(fast.data(), source.data(), count);
    EXPECT_EQ(fast, expected) << "round " << round;

    const Colour solid = random();
    for (int i = 0; i < count; ++i) expected[std::size_t(i)] = reference::blendPixel(solid, destination[std::size_t(i)]);
    fast = destination;
    detail::blendColourSpan(fast.data(), solid, count);
    EXPECT_EQ(fast, expected) << "solid round " << round;
  }
}

TEST(ScalingRule, FirstAndLastColumnsWidthOneAndDoubledColumn) {
  // Shrinking 10 columns into 4: the first and last destination columns take the first and last source columns.
  EXPECT_EQ(nearestSourceIndex(0, 9, 0, 4), 0);
  EXPECT_EQ(nearestSourceIndex(0, 9, 3, 4), 9);
  EXPECT_EQ(nearestSourceIndex(5, 9, 0, 1), 5) << "W = 1 takes the first column";
  // Equal sizes copy pixel for pixel.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(nearestSourceIndex(3, 66, i, 64), 3 + i);
  // One column more (the centring helper's stretch): exactly one source column is doubled.
  std::vector<int> columns;
  for (int i = 0; i < 6; ++i) columns.push_back(nearestSourceIndex(0, 4, i, 6));
  EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 2, 3, 4}));
}

// The rule written out plainly as a fraction over 10^6·(W − 1), for checking the fast paths against.
int plainNearest(long long first, long long last, long long i, long long count) {
  if (count <= 1) return int(first);
  const long long den = 1'000'000 * (count - 1);
  const long long num = (first * 1'000'000 - 499'999) * (count - 1) + i * ((last - first) * 1'000'000 + 999'998);
  long long below = num / den;
  if (num % den != 0 && num < 0) --below;
  const long long twiceRest = 2 * (num - below * den);
  return int(twiceRest > den || (twiceRest == den && below % 2 != 0) ? below + 1 : below);
}

TEST(ScalingRule, ExactHalvesGoToTheEvenColumn) {
  struct Case { int first, last, i, count, expected; };
  for (const Case c : {Case{1, 4, 3, 7, 2},     // 2.5
                       Case{1, 6, 1, 3, 4},     // 3.5
                       Case{8, 9, 21, 43, 8},   // 8.5
                       Case{0, 3, 3, 7, 2},     // 1.5
                       Case{2, 5, 3, 7, 4}}) {  // 3.5
    EXPECT_EQ(nearestSourceIndex(c.first, c.last, c.i, c.count), c.expected)
        << c.first << ".." << c.last << " onto " << c.count << ", index " << c.i;
    EXPECT_EQ(plainNearest(c.first, c.last, c.i, c.count), c.expected);
  }
}

// Scaled copies, mirrored or not, clipped at the destination and reaching past the source, take exactly
// the pixels the plain rule names (the copy walks its maps without dividing and has unscaled fast paths).
TEST(ImageCopies, ScaledCopiesFollowThePlainRuleOnRandomSizes) {
  HeadlessBackend rt;
  std::mt19937 random(2026);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const ImageHandle picture = coordinateImage(60, 50);
  const ImageHandle target = createImage(90, 80);
  setDestination(target);
  struct Copy { int sx1, sy1, sx2, sy2, x1, y1, x2, y2; };
  std::vector<Copy> copies = {{1, 8, 4, 9, 0, 0, 6, 42}, {1, 1, 6, 1, 10, 3, 12, 3}, {4, 9, 1, 8, 20, 0, 26, 42}};
  for (int round = 0; round < 300; ++round) {
    Copy c{between(-4, 59), between(-4, 49), 0, 0, between(-30, 85), between(-30, 75), 0, 0};
    c.sx2 = between(-4, 63), c.sy2 = between(-4, 53);
    const int w = between(0, 2) == 0 ? std::abs(c.sx2 - c.sx1) : between(0, 110);
    const int h = between(0, 2) == 0 ? std::abs(c.sy2 - c.sy1) : between(0, 100);
    c.x2 = c.x1 + (between(0, 1) ? w : -w), c.y2 = c.y1 + (between(0, 1) ? h : -h);
    copies.push_back(c);
  }
  for (const Copy& c : copies) {
    clearImage(target, 0);
    drawRegionScaled(picture, c.sx1, c.sy1, c.sx2, c.sy2, c.x1, c.y1, c.x2, c.y2);
    const int columns = std::abs(c.x2 - c.x1) + 1, rows = std::abs(c.y2 - c.y1) + 1;
    const bool mirrorX = (c.sx2 < c.sx1) != (c.x2 < c.x1), mirrorY = (c.sy2 < c.sy1) != (c.y2 < c.y1);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 90; ++x) {
        int i = x - std::min(c.x1, c.x2), j = y - std::min(c.y1, c.y2);
        std::pair<int, int> expected{-1, -1};
        if (i >= 0 && i < columns && j >= 0 && j < rows) {
          if (mirrorX) i = columns - 1 - i;
          if (mirrorY) j = rows - 1 - j;
          const int sx = plainNearest(std::min(c.sx1, c.sx2), std::max(c.sx1, c.sx2), i, columns);
          const int sy = plainNearest(std::min(c.sy1, c.sy2), std::max(c.sy1, c.sy2), j, rows);
          if (sx >= 0 && sx < 60 && sy >= 0 && sy < 50) expected = {sx, sy};
        }
        ASSERT_EQ(origin(target, x, y), expected) << "copy (" << c.sx1 << "," << c.sy1 << ")-(" << c.sx2 << ","
                                                  << c.sy2 << ") to (" << c.x1 << "," << c.y1 << ")-(" << c.x2
                                                  << "," << c.y2 << ") at " << x << "," << y;
      }
    }
  }
}

TEST(ImageCopies, ScaledIntoInclusiveCornersMirroredByReversedCorners) {
  HeadlessBackend rt;
  const ImageHandle picture = coordinateImage(4, 3);
  const ImageHandle target = createImage(10, 4);
  setDestination(target);
  drawImageScaled(picture, 1, 0, 8, 2);  // 8 columns from 4: each doubled
  EXPECT_EQ(sourceColumns(target, 0, 0, 9), (std::vector<int>{-1, 0, 0, 1, 1, 2, 2, 3, 3, -1}));
  EXPECT_EQ(origin(target, 1, 3).first, -1) << "row 3 is outside (0 … 2)";

  clearImage(target, 0);
  drawImageScaled(picture, 8, 0, 1, 2);  // reversed x corners: mirrored
  EXPECT_EQ(sourceColumns(target, 0, 0, 9), (std::vector<int>{-1, 3, 3, 2, 2, 1, 1, 0, 0, -1}));

  clearImage(target, 0);
  drawRegionFull(picture, 3, 2, 0, 0);  // source corners reversed both ways onto the whole 10 x 4
  EXPECT_EQ(origin(target, 0, 0), (std::pair{3, 2}));
  EXPECT_EQ(origin(target, 9, 3), (std::pair{0, 0}));

  clearImage(target, 0);
  drawImageScaled(picture, 5, 1, 5, 1);  // one pixel takes the first
  EXPECT_EQ(origin(target, 5, 1), (std::pair{0, 0}));
}

TEST(ImageCopies, RegionToAPointAndUnscaledCopyClipAtEveryEdge) {
  HeadlessBackend rt;
  const ImageHandle picture = coordinateImage(5, 5);
  const ImageHandle target = createImage(6, 6);
  setDestination(target);
  drawRegion(picture, 1, 1, 3, 2, 4, 5);  // 3 x 2 at (4, 5): only (4, 5) and (5, 5) inside
  EXPECT_EQ(origin(target, 4, 5), (std::pair{1, 1}));
  EXPECT_EQ(origin(target, 5, 5), (std::pair{2, 1}));
  EXPECT_EQ(origin(target, 4, 4).first, -1);

  struct Edge {
    int x, y;
    std::pair<int, int> expectedAt00;
  };
  for (const Edge& edge : {Edge{-3, 0, {3, 0}}, Edge{0, -4, {0, 4}}, Edge{-4, -4, {4, 4}}}) {
    clearImage(target, 0);
    drawImage(picture, edge.x, edge.y);
    EXPECT_EQ(origin(target, 0, 0), edge.expectedAt00) << edge.x << "," << edge.y;
  }
  clearImage(target, 0);
  drawImage(picture, 3, 4);  // right and bottom edges
  EXPECT_EQ(origin(target, 5, 5), (std::pair{2, 1}));
  drawImage(picture, 6, 0);
  drawImage(picture, -5, 0);
  drawImage(picture, 0, 600000);
  EXPECT_TRUE(rt.errors.codes().empty());

  // A source rectangle reaching past the picture (the loading indicator's 49th row) copies what exists.
  clearImage(target, 0);
  drawRegion(picture, 3, 3, 5, 5, 0, 0);
  EXPECT_EQ(origin(target, 1, 1), (std::pair{4, 4}));
  EXPECT_EQ(origin(target, 2, 2).first, -1);
}

// Clipping a scaled copy must not move the mapping: each visible column takes the source column it
// would take on an unbounded destination.
TEST(ImageCopies, ClippedScaledCopyKeepsTheMappingOfTheWholeRectangle) {
  HeadlessBackend rt;
  const ImageHandle picture = coordinateImage(5, 5);
  const ImageHandle wide = createImage(40, 40), clipped = createImage(6, 6);
  setDestination(wide);
  drawImageScaled(picture, 10, 10, 22, 18);  // 13 x 9 from 5 x 5
  for (auto [dx, dy] : {std::pair{-7, -5}, {3, 2}, {-12, 0}, {0, -8}}) {
    setDestination(clipped);
    clearImage(clipped, 0);
    drawImageScaled(picture, dx, dy, dx + 12, dy + 8);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const int wx = x - dx + 10, wy = y - dy + 10;
        const auto expected = (wx >= 10 && wx <= 22 && wy >= 10 && wy <= 18) ? readPixel(wide, wx, wy) : 0;
        ASSERT_EQ(readPixel(clipped, x, y), expected) << dx << "," << dy << " at " << x << "," << y;
      }
  }
}

TEST(ImageCopies, CopyWithinOneImageReadsTheOldPixels) {
  HeadlessBackend rt;
  const ImageHandle picture = coordinateImage(6, 1);
  setDestination(picture);
  drawRegion(picture, 0, 0, 4, 0, 1, 0);
  EXPECT_EQ(sourceColumns(picture, 0, 0, 5), (std::vector<int>{0, 0, 1, 2, 3, 4}));
}

TEST(Shapes, BoxesLinesAndCirclesBlendEachPixelOnce) {
  HeadlessBackend rt;
  const ImageHandle target = createImage(12, 12);
  setDestination(target);
  const Colour half = rgba(255, 255, 255, 128);
  fillBox(10, 8, 2, 3, half);  // corners in any order, both included
  int covered = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) covered += readPixel(target, x, y) != 0;
  EXPECT_EQ(covered, 9 * 6);
  EXPECT_EQ(readPixel(target, 2, 3), reference::blendPixel(half, 0));

  clearImage(target, 0);
  drawBox(0, 0, 11, 5, half);
  int once = 0, other = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const auto p = readPixel(target, x, y);
      if (p == reference::blendPixel(half, 0)) ++once;
      else if (p != 0) ++other;
    }
  EXPECT_EQ(once, 2 * 12 + 2 * 4);
  EXPECT_EQ(other, 0) << "no corner blended twice";

  clearImage(target, 0);
  drawLine(0, 0, 11, 3, half);
  for (int x = 0; x < 12; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 12; ++y) inColumn += readPixel(target, x, y) == reference::blendPixel(half, 0);
    EXPECT_EQ(inColumn, 1) << "a shallow line has one pixel per column, x " << x;
  }
  EXPECT_NE(readPixel(target, 11, 3), 0) << "both ends included";

  clearImage(target, 0);
  drawCircle(5, 5, 4, half);
  EXPECT_EQ(readPixel(target, 9, 5), reference::blendPixel(half, 0));
  EXPECT_EQ(readPixel(target, 5, 1), reference::blendPixel(half, 0));
  EXPECT_EQ(readPixel(target, 5, 5), 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const auto p = readPixel(target, x, y);
      EXPECT_TRUE(p == 0 || p == reference::blendPixel(half, 0)) << x << "," << y;
    }

  // The upper half arc (0 … π): the top of the circle, not the bottom; the ends on the x axis.
  clearImage(target, 0);
  drawArc(5, 5, 4, 0, 3.14159265358979, half);
  EXPECT_NE(readPixel(target, 5, 1), 0);
  EXPECT_EQ(readPixel(target, 5, 9), 0);
  EXPECT_NE(readPixel(target, 9, 5), 0);
  EXPECT_NE(readPixel(target, 1, 5), 0);
}

TEST(Triangles, UnrotatedQuadIsAPlainCopy) {
  HeadlessBackend rt;
  const ImageHandle picture = coordinateImage(7, 5);
  const ImageHandle viaQuad = createImage(20, 20), viaCopy = createImage(20, 20);
  setDestination(viaCopy);
  drawImage(picture, 3, 4);
  setDestination(viaQuad);
  drawQuad(picture, {3, 4, 0, 0}, {3, 8, 0, 4}, {9, 8, 6, 4}, {9, 4, 6, 0});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(readPixel(viaQuad, x, y), readPixel(viaCopy, x, y)) << x << "," << y;
}

// Half-transparent white over black: a gap stays black, a double blend shows as a brighter value.
// A lone triangle covers its closed outline; a second call over a shared edge covers that edge again,
// which is what drawQuad is for.
TEST(Triangles, ALoneTriangleCoversItsWholeOutline) {
  HeadlessBackend rt;
  const ImageHandle half = createImage(4, 4);
  clearImage(half, rgba(255, 255, 255, 128));
  const ImageHandle target = createImage(12, 12);
  setDestination(target);
  clearImage(target, rgb(0, 0, 0));
  const TexturedVertex a{1, 1, 0, 0}, b{9, 1, 3, 0}, c{9, 9, 3, 3}, d{1, 9, 0, 3};
  drawTriangle(half, a, b, c);
  const Colour once = reference::blendPixel(rgba(255, 255, 255, 128), rgb(0, 0, 0));
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(readPixel(target, i, 1), once) << "top edge at " << i;
    EXPECT_EQ(readPixel(target, 9, i), once) << "right edge at " << i;
    EXPECT_EQ(readPixel(target, i, i), once) << "diagonal at " << i;
  }
  EXPECT_EQ(readPixel(target, 2, 3), rgb(0, 0, 0)) << "below the diagonal";
  drawTriangle(half, a, c, d);
  EXPECT_EQ(readPixel(target, 5, 5), reference::blendPixel(rgba(255, 255, 255, 128), once)) << "shared edge twice";
}

TEST(Triangles, QuadsCoverTheirSharedEdgeOnceWithoutGaps) {
  HeadlessBackend rt;
  const ImageHandle white = createImage(16, 16);
  clearImage(white, rgba(255, 255, 255, 128));
  const ImageHandle target = createImage(60, 60);
  setDestination(target);
  const Colour once = reference::blendPixel(rgba(255, 255, 255, 128), rgb(0, 0, 0));
  std::mt19937 random(3);
  for (int round = 0; round < 30; ++round) {
    clearImage(target, rgb(0, 0, 0));
    const double angle = double(random() % 360) * 3.14159265358979 / 180, c = std::cos(angle), s = std::sin(angle);
    const float hw = float(5 + random() % 15), hh = float(5 + random() % 15);
    TexturedVertex v[4] = {{-hw, -hh, 0, 0}, {-hw, hh, 0, 15}, {hw, hh, 15, 15}, {hw, -hh, 15, 0}};
    for (auto& p : v) {
      const float x = p.x, y = p.y;
      p.x = float(std::round(x * c + y * s)) + 30;
      p.y = float(std::round(y * c - x * s)) + 30;
    }
    drawQuad(white, v[0], v[1], v[2], v[3]);
    EXPECT_EQ(readPixel(target, 30, 30), once) << "round " << round;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const auto p = readPixel(target, x, y);
        ASSERT_TRUE(p == rgb(0, 0, 0) || p == once) << "double blend at " << x << "," << y << " round " << round;
      }
    // No gap: every row of the covered area is one unbroken run.
    for (int y = 0; y < 60; ++y) {
      int runs = 0;
      for (int x = 0; x < 60; ++x) runs += readPixel(target, x, y) == once && (x == 0 || readPixel(target, x - 1, y) != once);
      EXPECT_LE(runs, 1) << "gap in row " << y << " round " << round;
    }
  }
}

}  // namespace

namespace {

// Drawing operations are steps of the game: a periodic handler that fell due runs before the drawing.
TEST(CheckPoints, DueHandlersRunWhenADrawingOperationStarts) {
  platform::headless::HeadlessBackend rt;
  int runs = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.005, [&] { ++runs; });
  platform::timerOn(slot);
  rt.clock.advanceMs(20);
  EXPECT_EQ(runs, 0) << "handlers run only at check points";
  platform::fillBox(0, 0, 1, 1, platform::rgb(1, 1, 1));
  EXPECT_EQ(runs, 1);
  rt.clock.advanceMs(20);
  platform::drawImage(platform::createImage(1, 1), 0, 0);
  EXPECT_EQ(runs, 2);
}

}  // namespace

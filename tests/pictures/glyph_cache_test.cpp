// The glyph cache and the text pixel loop: drawn text equals a plain per-pixel drawing of the same masks by
// the blend rule, the same cold and warm, after the cache drops masks, and after a font is freed and another
// takes its place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/font.h"
#include "platform/font_internal.h"
#include "platform/glyph_blend.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;

const char* const kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kDisplay = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";  // the game's menu font
constexpr int kWidth = 260, kHeight = 90;

std::vector<Colour> pixelsOf(ImageHandle image) {
  const PixelAccess access = lockPixels(image);
  std::vector<Colour> pixels(access.pixels, access.pixels + std::size_t(access.width) * std::size_t(access.height));
  unlockPixels(image);
  return pixels;
}

// A backdrop of random colours: all opaque (the screen), or with every kind of alpha (item pictures).
ImageHandle backdrop(bool opaque, unsigned seed) {
  const ImageHandle image = createImage(kWidth, kHeight);
  const PixelAccess access = lockPixels(image);
  std::mt19937 random(seed);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    Colour c = Colour(random());
    if (opaque) c |= 0xFF000000u;
    else if (i % 5 == 0) c &= 0x00FFFFFFu;
    access.pixels[i] = c;
  }
  unlockPixels(image);
  return image;
}

// Text drawn the plain way: cell backgrounds, then every mask pixel blended by the rule one at a time.
void drawPlainly(ImageHandle image, FontHandle font, int x, int y, std::string_view text, Colour ink, Colour paper) {
  const PixelAccess out = lockPixels(image);
  auto blendAt = [&](long long column, long long row, Colour colour) {
    if (column < 0 || row < 0 || column >= out.width || row >= out.height) return;
    Colour& pixel = out.pixels[row * out.width + column];
    pixel = reference::blendPixel(colour, pixel);
  };
  long long pen = x;
  for (const char c : text) {
    const detail::GlyphMask glyph = detail::glyphMask(font, static_cast<unsigned char>(c));
    for (int row = 0; row < fontHeight(font); ++row)
      for (int column = 0; column < glyph.advance; ++column) blendAt(pen + column, y + row, paper);
    pen += glyph.advance;
  }
  pen = x;
  for (const char c : text) {
    const detail::GlyphMask glyph = detail::glyphMask(font, static_cast<unsigned char>(c));
    for (int row = 0; row < glyph.height; ++row)
      for (int column = 0; column < glyph.width; ++column) {
        const unsigned coverage = glyph.coverage[row * glyph.pitch + column];
        const Colour colour = (ink & 0x00FFFFFFu) | Colour(detail::div255((ink >> 24) * coverage)) << 24;
        blendAt(pen + glyph.left + column, y + glyph.top + row, colour);
      }
    pen += glyph.advance;
  }
  unlockPixels(image);
}

struct TextCase {
  const char* file;
  int size;
  const char* options;
  Colour ink, paper;
  int x, y;  // negative or far right: clipped at the picture's edges
};

TEST(GlyphCache, TextEqualsPlainDrawingColdWarmAndAfterReload) {
  HeadlessBackend rt;
  const std::string text = "Stage 12 Completed gwQ|@ 0,5%";
  const TextCase cases[] = {
      {kDisplay, 24, "", rgb(255, 255, 255), 0, 4, 30},
      {kDisplay, 40, "", rgb(250, 200, 20), rgba(0, 0, 0, 120), -9, -6},
      {kDisplay, 68, "", rgba(255, 0, 0, 140), 0, 150, 20},
      {kSans, 12, "dontblend", rgb(255, 255, 255), 0, 3, 70},
      {kSans, 12, "dontblend", rgba(10, 20, 30, 200), rgb(255, 255, 255), 100, -4},
      {kSans, 24, "", rgba(0, 0, 255, 1), 0, 0, 0},
      {kSans, 24, "", rgba(0, 255, 0, 0), rgba(255, 0, 0, 60), 7, 40},
      {kSans, 40, "", rgba(90, 160, 230, 254), rgba(30, 30, 30, 255), 60, 55},
  };
  for (const TextCase& test : cases) {
    for (const bool opaque : {true, false}) {
      SCOPED_TRACE(std::string(test.file) + " " + std::to_string(test.size) + " '" + test.options + "' " +
                   (opaque ? "opaque" : "translucent") + " backdrop");
      const FontHandle font = loadFont(test.file, test.size, test.options);
      ASSERT_NE(font, -1);
      auto draw = [&] {
        const ImageHandle image = backdrop(opaque, 7);
        setDestination(image);
        selectFont(image, font);
        setForeground(image, test.ink);
        setBackground(image, test.paper);
        drawText(test.x, test.y, text);
        std::vector<Colour> pixels = pixelsOf(image);
        freeImage(image);
        return pixels;
      };
      const std::vector<Colour> cold = draw(), warm = draw();
      const ImageHandle plain = backdrop(opaque, 7);
      drawPlainly(plain, font, test.x, test.y, text, test.ink, test.paper);
      EXPECT_TRUE(cold == pixelsOf(plain)) << "the first drawing follows the blend rule";
      EXPECT_TRUE(warm == cold) << "cached glyphs draw as the first rendering did";
      const ImageHandle untouched = backdrop(opaque, 7);
      EXPECT_NE(cold, pixelsOf(untouched)) << "the case draws something";
      freeImage(untouched);
      freeImage(plain);
      freeFont(font);
    }
  }
}

TEST(GlyphCache, AFontLoadedInAFreedFontsPlaceRendersItsOwnGlyphs) {
  HeadlessBackend rt;
  const ImageHandle image = createImage(kWidth, kHeight);
  setDestination(image);
  auto drawn = [&](FontHandle font) {
    clearImage(image, rgb(20, 40, 60));
    selectFont(image, font);
    drawText(2, 10, "Stage 3 Game Over");
    return pixelsOf(image);
  };
  const FontHandle first = loadFont(kDisplay, 24);
  const std::vector<Colour> firstText = drawn(first);
  freeFont(first);
  const FontHandle second = loadFont(kSans, 24, "dontblend");
  EXPECT_EQ(second, first) << "the freed slot is taken again";
  const std::vector<Colour> secondText = drawn(second);
  const FontHandle fresh = loadFont(kSans, 24, "dontblend");
  EXPECT_EQ(secondText, drawn(fresh));
  EXPECT_NE(secondText, firstText);
}

// A font at a huge size holds more masks than the cache keeps: it drops them and renders again, with the
// same pixels, and its memory stays bounded.
TEST(GlyphCache, MasksBeyondTheBudgetAreDroppedAndRenderedAgainAlike) {
  HeadlessBackend rt;
  const FontHandle font = loadFont(kSans, 300);
  const ImageHandle image = createImage(320, 320);
  setDestination(image);
  selectFont(image, font);
  setBackground(image, 0);
  std::vector<std::vector<Colour>> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (int code = 33; code < 127; ++code) {
      clearImage(image, rgb(0, 0, 0));
      drawText(0, 0, std::string(1, char(code)));
      if (pass == 0) first.push_back(pixelsOf(image));
      else ASSERT_EQ(pixelsOf(image), first[std::size_t(code - 33)]) << char(code);
      ASSERT_LE(detail::glyphCacheBytes(font), detail::kGlyphMaskBudget);
    }
  }
  EXPECT_GT(textWidth(font, "W"), 200);
}

// The span kernel on its own, every coverage and ink alpha over opaque and other destinations, at every
// length and offset around its four-pixel groups.
TEST(GlyphCache, CoverageSpanFollowsTheBlendRule) {
  std::mt19937 random(3);
  for (int trial = 0; trial < 4000; ++trial) {
    const int count = int(random() % 23);
    std::vector<std::uint8_t> coverage(std::size_t(count) + 1);
    for (auto& c : coverage) {
      const unsigned pick = random() % 4;
      c = std::uint8_t(pick == 0 ? 0 : pick == 1 ? 255 : random());
    }
    const unsigned inkAlpha = trial % 3 == 0 ? 255 : random() % 256;
    const Colour ink = (Colour(random()) & 0x00FFFFFFu) | inkAlpha << 24;
    std::vector<Colour> pixels(std::size_t(count) + 2), expected;
    for (auto& p : pixels) p = trial % 4 == 0 ? Colour(random()) : Colour(random()) | 0xFF000000u;
    expected = pixels;
    for (int i = 0; i < count; ++i) {
      const Colour colour = (ink & 0x00FFFFFFu) | Colour(detail::div255(inkAlpha * coverage[std::size_t(i) + 1])) << 24;
      expected[std::size_t(i) + 1] = reference::blendPixel(colour, expected[std::size_t(i) + 1]);
    }
    detail::blendCoverageSpan(pixels.data() + 1, coverage.data() + 1, ink, count);
    ASSERT_EQ(pixels, expected) << "trial " << trial;
  }
}

}  // namespace

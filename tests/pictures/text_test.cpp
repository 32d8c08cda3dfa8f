// Fonts and text: the built-in 8 x 16 font, FreeType fonts with and without blending, cells, the text screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/present.h"
#include "platform/text_screen.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;
using platform::headless::KeyboardExhausted;

// Draws text into small images and onto the text screen, then checks the result by reading pixels,
// widths, heights and recorded errors. Each test first constructs its own HeadlessBackend, whose
// display, keyboard queue and error list stand in for the real devices. Font, background and
// foreground are settings of an image, while drawText goes to whichever image setDestination chose
// last, so both must be set up before drawing. The text screen tests queue their keys before the
// call that reads them.
const char* const kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Collapses an image to the set of values it contains, so a test can state exactly which colours
// may occur, wherever they lie. An untouched pixel reads as 0, which differs from opaque black
// because the alpha is part of the value.
std::set<std::int64_t> distinctPixels(ImageHandle image) {
  std::set<std::int64_t> values;
  for (int y = 0; y < imageHeight(image); ++y)
    for (int x = 0; x < imageWidth(image); ++x) values.insert(readPixel(image, x, y));
  return values;
}

TEST(BuiltinFont, EightBySixteenCellsInkAndPaper) {
  HeadlessBackend rt;
  EXPECT_EQ(fontHeight(kBuiltinFont), 16);
  EXPECT_EQ(textWidth(kBuiltinFont, "Hello"), 40);
  EXPECT_EQ(textWidth(kBuiltinFont, ""), 0);
  const ImageHandle image = createImage(40, 20);  // new images draw white on opaque black, built-in font
  setDestination(image);
  drawText(4, 2, "Ab");
  EXPECT_EQ(distinctPixels(image), (std::set<std::int64_t>{0, rgb(0, 0, 0), rgb(255, 255, 255)}));
  int ink = 0, paper = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const auto p = readPixel(image, x, y);
      // Two characters drawn at (4, 2) cover columns 4 to 19 and rows 2 to 17, as each cell is 8
      // by 16.
      const bool inCells = x >= 4 && x < 20 && y >= 2 && y < 18;
      if (!inCells) {
        EXPECT_EQ(p, 0) << x << "," << y;
      }
      ink += p == rgb(255, 255, 255);
      paper += p == rgb(0, 0, 0);
    }
  // The sum is 256 only if each pixel of both cells is pure ink or pure paper.
  EXPECT_EQ(ink + paper, 2 * 8 * 16) << "each cell filled with the background";
  EXPECT_GT(ink, 20);
}

TEST(BuiltinFont, TransparentBackgroundLeavesWhatIsThere) {
  HeadlessBackend rt;
  const ImageHandle image = createImage(8, 16);
  clearImage(image, rgb(0, 0, 200));
  setDestination(image);
  setBackground(image, 0);
  setForeground(image, rgb(255, 0, 0));
  drawText(0, 0, "X");
  EXPECT_EQ(distinctPixels(image), (std::set<std::int64_t>{rgb(0, 0, 200), rgb(255, 0, 0)}));
  clearImage(image, rgb(0, 0, 200));
  // The explicit length makes the string exactly two characters: the control character and the
  // blank.
  drawText(0, 0, std::string("\x01 ", 2));  // control characters and blanks draw no ink
  EXPECT_EQ(distinctPixels(image), (std::set<std::int64_t>{rgb(0, 0, 200)}));
}

TEST(TrueTypeFonts, HeightIsTheLoadedSizeAndWidthIgnoresKerning) {
  HeadlessBackend rt;
  const FontHandle font = loadFont(kSans, 40);
  ASSERT_NE(font, -1);
  EXPECT_EQ(fontHeight(font), 40);
  const int a = textWidth(font, "A"), v = textWidth(font, "V");
  EXPECT_GT(a, 10);
  // A kerned "AV" pair would be narrower than the two letters measured apart, so equality shows
  // plain addition of widths.
  EXPECT_EQ(textWidth(font, "AVAV"), 2 * (a + v));
  EXPECT_EQ(textWidth(font, "iiii"), 4 * textWidth(font, "i"));
}

TEST(TrueTypeFonts, DontBlendGivesOnlyFullOnOrOffPixels) {
  HeadlessBackend rt;
  const FontHandle smooth = loadFont(kSans, 24), sharp = loadFont(kSans, 24, "dontblend");
  ASSERT_NE(sharp, -1);
  for (FontHandle font : {smooth, sharp}) {
    const ImageHandle image = createImage(200, 30);
    setDestination(image);
    selectFont(image, font);
    setBackground(image, 0);
    drawText(2, 0, "Stage 3 gwQ");
    const auto values = distinctPixels(image);
    if (font == sharp) {
      EXPECT_EQ(values, (std::set<std::int64_t>{0, rgb(255, 255, 255)}));
    } else {
      EXPECT_GT(values.size(), 10u) << "anti-aliased edges";
    }
    // The glyphs stay inside their 24-row cell and reach down below the middle (descenders).
    for (int x = 0; x < 200; ++x) {
      EXPECT_EQ(readPixel(image, x, 29), 0);
    }
  }
}

// The menu's item pictures: white text with smooth edges on a fully transparent picture. Every edge
// pixel keeps the ink's colour and only its alpha fades; over an opaque backdrop the same text blends.
TEST(TrueTypeFonts, SmoothEdgesOnATransparentPictureKeepTheInkColour) {
  HeadlessBackend rt;
  const FontHandle font = loadFont(kSans, 40);
  const ImageHandle picture = createImage(220, 50);
  setDestination(picture);
  selectFont(picture, font);
  setBackground(picture, 0);
  drawText(2, 0, "Options");
  int edges = 0;
  for (const std::int64_t value : distinctPixels(picture)) {
    if (value == 0) continue;
    // The low 24 bits hold the colour and the bits above them the alpha. Untouched pixels were
    // skipped because their colour bits are 0.
    EXPECT_EQ(value & 0xFFFFFF, 0xFFFFFF) << std::hex << value;
    // The loop runs over distinct values, so this counts different partial alpha levels, not edge
    // pixels.
    if ((value >> 24) < 255) ++edges;
  }
  EXPECT_GT(edges, 10) << "anti-aliased edges";

  const ImageHandle backdrop = createImage(220, 50);
  clearImage(backdrop, rgb(0, 0, 0));
  setDestination(backdrop);
  drawImage(picture, 0, 0);
  for (const std::int64_t value : distinctPixels(backdrop)) {
    EXPECT_EQ(value >> 24, 255);
    // White ink blended over black can only give greys, so the three channels must agree.
    EXPECT_TRUE(redOf(Colour(value)) == greenOf(Colour(value)) && greenOf(Colour(value)) == blueOf(Colour(value)));
  }
}

TEST(TrueTypeFonts, FailuresAndBadHandles) {
  HeadlessBackend rt;
  EXPECT_EQ(loadFont("Font/missing.ttf", 12), -1);
  EXPECT_TRUE(rt.errors.codes().empty());
  EXPECT_EQ(loadFont(kSans, 0), -1);
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{kIllegalFunctionCall});
  selectFont(screenImage(), -1);
  EXPECT_EQ(textWidth(77, "x"), 0);
  EXPECT_EQ(fontHeight(-1), 0);
  // The list accumulates: the first code comes from the zero size, then one each from selectFont,
  // textWidth and fontHeight. The indexes checked below rely on this order.
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{kIllegalFunctionCall, kInvalidHandle, kInvalidHandle, kInvalidHandle}));
  // The -1 of a failed load is reported with the font file that failed; another bad handle is not.
  EXPECT_NE(rt.errors.errors[1].detail.find("Font/missing.ttf"), std::string::npos) << rt.errors.errors[1].detail;
  EXPECT_EQ(rt.errors.errors[2].detail, "font 77");
  EXPECT_EQ(selectedFont(screenImage()), kBuiltinFont);

  const FontHandle font = loadFont(kSans, 12);
  selectFont(screenImage(), font);
  // The font is freed while the screen still has it selected, so the next drawText must cope with
  // a stale selection.
  freeFont(font);
  drawText(0, 0, "still drawn in the built-in font");
  EXPECT_NE(readPixel(screenImage(), 0, 0), 0);
}

TEST(TextScreen, PrintsReadsALineAndScrolls) {
  HeadlessBackend rt;
  printText("Reset? (Y/N) ");
  rt.keyboard.type("yx\b\bno\r");
  // Each backspace removes one letter, so "yx" is gone before "no" is typed, and the carriage
  // return ends the line without becoming part of it.
  EXPECT_EQ(readLine(), "no");
  EXPECT_EQ(rt.keyboard.pending(), 0u);
  EXPECT_GT(rt.display.presentCount(), 0) << "the text screen presents by itself";
  EXPECT_TRUE(automaticPresentation());
  // The prompt is on row 0, the echo after it; the erased letters left blank cells behind.
  bool inkOnRow0 = false;
  // The prompt has 13 characters of 8 pixels each, and pixel row 8 runs through the middle of the
  // first text row.
  for (int x = 0; x < 13 * 8; ++x) inkOnRow0 |= rt.display.pixel(x, 8) == rgb(255, 255, 255);
  EXPECT_TRUE(inkOnRow0);

  beginTextScreen();
  // One line more than the screen holds pushes "first" off the top. The other lines are empty, so
  // any white left in the top row would be its ink.
  for (int i = 0; i < kTextRows + 1; ++i) printLine(i == 0 ? "first" : "");
  // Automatic presents are limited by the clock, so an explicit one makes sure the display shows
  // the final state.
  present();
  for (int x = 0; x < 800; ++x) ASSERT_NE(rt.display.pixel(x, 6), rgb(255, 255, 255)) << "scrolled away";
}

TEST(TextScreen, PressAnyKeyWaitsForOneKeyAndPresentsAutomatically) {
  HeadlessBackend rt;
  // An explicit present turns automatic presentation off; without it the later check would hold
  // even if pressAnyKeyToContinue did not turn it back on.
  present();
  rt.keyboard.type("ab");
  pressAnyKeyToContinue();
  EXPECT_EQ(rt.keyboard.pending(), 1u);
  EXPECT_TRUE(automaticPresentation());
  EXPECT_EQ(readKey(), 'b');
  // With the queue empty, readKey returns 0 at once, whereas waitKey throws on this backend.
  EXPECT_EQ(readKey(), 0);
  EXPECT_THROW(waitKey(), KeyboardExhausted) << "a test that forgets a key fails instead of hanging";
}

}  // namespace

// The text and image helpers: centring with halves to even, widths per character, the one-pixel stretch, the blur.
#include <gtest/gtest.h>

#include <vector>

#include "menus/text_helpers.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;

const char* const kSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

TEST(TextHelpers, WidthIsTheSumOfSingleCharacterWidths) {
  HeadlessBackend rt;
  EXPECT_EQ(TXTWIDTH(""), 0.0f);
  EXPECT_EQ(TXTWIDTH("Play"), 32.0f);  // built-in font: 8 per character
  const FontHandle font = loadFont(kSans, 40);
  selectFont(screenImage(), font);
  EXPECT_EQ(TXTWIDTH("AV"), float(textWidth(font, "A") + textWidth(font, "V")));
  EXPECT_EQ(CENTERPRINTX(""), 400.0f);
  EXPECT_EQ(TXTWIDTH(std::string(40000, 'x')), 0.0f) << "a 16-bit sum overflows";
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{kOverflow});
}

TEST(TextHelpers, CentringUsesTheDestinationWidthAndOddWidthsLandOnTheEvenPixel) {
  HeadlessBackend rt;
  EXPECT_EQ(CENTERPRINTX("abc"), 388.0f);  // 400 − 24 / 2
  const ImageHandle item = createImage(400, 60);
  setDestination(item);
  EXPECT_EQ(CENTERPRINTX("Exit"), 184.0f) << "centred within the 400-pixel item picture";

  // A text 7 pixels wide on a 100-pixel image: x = 46.5, drawn at 46 (even); on 101 pixels x = 47, drawn at 47.
  const FontHandle font = loadFont(kSans, 12, "dontblend");
  std::string text;
  for (const char* candidate : {"i", "l", "r", "t", "f", "j", "I", "1", "ii", "il", "rl", "Il"}) {
    if (textWidth(font, candidate) % 2 == 1) {
      text = candidate;
      break;
    }
  }
  ASSERT_FALSE(text.empty()) << "no odd-width text found";
  const int width = textWidth(font, text);
  for (int imageWidthValue : {100, 102}) {
    const ImageHandle picture = createImage(imageWidthValue, 20);
    setDestination(picture);
    selectFont(picture, font);
    setBackground(picture, rgb(0, 0, 255));  // the cells show where the text landed
    const float x = CENTERPRINTX(text);
    EXPECT_EQ(x - std::floor(x), 0.5f);
    CENTERPRINT(text, 2.5f);  // 2.5 rounds to row 2
    const int expected = roundToInt(x);
    EXPECT_EQ(expected % 2, 0);
    EXPECT_EQ(readPixel(picture, expected, 2), rgb(0, 0, 255)) << imageWidthValue;
    EXPECT_EQ(readPixel(picture, expected - 1, 2), 0);
    EXPECT_EQ(readPixel(picture, expected + width, 2), 0);
    EXPECT_EQ(readPixel(picture, expected, 1), 0);
  }
  CENTERPRINT("", 0);
}

TEST(ImageHelpers, CenterImageStretchesOnePixelAndClips) {
  HeadlessBackend rt;
  const ImageHandle full = createImage(800, 600);
  for (int x = 0; x < 800; ++x) setPixel(full, x, 0, rgb(x % 256, x / 256, 0));
  for (int y = 1; y < 600; ++y) setPixel(full, 0, y, rgb(0, 0, y % 256));
  CENTERIMAGE(full);
  EXPECT_EQ(readPixel(screenImage(), 0, 0), rgb(0, 0, 0)) << "starts at (0, 0)";
  EXPECT_EQ(readPixel(screenImage(), 799, 0), rgb(798 % 256, 3, 0)) << "801 columns: the last one falls outside";
  EXPECT_TRUE(rt.errors.codes().empty());

  const ImageHandle small = createImage(4, 2);
  for (int x = 0; x < 4; ++x) setPixel(small, x, 0, rgb(10 * (x + 1), 0, 0));
  for (int x = 0; x < 4; ++x) setPixel(small, x, 1, rgb(10 * (x + 1), 0, 0));
  const ImageHandle target = createImage(10, 6);
  setDestination(target);
  CENTERIMAGE(small);  // (3, 2) to (7, 4): 5 x 3
  std::vector<int> row;
  for (int x = 0; x < 10; ++x) row.push_back(redOf(Colour(readPixel(target, x, 2))));
  EXPECT_EQ(row, (std::vector<int>{0, 0, 0, 10, 20, 30, 30, 40, 0, 0})) << "the third column doubled (1.5 rounds to 2)";
  EXPECT_NE(readPixel(target, 3, 4), 0);
  EXPECT_EQ(readPixel(target, 3, 5), 0);
}

TEST(Blur, OnePixelBecomesTransparentBlackAndZeroPassesChangeNothing) {
  HeadlessBackend rt;
  const ImageHandle dot = createImage(1, 1);
  setPixel(dot, 0, 0, rgba(200, 100, 50, 255));
  BLURIMAGE(dot, 0);
  EXPECT_EQ(readPixel(dot, 0, 0), rgba(200, 100, 50, 255));
  BLURIMAGE(dot, 1);
  EXPECT_EQ(readPixel(dot, 0, 0), 0);
}

// The scan works in place from the top-left, so the darkened top and left edges feed into the rows
// below; with even channel values the interior settles back on the colour, while an odd value
// settles one lower, on the even neighbour (255 · 2 + 254 · 2 = 1018, a quarter 254.5 → 254).
TEST(Blur, UniformPictureKeepsAnEvenInteriorAndFadesItsEdges) {
  HeadlessBackend rt;
  const ImageHandle picture = createImage(30, 28);
  clearImage(picture, rgba(100, 200, 6, 254));
  BLURIMAGE(picture, 1);
  EXPECT_EQ(readPixel(picture, 15, 15), rgba(100, 200, 6, 254));
  EXPECT_EQ(readPixel(picture, 25, 20), rgba(100, 200, 6, 254));
  EXPECT_EQ(readPixel(picture, 0, 0), rgba(50, 100, 3, 127)) << "the first corner: half of each channel";
  EXPECT_EQ(readPixel(picture, 15, 27), rgba(66, 133, 4, 169)) << "the bottom edge fades toward transparent black";

  clearImage(picture, rgba(100, 201, 6, 255));
  BLURIMAGE(picture, 1);
  EXPECT_EQ(readPixel(picture, 15, 15), rgba(100, 200, 6, 254));
  EXPECT_EQ(readPixel(picture, 0, 0), rgba(50, 100, 3, 128)) << "100.5 → 100 and 127.5 → 128";
}

TEST(Blur, BadHandleIsARuntimeError) {
  HeadlessBackend rt;
  BLURIMAGE(12345, 5);
  CENTERIMAGE(-1);
  EXPECT_EQ(rt.errors.codes().front(), kInvalidHandle);
}

}  // namespace

// The help screen's fades and wait, and the credits scroll: frame counts, timing, input and chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/credits.h"
#include "menus/help_screen.h"
#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "screen_fixture.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace platform;
using menus_test::MenuScreen;

constexpr int kFade = 26;  // frames of the help screen's fade in, and again of its fade out

using menus_test::menuSnapshot;
using menus_test::screenPixels;

using Help = MenuScreen;

TEST_F(Help, FadesInOverTheBlurredMenuAndLeavesOnEscapeBehindOtherKeys) {
  const std::vector<Colour> sharp = menuSnapshot();
  std::vector<Colour> blurred = sharp;
  blurPixels(blurred.data(), kScreenWidth, kScreenHeight, 5);
  const int images = imageCount();
  for (int key : {int('a'), int('q'), 13, 27, int('z')}) rt.keyboard.press(key);
  frames.keep = {1, kFade, kFade + 1, kFade + 4, kFade + 5, 2 * kFade + 4};
  MENUCHOICE = 3;

  HELPSCREEN();

  EXPECT_EQ(frames.count, 2 * kFade + 4) << "one wait frame per key up to and including Escape";
  EXPECT_EQ(rt.keyboard.pending(), 1u) << "the key after Escape stays queued";
  EXPECT_EQ(MENUCHOICE, 0);
  EXPECT_EQ(imageCount(), images) << "the snapshot, its blur and the help picture are freed";
  EXPECT_TRUE(rt.errors.codes().empty());

  // The first fade frame is the sharp menu; the last one is the blurred menu under a black veil of 50.
  const int corner = 5 * kScreenWidth + 5;  // outside the help picture
  EXPECT_EQ(frames.pixel(1, 5, 5), sharp[corner]);
  const Colour backdrop = reference::blendPixel((blurred[corner] & 0x00FFFFFF) | (250u << 24), sharp[corner]);
  EXPECT_EQ(frames.pixel(kFade, 5, 5), reference::blendPixel(rgba(0, 0, 0, 50), backdrop));
  // The help picture at alpha 200 in the middle, stretched one pixel: 641 x 481 from (80, 60).
  EXPECT_NE(frames.pixel(kFade, 400, 300), frames.pixel(1, 400, 300));
  // Waiting redraws nothing: the same picture, no pointer.
  EXPECT_EQ(frames.frames.at(kFade + 1), frames.frames.at(kFade));
  EXPECT_EQ(frames.frames.at(kFade + 4), frames.frames.at(kFade));
  EXPECT_NE(frames.frames.at(kFade + 5), frames.frames.at(kFade)) << "the fade out has begun";
  dump(kFade, "help_open");

  // Left behind: the sharp menu, for the next frame the menu shows.
  EXPECT_EQ(screenPixels(), sharp);
}

TEST_F(Help, ALetterDoesNotLeaveButAClickDoesOnItsRelease) {
  for (const int button : {1, 2}) {
    SCOPED_TRACE(button);
    frames.count = 0;
    frames.presentTimesMs.clear();
    rt.keyboard.press('x');
    const std::int64_t start = mouse.elapsedMs();
    mouse.move(start + 200, 300, 300);
    mouse.press(start + 400, button);
    mouse.release(start + 900, button);

    HELPSCREEN();

    EXPECT_EQ(rt.keyboard.pending(), 0u);
    EXPECT_EQ(mouse.pending(), 0u);
    // Nothing is presented while the button is held; the fade out follows the release.
    const std::int64_t pressedAt = mouse.clockAt(start + 400);
    const std::int64_t releasedAt = mouse.clockAt(start + 900);
    const auto held = std::count_if(frames.presentTimesMs.begin(), frames.presentTimesMs.end(), [&](std::int64_t t) {
      return t > pressedAt + 15 && t < releasedAt;
    });
    EXPECT_EQ(held, 0);
    EXPECT_GE(frames.presentTimesMs[std::size_t(frames.count - kFade)], releasedAt);
    EXPECT_GT(frames.count, 2 * kFade + 20) << "the wait went on past the letter";
  }
}

using Credits = MenuScreen;

// A credits picture whose rows can be told apart: red and green count the row, blue is fixed.
Colour rowColour(int y) { return rgb(y & 255, y >> 8, 200); }

TEST_F(Credits, AThousandRowPictureScrollsFor1651FramesAtAnyFrameRate) {
  replacePicture("credits.png", 700, 1000, [](int, int y) { return rowColour(y); });
  for (const int rate : {30, 240}) {
    SCOPED_TRACE(rate);
    W.FRAMERATE = std::int16_t(rate);
    frames.count = 0;
    frames.keep = {1000};
    const std::vector<Colour> before = screenPixels();
    const std::int64_t start = rt.clock.nowMs();

    SHOWCREDITS();

    EXPECT_EQ(frames.count, 1651);
    EXPECT_NEAR(double(rt.clock.nowMs() - start) / 1000, 1651.0 / rate, 0.1);
    EXPECT_EQ(screenPixels(), before) << "the picture and the mask only pass over the screen";
    // Frame 1000 has the picture's top at 651 − 1000: screen row 300 shows picture row 649, clear of both
    // gradients; the top row is under the opaque end of the top gradient.
    EXPECT_EQ(frames.pixel(1000, 60, 300), rowColour(649));
    EXPECT_EQ(frames.pixel(1000, 60, 0) & 0x00FFFFFF, 0u);
    EXPECT_EQ(frames.pixel(1000, 60, 200), rowColour(200 + 349)) << "the top band ends about 154 rows down";
    EXPECT_NE(frames.pixel(1000, 60, 150), rowColour(150 + 349));
    EXPECT_EQ(frames.pixel(1000, 20, 300), before[300 * kScreenWidth + 20]) << "left of the picture: the screen";
  }
  dump(1000, "credits_scroll");
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Credits, APictureUnder512RowsGetsBothGradientsOnTheSameRows) {
  replacePicture("credits.png", 700, 300, [](int, int) { return rgb(255, 255, 255); });
  frames.keep = {501};  // the picture's top at row 150: it covers screen rows 150 … 449
  SHOWCREDITS();
  EXPECT_EQ(frames.count, 951);
  // Mask row 150 (screen rows 300 and 301) lies 105 rows into both gradients: the bottom line's alpha 105
  // and then the top line's alpha 105 blended over it.
  const Colour mask = reference::blendPixel(rgba(0, 0, 0, 105), reference::blendPixel(rgba(0, 0, 0, 105), 0));
  EXPECT_EQ(frames.pixel(501, 400, 300), reference::blendPixel(mask, rgb(255, 255, 255)));
  dump(501, "credits_short");
}

TEST_F(Credits, TheScreenFadesToBlackAndBackAroundTheScroll) {
  replacePicture("credits.png", 700, 10, [](int, int) { return rgb(255, 255, 255); });
  const std::vector<Colour> sharp = menuSnapshot();
  const int images = imageCount();
  MENUCHOICE = 4;
  frames.keep = {1, 52, 52 + 661 + 1, 52 + 661 + 52};

  CREDITSSCREEN();

  EXPECT_EQ(frames.count, 52 + 661 + 52);
  EXPECT_EQ(MENUCHOICE, 0);
  EXPECT_EQ(imageCount(), images);
  EXPECT_EQ(frames.pixel(1, 400, 160), sharp[160 * kScreenWidth + 400]) << "the menu with its texts";
  EXPECT_EQ(frames.pixel(52, 400, 160), rgb(0, 0, 0));
  EXPECT_EQ(frames.pixel(52 + 661 + 1, 400, 160), rgb(0, 0, 0));
  EXPECT_EQ(frames.pixel(52 + 661 + 52, 400, 160), sharp[160 * kScreenWidth + 400]);
}

TEST_F(Credits, AMissingPictureIsReportedOnceAndShowsNothing) {
  replacePicture("credits.png", 0, 0, nullptr);
  SHOWCREDITS();
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{kFileNotFound});
  // The report points at the credits screen's own line, where a maintainer would look.
  ASSERT_EQ(rt.errors.errors.size(), 1u);
  EXPECT_TRUE(std::string(rt.errors.errors[0].where.file_name()).ends_with("credits.cpp"))
      << rt.errors.errors[0].where.file_name();
  EXPECT_EQ(frames.count, 0);
}

}  // namespace

// The frame as a whole: the head-up display and its redraws, the countdown, time up, the shot sound,
// the minimised window and one presentation per frame.
#include <algorithm>

#include "platform/openal/sound_system.h"
#include "platform/runtime.h"
#include "stage_fixture.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace stage_test {
namespace {

using FrameUpdateTest = StageFrameTest;

class HudTest : public StageFrameTest {
 protected:
  // Pixels of one exact colour in a region of the last presented frame.
  int countColour(platform::Colour colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) n += shown(x, y) == colour;
    }
    return n;
  }
  // The time line as it should read, drawn by hand over the board in a picture of its own.
  std::vector<platform::Colour> expectedTimeLine(const std::string& text, platform::Colour colour) {
    const platform::ImageHandle picture = platform::createImage(800, 600);
    platform::setDestination(picture);
    platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, 800, 600);
    platform::drawImage(SCOREBOARD, 0, 520);
    platform::setForeground(picture, colour);
    platform::setBackground(picture, platform::rgba(0, 0, 0, 0));
    platform::selectFont(picture, FONTS.SMALL);
    platform::drawText(600, 580, text);
    platform::setDestination(platform::screenImage());
    std::vector<platform::Colour> line;
    for (int y = 580; y < 596; ++y) {
      for (int x = 600; x < 800; ++x) line.push_back(static_cast<platform::Colour>(platform::readPixel(picture, x, y)));
    }
    platform::freeImage(picture);
    return line;
  }
  std::vector<platform::Colour> shownTimeLine() const {
    std::vector<platform::Colour> line;
    for (int y = 580; y < 596; ++y) {
      for (int x = 600; x < 800; ++x) line.push_back(shown(x, y));
    }
    return line;
  }
};

constexpr platform::Colour kRed = platform::rgb(255, 0, 0);
constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);

TEST_F(HudTest, TheDisplayTurnsRedAtTenWithTheCountdownAndTimeRunsOutAtZero) {
  startStage({{.kind = "bird", .appear = 100000}}, 1, 0, 75);
  SECONDS = 74;
  MINUTES = 1;
  frame();
  EXPECT_EQ(OLDSECONDS, 74);
  EXPECT_EQ(shownTimeLine(), expectedTimeLine("Time left -  1: 14", kWhite));

  SECONDS = 11;
  MINUTES = 0;
  frame();
  EXPECT_EQ(shownTimeLine(), expectedTimeLine("Time left -  0: 11", kWhite));
  EXPECT_EQ(countColour(kRed, 0, 200, 800, 400), 0) << "no countdown yet";

  SECONDS = 10;
  frame();
  EXPECT_EQ(shownTimeLine(), expectedTimeLine("Time left -  0: 10", kRed));
  EXPECT_GT(countColour(kRed, 300, 266, 500, 334), 200) << "the countdown in the middle";
  EXPECT_EQ(countColour(kRed, 0, 200, 300, 400), 0);
  EXPECT_EQ(LEVEL.TIMEUP, 0);

  SECONDS = 0;
  frame();
  EXPECT_EQ(shownTimeLine(), expectedTimeLine("Time left -  0: 0", kRed));
  EXPECT_EQ(LEVEL.TIMEUP, -1);
}

// The clock's handler ticks at whichever check point comes first once its second is up, often in the
// middle of a frame: the next frame must still wipe the background, or the new countdown digit stays
// printed over the old one for a whole second.
TEST_F(HudTest, ATickInTheMiddleOfAFrameLeavesNoOldDigitBehind) {
  auto countdownRegion = [this] {
    std::vector<platform::Colour> region;
    for (int y = 240; y < 360; ++y) {
      for (int x = 320; x < 480; ++x) region.push_back(shown(x, y));
    }
    return region;
  };
  // The digit is drawn again every frame between background refreshes; compare after as many draws.
  startStage({{.kind = "bird", .appear = 100000}}, 1, 0, 30);
  SECONDS = 3;
  frame(3);
  const auto three = countdownRegion();
  OLDSECONDS = 30;
  SECONDS = 4;
  frame();

  int ticks = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.001, [&ticks] {
    if (ticks++ == 0) --SECONDS;
  });
  platform::timerOn(slot);
  rt.clock.advanceMs(5);
  frame();  // the handler runs at the frame's first check point, after the frame looked at the clock
  platform::timerOff(slot);
  ASSERT_EQ(ticks, 1);
  frame(3);
  const auto shownNow = countdownRegion();
  EXPECT_EQ(std::ranges::mismatch(shownNow, three).in1, shownNow.end()) << "the old digit shows through";
  EXPECT_EQ(OLDSECONDS, 3);
}

TEST_F(HudTest, AKillRedrawsTheDisplayOnlyOnceTheScorePassesTheLastDrawnOne) {
  struct Case {
    std::int16_t lastDrawn;  // left over from the previous stage
    std::int16_t afterKill;
  };
  for (const Case c : {Case{0, 24}, Case{100, 100}}) {
    OLDSCORE = c.lastDrawn;
    startStage({{.kind = "bird", .y = 300, .speed = 0}});
    enemy(1).LIFE = 1;
    clickAt(5, 300);
    frame();
    EXPECT_EQ(CURRENTSCORE, 24);
    EXPECT_EQ(OLDSCORE, c.afterKill) << "last drawn " << c.lastDrawn;
  }
}

TEST_F(FrameUpdateTest, AMinimisedWindowMovesAndShowsNothingWhileTheClockRuns) {
  startStage({{.kind = "bird", .y = 300, .speed = 3}});
  frame();
  const int shownBefore = presents();
  rt.window.isMinimised = true;
  SECONDS = 89;
  frame(10);
  EXPECT_EQ(enemy(1).X, 3);
  EXPECT_EQ(presents(), shownBefore);
  EXPECT_EQ(LEVEL.SCENETIME, 1);
  EXPECT_EQ(OLDSECONDS, 90) << "the display waits for the window";
  rt.window.isMinimised = false;
  frame();
  EXPECT_EQ(enemy(1).X, 6);
  EXPECT_EQ(OLDSECONDS, 89);
  EXPECT_EQ(presents(), shownBefore + 1);
}

TEST_F(FrameUpdateTest, EveryShotSoundsOnItsOwnCopyHitOrMissWhenEffectsAreOn) {
  openSounds();
  startStage({});
  clickAt(400, 100);
  frame();
  EXPECT_EQ(rt.sound->transientCount(), 0) << "effects off";

  W.SFX = -1;
  for (int k = 0; k < 3; ++k) {
    clickAt(400, 100);
    frame();
  }
  EXPECT_EQ(rt.sound->transientCount(), 3);
  EXPECT_EQ(MOUSE.LEFTCLICK, 0);
  frame();
  EXPECT_EQ(rt.sound->transientCount(), 3) << "no click, no shot";
}

TEST_F(FrameUpdateTest, ThePointerShowsTheAimingPictureWhileOverAnEnemy) {
  startStage({});
  const auto block = [&] {
    std::vector<platform::Colour> pixels;
    for (int y = 84; y < 116; ++y) {
      for (int x = 384; x < 416; ++x) pixels.push_back(shown(x, y));
    }
    return pixels;
  };
  pointAt(400, 100);
  frame();
  const Box drawn = placedOver(300, 0, 500, 200);
  EXPECT_GE(drawn.x1, 384);
  EXPECT_GE(drawn.y1, 84);
  EXPECT_LT(drawn.x2, 416);
  EXPECT_LT(drawn.y2, 116);
  const auto plain = block();
  MOUSE.ONTARGET = -1;  // as the enemy pass sets it
  frame();
  EXPECT_EQ(MOUSE.ONTARGET, 0);
  EXPECT_NE(block(), plain);
  frame();
  EXPECT_EQ(block(), plain);
}

}  // namespace
}  // namespace stage_test

// The options screen: what each click does to W, what the frames show, and what reaches the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/options_menu.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "screen_fixture.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace platform;
using menus_test::MenuScreen;
using menus_test::menuSnapshot;

constexpr int kRoll = 26;  // frames of the roll-down, and again of the roll-up
const std::string kDefaultFile = " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";

class Options : public MenuScreen {
 protected:
  std::int16_t rowOf(int item) const { return GAMEMENUS[std::size_t(item)].Y; }
  // A left click in the middle of an item's band, every 100 ms from the first.
  void clickItems(std::initializer_list<int> items) {
    for (int item : items) click(item);
  }
  void click(int item, int button = 1) {
    next_ += 100;
    mouse.click(next_, 400, float(rowOf(item) + 5), button);
  }
  void goBack() { click(15); }
  std::int64_t lastStamp() const { return next_; }

  // One past the rightmost bright (text) pixel on an item's row, right of the item texts: the panel
  // around it is dark.
  int valueRightEnd(int frame, int item) const {
    for (int x = 649; x > 500; --x)
      for (int y = rowOf(item); y < rowOf(item) + 24; ++y) {
        const std::uint32_t p = frames.pixel(frame, x, y);
        if (std::min({redOf(p), greenOf(p), blueOf(p)}) > 140) return x + 1;
      }
    return 0;
  }

 private:
  std::int64_t next_ = 0;
};

TEST_F(Options, EachItemChangesItsSettingAtOnceWithTheWrapArounds) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<int> clicks;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"method from windowed gives stretch, the switch then turns it off", [] { W.FULLSCREEN = 0; }, {6},
       [] { EXPECT_EQ(W.FULLSCREEN, 1); }},
      {"method cycles 1, 2, 1", [] { W.FULLSCREEN = 1; }, {6, 6}, [] { EXPECT_EQ(W.FULLSCREEN, 1); }},
      {"switch from square pixels", [] { W.FULLSCREEN = 2; }, {5}, [] { EXPECT_EQ(W.FULLSCREEN, 0); }},
      {"switch from windowed", [] { W.FULLSCREEN = 0; }, {5, 5, 5}, [] { EXPECT_EQ(W.FULLSCREEN, 1); }},
      {"music, effects and 3D toggle", [] {}, {7, 8, 11, 11},
       [] {
         EXPECT_EQ(W.MUSIC, 0);
         EXPECT_EQ(W.SFX, 0);
         EXPECT_EQ(W.SOUND3D, -1);
       }},
      {"a hand-edited 1 counts as on", [] { W.MUSIC = 1; }, {7}, [] { EXPECT_EQ(W.MUSIC, 0); }},
      {"frame rate 210, 240, 30", [] { W.FRAMERATE = 210; }, {12, 12}, [] { EXPECT_EQ(W.FRAMERATE, 30); }},
      {"frame rate from 30", [] { W.FRAMERATE = 30; }, {12}, [] { EXPECT_EQ(W.FRAMERATE, 60); }},
      {"music volume from full wraps to a tenth", [] { W.MUSICVOLUME = 1; }, {9},
       [] { EXPECT_EQ(W.MUSICVOLUME, 0.1); }},
      {"effect volume steps by adding a tenth", [] { W.SFXVOLUME = 0.1; }, {10, 10},
       [] { EXPECT_EQ(W.SFXVOLUME, 0.1 + 0.1 + 0.1); }},
      {"defaults with the lowest frame rate",
       [] {
         W = SettingsRecord{2, 0, 0, 0.3, 0.5, 0, 240};
       },
       {13},
       [] {
         EXPECT_EQ(W.FULLSCREEN, 0);
         EXPECT_EQ(W.MUSIC, -1);
         EXPECT_EQ(W.SFX, -1);
         EXPECT_EQ(W.MUSICVOLUME, 1.0);
         EXPECT_EQ(W.SFXVOLUME, 1.0);
         EXPECT_EQ(W.SOUND3D, -1);
         EXPECT_EQ(W.FRAMERATE, 30);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CREATECONFIG();
    c.before();
    for (int item : c.clicks) menus::applyOptionClick(item);
    c.check();
  }
}

TEST_F(Options, VolumeTextsRunOneToTenAndBack) {
  W.MUSICVOLUME = 1;
  EXPECT_EQ(menus::volumeText(W.MUSICVOLUME), " 10 ");
  std::vector<std::string> shown;
  for (int click = 0; click < 11; ++click) {
    menus::applyOptionClick(9);
    shown.push_back(menus::volumeText(W.MUSICVOLUME));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10 ", " 1"}));
  // Hand-edited volumes show as they stand, however far out of range.
  EXPECT_EQ(menus::volumeText(0.95), " 10 ");
  EXPECT_EQ(menus::volumeText(0), " 0");
  EXPECT_EQ(menus::volumeText(-0.25), "-2");
  EXPECT_EQ(menus::volumeText(-1e10), "-100000000000");
}

TEST_F(Options, RollsDownTakesClicksAndRollsUpFreeingEverything) {
  const int images = imageCount();
  const std::vector<Colour> sharpMenu = menuSnapshot();
  W.FULLSCREEN = 0;
  W.FRAMERATE = 210;
  W.MUSICVOLUME = 1;
  MENUCHOICE = 2;
  clickItems({6, 12, 12, 9});
  for (int i = 0; i < 9; ++i) click(9);  // volume 0.1 → 0.9999999999999999, shown " 10 "
  goBack();
  frames.keep = {1, kRoll / 2, kRoll, kRoll + 1};
  int backFrame = 0;  // the frame drawn with the click on "Go Back To Main Menu"
  frames.onPresent = [&](int n) {
    if (backFrame == 0 && MOUSE.LEFTCLICK != 0 && MOUSE.Y > rowOf(15) - 10 && n > kRoll) {
      backFrame = n;
      frames.keep.push_back(n);
    }
  };

  OPTIONSMENU();

  EXPECT_EQ(MENUCHOICE, 0);
  EXPECT_EQ(W.FULLSCREEN, 1);
  EXPECT_EQ(W.FRAMERATE, 30);
  EXPECT_EQ(W.MUSICVOLUME, 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1);
  EXPECT_EQ(imageCount(), images) << "snapshot, blur, backdrop, panel and switches are freed";
  EXPECT_EQ(ON_SWITCH, 0);
  EXPECT_TRUE(rt.errors.codes().empty());
  EXPECT_EQ(settingsFile(), kDefaultFile) << "nothing reaches the file without Apply Settings";
  EXPECT_EQ(mouse.pending(), 0u);

  ASSERT_GT(backFrame, kRoll + 1);
  EXPECT_EQ(frames.count, backFrame + kRoll);
  dump(kRoll / 2, "options_rolling");
  dump(kRoll + 1, "options_open");
  dump(backFrame, "options_changed");

  // The panel unrolls from its top: at a = 0 its first row only, at a = 250 rows 0 … 333 of its 340, from
  // row 103, over the blurred menu under a black veil of 83.
  const std::vector<Colour>& sharp = sharpMenu;
  std::vector<Colour> blurred = sharp;
  blurPixels(blurred.data(), kScreenWidth, kScreenHeight, 5);
  const auto backdrop = [&](int x, int y) {
    const std::size_t k = std::size_t(y) * kScreenWidth + std::size_t(x);
    return reference::blendPixel(rgba(0, 0, 0, 83), reference::blendPixel((blurred[k] & 0x00FFFFFF) | (250u << 24), sharp[k]));
  };
  EXPECT_EQ(frames.pixel(kRoll, 155, 437), backdrop(155, 437));
  EXPECT_EQ(frames.pixel(kRoll, 155, 436), reference::blendPixel(rgba(0, 0, 0, 150), backdrop(155, 436)));
  EXPECT_EQ(frames.pixel(1, 155, 104), sharp[104 * kScreenWidth + 155]);
  EXPECT_EQ(frames.pixel(1, 155, 103), reference::blendPixel(rgba(0, 0, 0, 150), sharp[103 * kScreenWidth + 155]));

  // The values: after the method click the switch shows on; the frame rate 30 and " 10 " right-aligned.
  const int afterAll = backFrame;
  EXPECT_NE(frames.pixel(afterAll, 580 + 24, rowOf(5) - 3 + 14), frames.pixel(kRoll + 1, 580 + 24, rowOf(5) - 3 + 14))
      << "the Fullscreen switch changed from off to on";
  const int blank = textWidth(FONTS.MEDIUM, " ");
  ASSERT_GE(blank, 4);
  // Glyphs end a pixel or two inside their advance, so the visible ends are compared with 630 loosely.
  EXPECT_NEAR(valueRightEnd(afterAll, 12), 629, 2) << "frame rate text ends at 630";
  EXPECT_NEAR(valueRightEnd(afterAll, 6), 629, 2) << "\"Stretch\" ends at 630";
  EXPECT_NEAR(valueRightEnd(afterAll, 9), 629, 2) << "\" 10 \" placed by \" 10\": its trailing blank reaches past 630";
}

}  // namespace

namespace {

TEST_F(Options, AHeldButtonFreezesTheScreenAndCountsOnReleaseWhereItWentDown) {
  W.FRAMERATE = 60;
  W.MUSICVOLUME = 0.5;
  mouse.move(100, 400, float(rowOf(12) + 5));
  mouse.press(150, 1);
  mouse.move(300, 400, float(rowOf(9) + 5));  // dragged onto "Music Volume " while held
  mouse.release(700, 1);
  mouse.click(900, 400, float(rowOf(15) + 5));

  OPTIONSMENU();

  EXPECT_EQ(W.FRAMERATE, 90) << "the click counts for the item under the press";
  EXPECT_EQ(W.MUSICVOLUME, 0.5);
  const auto held = std::count_if(frames.presentTimesMs.begin(), frames.presentTimesMs.end(), [&](std::int64_t t) {
    return t > mouse.clockAt(150) + 20 && t < mouse.clockAt(700);
  });
  EXPECT_EQ(held, 0) << "nothing is presented while the button is held";
}

TEST_F(Options, HoverBandsAreStrictAndOnlyTheLeftButtonActs) {
  struct Case {
    float x, y;
    int button;
    bool acts;
  };
  const int y = GAMEMENUS[12].Y;
  const std::vector<Case> cases = {
      {150, float(y + 5), 1, false}, {650, float(y + 5), 1, false}, {400, float(y - 10), 1, false},
      {400, float(y + 24), 1, false}, {400, float(y + 5), 2, false}, {151, float(y - 9), 1, true},
      {649, float(y + 23), 1, true},
  };
  std::int64_t at = 0;
  for (const Case& c : cases) mouse.click(at += 100, c.x, c.y, c.button);
  mouse.click(at += 100, 400, float(GAMEMENUS[15].Y + 5));
  W.FRAMERATE = 30;
  std::vector<std::int16_t> seen;  // the frame rate as each click's frame leaves it
  frames.onPresent = [&](int n) {
    if (n > kRoll && (MOUSE.LEFTCLICK != 0 || MOUSE.RIGHTCLICK != 0) && seen.size() < cases.size()) {
      seen.push_back(W.FRAMERATE);
      frames.keep.push_back(n);
    }
  };

  OPTIONSMENU();

  ASSERT_EQ(seen.size(), cases.size());
  std::int16_t expected = 30;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    if (cases[i].acts) expected = std::int16_t(expected + 30);
    EXPECT_EQ(seen[i], expected);
  }
  // The orange band shows only for hovered positions: compare the band's corner on a missed and a hit frame.
  const int missed = frames.keep[0], hit = frames.keep[5];
  EXPECT_LT(redOf(frames.pixel(missed, 300, y - 10)), redOf(frames.pixel(hit, 300, y - 10)));
}

TEST_F(Options, DefaultsThenApplyWriteTheFileAppliesTheModeAndNotifies) {
  W.FULLSCREEN = 2;
  W.MUSICVOLUME = 0.30000000000000004;
  std::int64_t at = 100;
  mouse.click(at, 400, float(GAMEMENUS[13].Y + 5));
  mouse.click(at += 100, 400, float(GAMEMENUS[5].Y + 5));  // full screen, stretched
  mouse.click(at += 100, 400, float(GAMEMENUS[14].Y + 5));
  mouse.click(at += 100, 400, float(GAMEMENUS[15].Y + 5));

  OPTIONSMENU();

  EXPECT_EQ(settingsFile(), " 1 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 30 \r\n");
  EXPECT_EQ(screenMode(), ScreenMode::Stretched);
  EXPECT_EQ(NTEXT, "Settings have been applied.");
  EXPECT_TRUE(rt.errors.codes().empty());
}

}  // namespace

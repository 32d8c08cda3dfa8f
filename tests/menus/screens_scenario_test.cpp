// The options, help and credits screens reached from the real main menu, played headless from start-up to
// "Exit": the settings file, W and chosen frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_scenario.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

const std::string kDefaultFile = " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";

// The rows GAMEMENUS holds once start-up has rendered the items: main-menu entries 60 apart from 150,
// option items 34 apart from 113.
constexpr int rowOf(int item) { return item < 5 ? 150 + 60 * item : 113 + 34 * (item - 5); }

// A player reading the game as it runs: each step waits for its moment, then acts, in order. The menu
// reacts to a held button while the overlay screens count a press on its release, so a press that picks
// an entry is released only once the chosen screen is open (drawing takes no game time headless, so a
// release stamped with a time could land inside the new screen's first wait and count there).
class Player {
 public:
  using Moment = std::function<bool(replay::Session&)>;
  using Action = std::function<void(replay::Session&)>;

  Player& then(Moment when, Action act) {
    steps_.push_back({std::move(when), std::move(act)});
    return *this;
  }
  // The main-menu entry pressed at `ms`, released at the first poll of the screen it opens.
  Player& choose(int ms, int entry, Moment opened) {
    then(at(ms), [entry](replay::Session& s) {
      s.moveTo(400, float(rowOf(entry) + 15));
      s.press(1);
    });
    return then(std::move(opened), [](replay::Session& s) { s.release(1); });
  }
  // An options item clicked at `ms`, held 60 ms.
  Player& option(int ms, int item) {
    then(at(ms), [item](replay::Session& s) {
      s.moveTo(400, float(rowOf(item) + 5));
      s.press(1);
    });
    return then(at(ms + 60), [](replay::Session& s) { s.release(1); });
  }
  Player& key(int ms, int code) {
    return then(at(ms), [code](replay::Session& s) { s.key(code); });
  }
  // "Exit" held from `ms` until the program ends.
  Player& exit(int ms) {
    return then(at(ms), [](replay::Session& s) {
      s.moveTo(400, float(rowOf(4) + 15));
      s.press(1);
    });
  }

  static Moment at(int ms) {
    return [ms](replay::Session& s) { return s.elapsedMs() >= ms; };
  }
  static bool optionsOpen(replay::Session&) { return GFX != 0; }
  static bool helpOpen(replay::Session&) { return K != 0; }
  static bool anyTime(replay::Session&) { return true; }

  void operator()(replay::Session& s) {
    while (next_ < steps_.size() && steps_[next_].when(s)) steps_[next_++].act(s);
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  struct Step {
    Moment when;
    Action act;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

scenario::Outcome play(Player& player, std::function<void(replay::Session&)> onPresent = {}) {
  scenario::Scenario s;
  s.run.maxSeconds = 120;
  s.run.onPoll = [&player](replay::Session& session) { player(session); };
  s.run.onPresent = std::move(onPresent);
  auto outcome = scenario::play(s);
  EXPECT_TRUE(player.done());
  return outcome;
}

// Grabs the frame presented right after `ms` of game time while `open` holds (the display composes only
// frames a test asks for: the one after the request is kept).
struct FrameGrab {
  int ms;
  std::vector<std::uint32_t> pixels;
  bool asked = false;
  void onPresent(replay::Session& s, bool open) {
    auto& display = s.backend().display;
    if (asked && pixels.empty()) {
      pixels = display.lastFrame();
      display.keepLastFrame = false;
    } else if (!asked && open && s.elapsedMs() >= ms) {
      asked = true;
      display.keepLastFrame = true;  // the next present composes and keeps its frame
    }
  }
};

TEST(OptionsScenario, SettingsChangedAppliedAndKeptThroughExit) {
  Player player;
  player.choose(8000, 1, Player::optionsOpen)
      .option(8600, 6)    // windowed → stretched: the switch turns on
      .option(8800, 12)   // 90 → 120
      .option(9000, 12)   // → 150
      .option(9200, 9)    // music volume 1 → 0.1
      .option(9400, 14)   // Apply Settings
      .option(11000, 15)  // back to the menu
      .exit(12000);
  FrameGrab before{8400, {}}, notified{10200, {}};
  const auto outcome = play(player, [&](replay::Session& s) {
    before.onPresent(s, GFX != 0);
    notified.onPresent(s, GFX != 0);
  });

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), " 1 \r\n-1 \r\n-1 \r\n .1 \r\n 1 \r\n-1 \r\n 150 \r\n");
  EXPECT_EQ(W.FULLSCREEN, 1);
  EXPECT_EQ(W.FRAMERATE, 150);
  EXPECT_EQ(W.MUSICVOLUME, 0.1);
  EXPECT_EQ(MENUCHOICE, 5);

  ASSERT_FALSE(before.pixels.empty());
  ASSERT_FALSE(notified.pixels.empty());
  const auto pixel = [](const std::vector<std::uint32_t>& f, int x, int y) { return scenario::pixelAt(f, x, y); };
  // The "Fullscreen" switch: off before the method click, then on like the "Music " switch two rows down.
  const int fullscreenRow = rowOf(5) - 3 + 14, musicRow = rowOf(7) - 3 + 14;
  EXPECT_NE(pixel(before.pixels, 580 + 34, fullscreenRow), pixel(before.pixels, 580 + 34, musicRow));
  EXPECT_EQ(pixel(notified.pixels, 580 + 34, fullscreenRow), pixel(notified.pixels, 580 + 34, musicRow));
  // The notification card hangs from the top edge, light over the dark backdrop.
  EXPECT_GT(platform::redOf(pixel(notified.pixels, 400, 30)), 200);
  EXPECT_LT(platform::redOf(pixel(before.pixels, 400, 30)), 200);
}

TEST(OptionsScenario, LeavingWithoutApplyingKeepsWButNotTheFile) {
  Player player;
  player.choose(8000, 1, Player::optionsOpen).option(8600, 12).option(8800, 11).option(9000, 15).exit(10000);
  const auto outcome = play(player);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kDefaultFile);
  EXPECT_EQ(W.FRAMERATE, 120);
  EXPECT_EQ(W.SOUND3D, 0);
}

TEST(OptionsScenario, DefaultsThenApplyWriteThirtyFramesASecond) {
  Player player;
  player.choose(8000, 1, Player::optionsOpen).option(8600, 7).option(8800, 13).option(9000, 14).option(9200, 15).exit(10500);
  const auto outcome = play(player);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 30 \r\n");
}

TEST(HelpScenario, LettersDoNotLeaveTheHelpButEscapeDoes) {
  Player player;
  bool openAfterLetters = false, closedAfterEscape = false;
  player.choose(8000, 2, Player::helpOpen)
      .key(8600, 'a')
      .key(8700, 'x')
      .then(Player::at(9100), [&](replay::Session&) { openAfterLetters = K != 0; })
      .key(9200, 27)
      .then(Player::at(9400), [&](replay::Session&) { closedAfterEscape = K == 0; })
      .exit(10000);
  const auto outcome = play(player);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_TRUE(openAfterLetters);
  EXPECT_TRUE(closedAfterEscape);
}

// The main menu acts on a press, so a plain click on an entry is still held when the chosen screen is
// up: its release belongs to the menu and must not count as a click on the new screen.
TEST(MenuClickCarryOver, AQuickClickOnAnEntryIsNoClickOnTheScreenItOpens) {
  const auto quickClick = [](Player& player, int ms, int entry) {
    player.then(Player::at(ms), [entry](replay::Session& s) {
      s.moveTo(400, float(rowOf(entry) + 15));
      s.press(1);
    });
    player.then(Player::at(ms + 100), [](replay::Session& s) { s.release(1); });
  };
  bool helpStayedUp = false, helpClosedByClick = false;
  Player player;
  quickClick(player, 8000, 2);  // "Help"
  player.then(Player::at(8600), [&](replay::Session&) { helpStayedUp = K != 0; })
      .option(8700, 9)  // any click closes the help
      .then(Player::at(9300), [&](replay::Session&) { helpClosedByClick = K == 0; });
  quickClick(player, 10000, 1);  // "Options": the release is over the "SFX" row
  player.option(10600, 15).exit(11600);
  const auto outcome = play(player);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_TRUE(helpStayedUp);
  EXPECT_TRUE(helpClosedByClick);
  EXPECT_EQ(W.SFX, -1) << "the options screen took the menu's release as a click";
  EXPECT_EQ(W.MUSIC, -1);
  EXPECT_EQ(W.MUSICVOLUME, 1);
}

TEST(CreditsScenario, TheCreditsRollToTheirEndAndTheMenuComesBack) {
  // The credits picture is 1500 rows: 2151 scrolling frames at 90 a second, about 24 seconds.
  long creditsFrames = 0;
  Player player;
  player.choose(8000, 3, [&](replay::Session&) { return creditsFrames > 0; }).exit(35000);
  const auto outcome = play(player, [&](replay::Session&) {
    if (BD != 0) ++creditsFrames;  // the screen keeps its snapshot from the first fade frame to the last
  });
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(creditsFrames, 52 + 651 + 1500 + 52);
  EXPECT_EQ(MENUCHOICE, 5);
}

}  // namespace

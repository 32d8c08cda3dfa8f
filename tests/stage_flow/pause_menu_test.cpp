// The pause menu inside a stage: the game frozen (clock and sounds held), the items and their values, leaving
// to the main menu without saving, and the held sounds restarting from their start on resume.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime.h"
#include "stage_scenario.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace stage_flow_test;

constexpr int kEsc = 27;
const std::string kDefaultSettings = " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";

// Root mean square of the captured stereo mix between two game times (the mix follows the game clock).
double loudness(const std::vector<float>& mix, std::int64_t fromMs, std::int64_t toMs) {
  const auto first = static_cast<std::size_t>(fromMs * 441 / 10) * 2, last = static_cast<std::size_t>(toMs * 441 / 10) * 2;
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = first; i < last && i < mix.size(); ++i, ++n) sum += double(mix[i]) * mix[i];
  return n == 0 ? -1 : std::sqrt(sum / double(n));
}

bool stageRunning() { return LEVELSTAGE == 1 && LEVEL.SCENE > 0 && LEVEL.QUIT == 0; }

// Esc three seconds into a stage; in the menu the clock stands still, "Music Volume" wraps from 10 to 1,
// "SFX Volume" steps twice, and "Exit to Main Menu" leaves at once: nothing is saved, the settings file is
// not written, and the menu follows.
TEST(PauseMenu, TheGameIsFrozenAndLeavingSavesNothing) {
  auto s = Stages{}.stage(1, endlessStage(60), endlessList()).stage(2, emptyStage()).scenario();
  std::int64_t pausedAt = -1;
  std::int16_t secondsEarly = -1, secondsLate = -2;
  std::vector<std::uint32_t> menuFrame;
  int step = 0;
  Clicker clicker;
  MenuExit exit;
  s.run.onPoll = [&](replay::Session& session) {
    clicker.poll(session);
    if (pausedAt < 0 && stageRunning() && SECONDS <= 57) {
      session.key(kEsc);
      pausedAt = session.elapsedMs();
      session.backend().display.keepLastFrame = true;
      return;
    }
    if (pausedAt < 0 || clicker.busy()) return;
    const std::int64_t inMenu = session.elapsedMs() - pausedAt;
    if (step == 0 && inMenu >= 1000) {
      secondsEarly = SECONDS;
      ++step;
    } else if (step == 1 && inMenu >= 3000) {
      secondsLate = SECONDS;
      menuFrame = session.backend().display.lastFrame();
      clicker.clickAt(session, 400, 276);  // "Music Volume"
      ++step;
    } else if (step == 2 || step == 3) {
      clicker.clickAt(session, 400, 310);  // "SFX Volume"
      ++step;
    } else if (step == 4) {
      clicker.clickAt(session, 400, 344);  // "Exit to Main Menu"
      ++step;
    } else if (step == 5) {
      exit.poll(session);  // "Exit" in the main menu
    }
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(secondsEarly, secondsLate);
  EXPECT_EQ(W.MUSICVOLUME, 0.1);
  EXPECT_NEAR(W.SFXVOLUME, 0.2, 1e-9);
  EXPECT_EQ(LEVEL.QUIT, 0);
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(0, 1));  // as the stage's start made it
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kDefaultSettings);
  ASSERT_FALSE(menuFrame.empty());
  dumpPng(menuFrame, "stage_flow_pause_menu");
  // The panel's top edge: darker than the blurred stage above it.
  const auto brightness = [&](int x, int y) {
    const std::uint32_t p = menuFrame[std::size_t(y) * 800 + std::size_t(x)];
    return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
  };
  EXPECT_LT(brightness(400, 226), brightness(400, 216));
}

// A volume steps past full only when the sum, as the 32-bit value the sound takes, is above 1: a hand-edited
// 0.9000000001 steps to a sum that is 1 as such a value and so stays, while a full 1 wraps to a tenth.
TEST(PauseMenu, AVolumeWrapsOnlyWhenItsStepGoesAboveFull) {
  auto s = Stages{}.stage(1, endlessStage(60), endlessList()).scenario();
  s.files["Settings/settings.dat"] = " 0 \r\n-1 \r\n-1 \r\n .9000000001 \r\n 1 \r\n-1 \r\n 90 \r\n";
  std::int64_t pausedAt = -1;
  int step = 0;
  Clicker clicker;
  MenuExit exit;
  s.run.onPoll = [&](replay::Session& session) {
    clicker.poll(session);
    if (pausedAt < 0 && stageRunning() && SECONDS <= 58) {
      session.key(kEsc);
      pausedAt = session.elapsedMs();
      return;
    }
    if (pausedAt < 0 || clicker.busy() || session.elapsedMs() - pausedAt < 1000) return;
    if (step == 0) {
      clicker.clickAt(session, 400, 276);  // "Music Volume"
    } else if (step == 1) {
      clicker.clickAt(session, 400, 310);  // "SFX Volume"
    } else if (step == 2) {
      clicker.clickAt(session, 400, 344);  // "Exit to Main Menu"
    } else {
      exit.poll(session);  // "Exit" in the main menu
    }
    ++step;
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(W.MUSICVOLUME, 0.9000000001 + 0.1);
  EXPECT_EQ(W.SFXVOLUME, 0.1);
}

// Esc pressed while the middle button is down closes the menu and is used up there: the button let go
// during the closing animation leaves no Esc behind to open the menu again, so play goes on.
TEST(PauseMenu, EscWithTheMiddleButtonDownClosesTheMenuForGood) {
  auto s = Stages{}.stage(1, endlessStage(60), endlessList()).scenario();
  s.run.maxSeconds = 25;
  int phase = 0, pollsSincePresent = 0;
  std::int64_t at = -1;
  std::int32_t sceneTimeAtResume = -1, sceneTimeLater = -1;
  s.run.onPoll = [&](replay::Session& session) {
    ++pollsSincePresent;
    const std::int64_t now = session.elapsedMs();
    if (phase == 0 && stageRunning() && SECONDS <= 58) {
      session.key(kEsc);
      at = now;
      phase = 1;
    } else if (phase == 1 && now - at >= 1000) {
      session.press(3);
      session.key(kEsc);
      phase = 2;
    } else if (phase == 3 && now - at >= 1000) {
      sceneTimeLater = LEVEL.SCENETIME;
      phase = 4;
    }
  };
  s.run.onPresent = [&](replay::Session& session) {
    // Two frames with no poll between them: the menu is rolling shut.
    if (phase == 2 && pollsSincePresent == 0) {
      session.release(3);
      sceneTimeAtResume = LEVEL.SCENETIME;
      at = session.elapsedMs();
      phase = 3;
    }
    pollsSincePresent = 0;
  };
  const auto outcome = scenario::play(s);

  EXPECT_TRUE(outcome.errors.empty());
  ASSERT_EQ(phase, 4);
  EXPECT_GT(sceneTimeLater - sceneTimeAtResume, 45);  // about 90 frames a second once it runs again
}

// A bird's sound playing when the menu opens stops (held), the mix falls silent while the menu is open, and
// on resume the sound starts again from its beginning: it then lasts its whole 1.6 seconds.
TEST(PauseMenu, AHeldBirdSoundRestartsFromItsStart) {
  auto s = Stages{}.stage(1, description(1, 1, 60, 0, "farm1.jpg"), entry("bird", 0, 200, "1", 1)).scenario();
  s.run.captureSound = true;
  std::int64_t enteredAt = -1, pausedAt = -1, resumedAt = -1;
  std::int8_t heldState = -1, resumedState = -1;
  bool playingWhileHeld = true, playingAfterResume = false, quitting = false, exitClicked = false;
  Clicker clicker;
  MenuExit exit;
  s.run.onPoll = [&](replay::Session& session) {
    clicker.poll(session);
    if (exitClicked && !clicker.busy()) exit.poll(session);  // "Exit" in the main menu
    if (exitClicked || !stageRunning() || ENEMIE.size() < 2) return;
    const EnemyRecord& bird = ENEMIE[1];
    const std::int64_t now = session.elapsedMs();
    if (enteredAt < 0 && bird.ACTIVE != 0) enteredAt = now;
    if (enteredAt >= 0 && pausedAt < 0 && now - enteredAt >= 800) {
      session.key(kEsc);
      pausedAt = now;
    } else if (pausedAt >= 0 && resumedAt < 0 && now - pausedAt >= 500 && heldState < 0) {
      heldState = bird.SOUNDSTATE;
      playingWhileHeld = platform::soundPlaying(bird.SOUND);
    } else if (heldState >= 0 && resumedAt < 0 && now - pausedAt >= 2000) {
      session.key(kEsc);
      resumedAt = now;
    } else if (resumedAt >= 0 && resumedState < 0 && now - resumedAt >= 300) {
      resumedState = bird.SOUNDSTATE;
      playingAfterResume = platform::soundPlaying(bird.SOUND);
    } else if (resumedState >= 0 && !quitting && now - resumedAt >= 2500) {
      session.key(kEsc);
      quitting = true;
    } else if (quitting && !clicker.busy() && now - resumedAt >= 3500) {
      clicker.clickAt(session, 400, 344);  // "Exit to Main Menu"
      exitClicked = true;
    }
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(heldState, 1);
  EXPECT_FALSE(playingWhileHeld);
  EXPECT_EQ(resumedState, 0);
  EXPECT_TRUE(playingAfterResume);
  ASSERT_GT(outcome.sound.size(), 0u);
  const double before = loudness(outcome.sound, pausedAt - 500, pausedAt - 100);
  const double held = loudness(outcome.sound, pausedAt + 200, resumedAt - 100);
  const double lateInTheRestart = loudness(outcome.sound, resumedAt + 1100, resumedAt + 1400);
  EXPECT_GT(before, 1e-3);
  EXPECT_LT(held, 1e-5);
  // Resumed where it was held, the sound would have ended 0.8 s after the menu closed.
  EXPECT_GT(lateInTheRestart, 1e-3);
}

}  // namespace

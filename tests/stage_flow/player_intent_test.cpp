// Input that means what the player meant, played through whole games: nothing pressed on one screen is
// acted on by the next, the middle click that closes the pause menu is spent there, one click chooses
// once, and the save file holds exactly the four bytes the game writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "sprite/sprite.h"
#include "stage_scenario.h"
#include "world/game_state.h"

namespace {

using namespace stage_flow_test;

bool stageRunning() { return LEVELSTAGE == 1 && LEVEL.SCENE > 0 && LEVEL.QUIT == 0; }

// Esc pressed at the main menu, then "Play": the stage runs unpaused, and a click on its one bird kills it,
// so the "-loadlevel" stage completes and the program ends.
TEST(PlayerIntent, EscAtTheMainMenuDoesNotPauseTheStageChosenNext) {
  auto s = Stages{}.stage(1, description(1, 1, 30, 0, "farm1.jpg"), entry("bird", 0, 200, "2", 1)).scenario();
  s.run.arguments = {"-loadlevel"};
  s.run.script = "@8000 move 400 160\n@8050 key 27\n@8100 press 1\n@8200 release 1\n";
  s.run.maxSeconds = 40;
  Clicker clicker;
  s.run.onPoll = [&](replay::Session& session) { clicker.poll(session); };
  s.run.onPresent = [&](replay::Session& session) {
    if (!stageRunning() || ENEMIE.size() < 2 || ENEMIE[1].ACTIVE == 0 || ENEMIE[1].DEAD != 0) return;
    const sprite::SpriteRecord& bird = sprite::SPRITE[ENEMIE[1].SPRITE];
    const float x = (bird.X1 + bird.X2) / 2.0f, y = (bird.Y1 + bird.Y2) / 2.0f;
    if (x > 20 && x < 780) clicker.clickAt(session, x, y);
  };
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 0) << "the stage never completed";
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(ENEMIE[1].DEAD, -1);
  EXPECT_GT(CURRENTSCORE, 0);
}

// Esc pressed at the main menu, then "Help": the help picture stays up until the click that closes it.
TEST(PlayerIntent, EscAtTheMainMenuDoesNotCloseTheHelpChosenNext) {
  scenario::Scenario s;
  s.run.script =
      "@8000 move 400 280\n@8050 key 27\n@8100 press 1\n@8200 release 1\n"
      "@11000 press 1\n@11100 release 1\n@12000 move 400 400\n@12100 press 1\n";
  s.run.maxSeconds = 30;
  bool helpUpAt10s = false;
  s.run.onPoll = [&](replay::Session& session) {
    if (session.elapsedMs() >= 10000 && session.elapsedMs() < 10100) helpUpAt10s = K > 0;
  };
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_TRUE(helpUpAt10s);
}

// A middle click pauses and a second one resumes, with clicks as long as a hand makes them: the second
// click's release is spent by the closing menu, so play goes on until the clock runs out.
TEST(PlayerIntent, AMiddleClickResumesFromThePauseMenuAndPlayGoesOn) {
  for (const std::int64_t holdMs : {80, 150}) {
    SCOPED_TRACE(holdMs);
    auto s = Stages{}.stage(1, endlessStage(12), endlessList()).scenario();
    s.run.maxSeconds = 40;
    std::int64_t pausedAt = -1, downAt = -1;
    bool resumed = false;
    std::int16_t secondsEarly = -1, secondsLate = -2;
    s.run.onPoll = [&](replay::Session& session) {
      const std::int64_t now = session.elapsedMs();
      if (downAt >= 0 && now - downAt >= holdMs) {
        session.release(3);
        downAt = -1;
      }
      if (pausedAt < 0 && stageRunning() && SECONDS <= 10) {
        session.press(3);
        pausedAt = downAt = now;
      } else if (pausedAt >= 0 && !resumed) {
        if (secondsEarly < 0 && now - pausedAt >= 400) secondsEarly = SECONDS;
        if (now - pausedAt >= 1200) {
          secondsLate = SECONDS;
          session.press(3);
          downAt = now;
          resumed = true;
        }
      }
    };
    const auto outcome = scenario::play(s);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(secondsEarly, secondsLate) << "the first middle click paused the stage";
    EXPECT_EQ(LEVEL.TIMEUP, -1) << "the stage stayed paused";
  }
}

// A click whose press and release reach the main menu together (remote desktops and synthetic input send
// them so) still chooses "Play": the stage runs until its clock runs out.
TEST(PlayerIntent, APressAndReleaseAtTheSameInstantOnPlayStartTheStage) {
  auto s = Stages{}.stage(1, endlessStage(3), endlessList()).scenario();
  s.run.script = "@8000 move 400 160\n@8100 press 1\n@8100 release 1\n";
  s.run.maxSeconds = 20;
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(LEVELSTAGE, 1);
  EXPECT_EQ(LEVEL.TIMEUP, -1);
}

// Clicks made while the stage loads (an impatient player, or a double click on "Play") fire no shot when
// it starts: fired together on its first frames they would pile up into one deafening blast.
TEST(PlayerIntent, ClicksMadeWhileTheStageLoadsFireNoShot) {
  auto s = Stages{}.stage(1, endlessStage(3), endlessList()).scenario();
  s.run.script = "@8000 move 400 160\n@8100 press 1\n@8150 release 1\n@8250 press 1\n@8300 release 1\n"
                 "@8400 press 1\n@8450 release 1\n";
  s.run.maxSeconds = 20;
  std::int64_t stageFrom = -1;
  int shotsAtTheStart = 0;
  s.run.onPresent = [&](replay::Session& session) {
    if (LEVELSTAGE != 1 || LEVEL.SCENE == 0) return;
    if (stageFrom < 0) stageFrom = session.elapsedMs();
    if (session.elapsedMs() - stageFrom < 300)
      shotsAtTheStart = std::max(shotsAtTheStart, session.backend().sound->transientCount());
  };
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(outcome.errors.empty());
  ASSERT_GT(stageFrom, 8450) << "the clicks came after the stage was up";
  EXPECT_EQ(shotsAtTheStart, 0);
  EXPECT_EQ(LEVEL.TIMEUP, -1);
}

// One click on "Play" with no description for the stage: one report, and the menu that comes back does not
// choose "Play" again while the button is still down; "Exit" then ends the game.
TEST(PlayerIntent, OneClickOverAMissingStageFileGivesOneReport) {
  scenario::Scenario s;
  s.missing = {"Stages/Stage1.dat"};
  s.run.script = "@8000 move 400 160\n@8100 press 1\n@8400 release 1\n@9000 move 400 400\n@9100 press 1\n";
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0].code, platform::kFileNotFound);
}

// A save file longer than the game's four bytes (another program's, or damaged) holds exactly the four
// bytes after the next cleared stage: the replacement starts empty.
TEST(PlayerIntent, ASixByteSaveFileIsFourBytesAfterAClearedStage) {
  auto s = Stages{}.stage(1, emptyStage()).stage(2, endlessStage(60), endlessList()).scenario();
  s.files["Save_Game/save.dat"] = std::string("\x05\x00\x01\x00\xaa\xbb", 6);
  s.run.maxSeconds = 20;
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(LEVELSTAGE, 2);
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(5, 2));
}

}  // namespace

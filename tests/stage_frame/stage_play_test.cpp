// Whole stages played through the real game on the headless backend: a player who aims at the first
// enemy on the screen and shoots it, in a stage folder of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "game_scenario.h"
#include "platform/image.h"
#include "platform/input.h"
#include "sprite/sprite.h"
#include "world/game_state.h"

namespace {

// Choosing "Play" once the menu shows (after the one-second wait, the splash and the loading).
constexpr const char* kChoosePlay = "@8000 move 400 170\n@8100 press 1\n@8150 release 1\n";

std::string lines(std::initializer_list<std::string> values) {
  std::string text;
  for (const std::string& v : values) text += v + "\r\n";
  return text;
}

// Stage 1 of the test: a bird in scene 1, a jet from the right in scene 2, fog and rain.
scenario::Scenario twoSceneStage() {
  scenario::Scenario s;
  s.files["Stages/Stage1.dat"] = lines({"2", "2", "40", "4", "farm.jpg"});
  s.files["Stages/Stage1.lvl"] = lines({"bird", "0", "200", "2", "1", "jet1", "5", "350", "-3", "2"});
  s.missing = {"Stages/Stage1.dat", "Stages/Stage1.lvl"};
  s.run.arguments = {"-loadlevel"};
  s.run.script = kChoosePlay;
  s.run.maxSeconds = 120;
  return s;
}

// A player who, every few frames of a running stage, aims at the middle of the first enemy on the screen
// and clicks: the button goes down, stays down until the game has seen it, and comes up again.
class Marksman {
 public:
  void onPresent(replay::Session& session) {
    if (phase_ != Phase::Idle || session.framesPresented() % 6 != 0 || LEVEL.COMPLETED || LEVEL.TIMEUP) return;
    for (std::size_t i = 1; i < ENEMIE.size(); ++i) {
      const EnemyRecord& e = ENEMIE[i];
      if (e.ACTIVE == 0 || e.SCENE != LEVEL.SCENE || e.SPRITE == 0) continue;
      const sprite::SpriteRecord& figure = sprite::SPRITE[e.SPRITE];
      const float x = (figure.X1 + figure.X2) / 2.0f, y = (figure.Y1 + figure.Y2) / 2.0f;
      if (x < 5 || x > 795) continue;
      session.moveTo(x, y);
      session.press(1);
      phase_ = Phase::Pressed;
      return;
    }
  }
  void onPoll(replay::Session& session) {
    if (phase_ == Phase::Pressed && platform::mouseButton(1)) {
      // Held a moment, as a hand would: a release queued at once would go in the same drain of the
      // queue as the press, and the game would never see the button down.
      if (downAtMs_ < 0) downAtMs_ = session.elapsedMs();
      if (session.elapsedMs() - downAtMs_ < 30) return;
      session.release(1);
      downAtMs_ = -1;
      phase_ = Phase::Released;
    } else if (phase_ == Phase::Released && !platform::mouseButton(1)) {
      phase_ = Phase::Idle;
    }
  }

 private:
  enum class Phase { Idle, Pressed, Released };
  Phase phase_ = Phase::Idle;
  std::int64_t downAtMs_ = -1;
};

TEST(StagePlay, AStageOfTwoScenesIsShotClearAndScoresEachKillWithTheShotGunBonus) {
  scenario::Scenario s = twoSceneStage();
  Marksman player;
  s.run.onPresent = [&](replay::Session& session) { player.onPresent(session); };
  s.run.onPoll = [&](replay::Session& session) { player.onPoll(session); };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 0) << "the -loadlevel stage ends the program after its results";
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(LEVEL.COMPLETED, -1);
  EXPECT_EQ(LEVEL.TIMEUP, 0);
  EXPECT_EQ(CURRENTSCORE, 24 + 120);
  EXPECT_EQ(ENEMIE[1].DEAD, -1);
  EXPECT_EQ(ENEMIE[2].DEAD, -1);
}

TEST(StagePlay, AStageNobodyShootsRunsOutOfTimeWithTheCountdownShowing) {
  scenario::Scenario s = twoSceneStage();
  s.files["Stages/Stage1.dat"] = lines({"2", "2", "12", "9", "farm.jpg"});
  bool countdownSeen = false;
  s.run.onPresent = [&](replay::Session&) {
    if (SECONDS == 5 && !countdownSeen && LEVEL.SCENE == 1) {
      // The big red figure painted in the middle of the screen.
      int red = 0;
      for (int y = 266; y < 334; ++y) {
        for (int x = 370; x < 430; ++x) red += platform::readPixel(platform::screenImage(), x, y) == 0xffff0000;
      }
      countdownSeen = red > 100;
    }
  };
  s.run.maxSeconds = 60;
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_TRUE(countdownSeen);
  EXPECT_EQ(LEVEL.TIMEUP, -1);
  EXPECT_EQ(LEVEL.COMPLETED, 0);
  EXPECT_EQ(SECONDS, 0);
}

}  // namespace

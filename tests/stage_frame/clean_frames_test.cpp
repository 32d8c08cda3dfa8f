// Whole stages played by the stage checker's sharp player through the real game, every presented stage
// frame held against the frame composed afresh from the game's state: no piece of a figure's earlier
// place, no earlier countdown digit, ever stays on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame_judge.h"
#include "platform/headless/headless_display.h"
#include "platform/runtime.h"
#include "sprite/sprite.h"
#include "stage_fixture.h"
#include "temporary_folder.h"
#include "tools/stagecheck/stage_play.h"
#include "world/game_state.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;

// Judges the frames of the one stage a checker run plays: opens at the first poll of the stage loop
// (the stage prepared, its first display drawn, no frame yet) and stops after the frame that ends it.
class StageWatch {
 public:
  stagecheck::PlayWatch watch() {
    return {[this](replay::Session& session) { onPoll(session); }, [this](replay::Session& session) { onPresent(session); }};
  }
  FrameJudge judge;
  long keepFrame = 0;                // a stage frame to keep as the window shows it, overlays and all
  std::vector<std::uint32_t> kept;

 private:
  void onPoll(replay::Session& session) {
    takeKept(session);
    if (!judge.opened() && !done_ && ENEMIE.size() > 1 && LEVEL.SCENE >= 1) judge.open();
  }
  void onPresent(replay::Session& session) {
    takeKept(session);
    if (!judge.opened()) return;
    judge.judge();
    // The display composes the frame once this call is over; the next call finds it there.
    if (judge.framesJudged() == keepFrame) session.backend().display.keepLastFrame = keeping_ = true;
    if (LEVEL.COMPLETED != 0 || LEVEL.TIMEUP != 0) {
      judge.close();
      done_ = true;
    }
  }
  void takeKept(replay::Session& session) {
    if (!keeping_) return;
    kept = session.backend().display.lastFrame();
    session.backend().display.keepLastFrame = keeping_ = false;
  }
  bool done_ = false;
  bool keeping_ = false;
};

struct Played {
  long frames = 0;
  long faulty = 0;
  long worst = 0;
  std::string faults;
  std::vector<std::string> errors;
};

// Plays `stage` of `folder` with the sharp player and judges every stage frame. With
// VORLUNDE_DENSEST_FRAME_DIR set, the screen at the stage's busiest frame is written there as a PNG.
Played playAndJudge(const std::string& folder, int stage, int timeLimit, const std::string& name) {
  Played played;
  StageWatch first;
  stagecheck::playStage(folder, stage, timeLimit, stagecheck::kSharpPlayer, &played.errors, first.watch());
  played.frames = first.judge.framesJudged();
  played.faulty = first.judge.faultyFrames();
  played.worst = first.judge.worstPixels();
  played.faults = first.judge.faults();

  if (const char* dir = std::getenv("VORLUNDE_DENSEST_FRAME_DIR")) {
    // The run is the same again: keep the busiest frame this time.
    StageWatch again;
    again.keepFrame = first.judge.busiestFrame();
    std::vector<std::string> ignored;
    stagecheck::playStage(folder, stage, timeLimit, stagecheck::kSharpPlayer, &ignored, again.watch());
    if (!again.kept.empty()) {
      const std::string path = std::string(dir) + "/" + name + "-frame" + std::to_string(again.keepFrame) + ".png";
      platform::headless::writePng(path, again.kept.data(), platform::kScreenWidth, platform::kScreenHeight, false);
    }
  }
  return played;
}

void expectClean(const Played& played, long atLeastFrames) {
  EXPECT_EQ(played.errors, std::vector<std::string>{});
  EXPECT_GE(played.frames, atLeastFrames) << "the stage was played";
  EXPECT_EQ(played.faulty, 0) << "of " << played.frames << " frames; " << played.worst
                              << " pixels wrong at worst; first faults:\n" << played.faults;
}

struct GameStage {
  int stage;
  int timeLimit;
};

void PrintTo(const GameStage& s, std::ostream* out) { *out << "stage " << s.stage; }

class BusyStages : public ::testing::TestWithParam<GameStage> {};

TEST_P(BusyStages, EveryFrameShowsOnlyWhatIsThereNow) {
  const GameStage s = GetParam();
  expectClean(playAndJudge(VORLUNDE_GAME_FOLDER, s.stage, s.timeLimit, "stage" + std::to_string(s.stage)), 600);
}

INSTANTIATE_TEST_SUITE_P(CleanFrames, BusyStages,
                         ::testing::Values(GameStage{8, 55}, GameStage{12, 70}, GameStage{13, 85}, GameStage{14, 100}),
                         [](const ::testing::TestParamInfo<GameStage>& played) { return "Stage" + std::to_string(played.param.stage); });

// A game folder of the test's own: the built pictures, fonts and sounds linked in, one crafted stage.
class CraftedFolder {
 public:
  CraftedFolder(const std::string& description, const std::string& enemies) {
    const fs::path& path_ = folder_.path();
    for (const char* name : {"Images", "Font", "SFX", "Musics", "stages"}) {
      fs::create_directory_symlink(fs::absolute(fs::path(VORLUNDE_GAME_FOLDER) / name), path_ / name);
    }
    fs::create_directory(path_ / "Stages");
    std::ofstream(path_ / "Stages" / "Stage1.dat", std::ios::binary) << description;
    std::ofstream(path_ / "Stages" / "Stage1.lvl", std::ios::binary) << enemies;
  }
  std::string path() const { return folder_.path().string(); }

 private:
  test_support::TemporaryFolder folder_{"clean-frames"};
};

std::string lines(std::initializer_list<std::string> values) {
  std::string text;
  for (const std::string& v : values) text += v + "\r\n";
  return text;
}

TEST(CleanFrames, CrossingFiguresOfEveryKindAndExplosionsAmongThemLeaveNothingBehind) {
  // One scene in a band round the middle of the screen, through the countdown's figures: birds, crows,
  // eagles and jets from both sides crossing each other, more coming in until the last ten seconds,
  // the jets shot down among the others.
  const std::string enemies = lines({
      "bird", "0", "280", "3", "1",     "crow", "0", "300", "-3", "1",   "jet1", "5", "300", "-2", "1",
      "eagle", "10", "290", "2", "1",   "jet2", "20", "270", "3", "1",   "jet3", "30", "310", "-3", "1",
      "bird", "60", "320", "-2", "1",   "crow", "90", "260", "4", "1",   "jet1", "200", "290", "4", "1",
      "bird", "300", "300", "-3", "1",  "eagle", "400", "280", "-2", "1", "jet2", "500", "300", "-4", "1",
      "crow", "600", "290", "3", "1",   "jet3", "650", "280", "5", "1",  "bird", "700", "310", "-5", "1",
  });
  CraftedFolder folder(lines({"15", "1", "14", "4", "farm.jpg"}), enemies);
  expectClean(playAndJudge(folder.path(), 1, 14, "crafted"), 300);
}

using CleanFrameTest = StageFrameTest;

TEST_F(CleanFrameTest, FiguresOverTheCountdownAsTheClockTicksLeaveNoEarlierDigitOrPicture) {
  // Four figures of different kinds overlapping in the countdown's middle, crossing each other there
  // while the clock counts down from 6, and the jet among them shot down (an explosion under the others).
  startStage({{.kind = "bird", .y = 300, .speed = 3}, {.kind = "crow", .y = 290, .speed = -3},
              {.kind = "jet1", .y = 310, .speed = 2}, {.kind = "eagle", .y = 300, .speed = -2}},
             1, 0, 6);
  enemy(1).X = 330;
  enemy(2).X = 470;
  enemy(3).X = 360;
  enemy(4).X = 440;
  FrameJudge judge;
  judge.open();
  for (int k = 1; k <= 100; ++k) {
    if (k % 20 == 0) --SECONDS;  // the clock ticks between two frames
    if (k == 30) {
      enemy(3).LIFE = 1;
      const std::int16_t jet = enemy(3).SPRITE;
      clickAt(static_cast<int>(sprite::SPRITEX1(jet) + sprite::SPRITEX2(jet)) / 2,
              static_cast<int>(sprite::SPRITEY1(jet) + sprite::SPRITEY2(jet)) / 2);
    }
    frame();
    judge.judge();
  }
  EXPECT_EQ(enemy(3).DEAD, -1);
  EXPECT_EQ(SECONDS, 1);
  EXPECT_EQ(judge.faultyFrames(), 0) << judge.worstPixels() << " pixels wrong at worst; first faults:\n" << judge.faults();
  judge.close();
}

}  // namespace
}  // namespace stage_test

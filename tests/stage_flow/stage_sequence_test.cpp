// Whole games on small stages of the tests' own: the road from "Play" through stages to results, game over,
// the credits, the pause menu and the main menu, with the save file, the screens and the sound checked.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/runtime.h"
#include "sprite/sprite.h"
#include "stage_scenario.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace stage_flow_test;

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kRed = 0xffff0000u;

// Watches a completed stage's results: the frames presented with the score line on the screen are the
// explosions' 180 (the blur fading in before them has no text yet).
struct ResultsWatch {
  int explosionFrames = 0;
  // Call at every present; true at the explosions' first frame.
  bool atExplosions() {
    if (LEVEL.COMPLETED == 0) return false;
    const auto access = platform::lockPixels(platform::screenImage());
    bool scoreLine = false;
    for (int y = 300; y <= 312 && !scoreLine; ++y) {
      for (int x = 300; x <= 500 && !scoreLine; ++x) scoreLine = access.pixels[y * 800 + x] == kWhite;
    }
    platform::unlockPixels(platform::screenImage());
    explosionFrames += scoreLine;
    return scoreLine && explosionFrames == 1;
  }
};

int brightness(const std::vector<std::uint32_t>& pixels, int x, int y) {
  const std::uint32_t p = pixels[std::size_t(y) * 800 + std::size_t(x)];
  return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
}
// The darkened box covers (x1, y1)-(x2, y2) with both corners: each corner is much darker than its
// neighbour just outside.
void expectBox(const std::vector<std::uint32_t>& pixels, int x1, int y1, int x2, int y2) {
  EXPECT_LT(brightness(pixels, x1, y1) * 2, brightness(pixels, x1 - 1, y1));
  EXPECT_LT(brightness(pixels, x1, y1) * 2, brightness(pixels, x1, y1 - 1));
  EXPECT_LT(brightness(pixels, x2, y2) * 2, brightness(pixels, x2 + 1, y2));
  EXPECT_LT(brightness(pixels, x2, y2) * 2, brightness(pixels, x2, y2 + 1));
}

// The leftmost column holding white in the rows y to y + 12 of the box, or 800 when none does.
int leftmostWhite(const std::vector<std::uint32_t>& pixels, int y) {
  for (int x = 200; x <= 600; ++x) {
    if (countColour(pixels, x, y, x, y + 12, kWhite) > 0) return x;
  }
  return 800;
}

// A player for whole runs: clicks through game over, and leaves through "Exit" once the test says so (or
// once game over has been clicked away).
struct Player {
  Clicker clicker;
  bool leave = false;  // choose "Exit" at the next main menu
  MenuExit exit;
  bool gameOverClicked = false;
  long frames = -1;
  std::int64_t lastPresentMs = 0;

  // Game over presents its picture once and then only waits for the click, while a stage presents every frame.
  bool gameOverWaiting(replay::Session& session) {
    if (session.framesPresented() != frames) {
      frames = session.framesPresented();
      lastPresentMs = session.elapsedMs();
    }
    return LEVEL.TIMEUP != 0 && session.elapsedMs() - lastPresentMs > 300;
  }
  void poll(replay::Session& session) {
    clicker.poll(session);
    if (!gameOverClicked && !clicker.busy() && gameOverWaiting(session)) {
      clicker.clickAt(session, 400, 300);
      gameOverClicked = true;
      leave = true;
    }
    if (leave && !clicker.busy()) exit.poll(session);
  }
};

// Stage 1 of a fresh installation completes at once; the save file is made with 0 and 1 before it plays and
// holds stage 2 after the results; stage 2 runs out of time, game over waits for a click, the menu follows.
TEST(StageSequence, AFreshGamePlaysStageOneThenRunsOutOfTimeOnStageTwo) {
  auto s = Stages{}.stage(1, emptyStage()).stage(2, endlessStage(2), endlessList()).scenario();
  std::string saveDuringStageOne, saveAfterResults;
  std::vector<std::uint32_t> results, gameOver, firstDisplay;
  ResultsWatch watch;
  Player player;
  s.run.onPoll = [&](replay::Session& session) {
    // The stage loop's first poll comes before its first frame: the screen holds the first display.
    if (LEVELSTAGE == 2 && LEVEL.SCENETIME == 0 && firstDisplay.empty()) firstDisplay = screenPixels();
    if (LEVEL.BGIMAGE > 0 && LEVELSTAGE == 1 && saveDuringStageOne.empty()) saveDuringStageOne = contents("Save_Game/save.dat");
    if (gameOver.empty() && player.gameOverWaiting(session)) gameOver = screenPixels();
    player.poll(session);
  };
  s.run.onPresent = [&](replay::Session&) {
    if (watch.atExplosions() && results.empty()) results = screenPixels();
    if (LEVELSTAGE == 2 && saveAfterResults.empty()) saveAfterResults = contents("Save_Game/save.dat");
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(saveDuringStageOne, saveBytes(0, 1));
  EXPECT_EQ(saveAfterResults, saveBytes(0, 2));
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(0, 2));  // game over saves nothing
  EXPECT_EQ(LEVELSTAGE, 2);
  EXPECT_LT(SECONDS, 1);

  ASSERT_FALSE(results.empty());
  dumpPng(results, "stage_flow_results_stage1");
  EXPECT_EQ(countColour(results, 200, 250, 600, 262, kWhite), 0);  // 0 is no new high score
  for (const int y : {210, 300, 320, 340, 380}) EXPECT_GT(countColour(results, 200, y, 600, y + 12, kWhite), 20) << y;
  EXPECT_LT(leftmostWhite(results, 380), 330);  // the long "Be ready for next stage. Wait a moment..."
  expectBox(results, 200, 200, 600, 400);

  ASSERT_FALSE(firstDisplay.empty());
  dumpPng(firstDisplay, "stage_flow_first_display");
  EXPECT_GT(countColour(firstDisplay, 600, 560, 799, 572, kWhite), 20);  // "Score -  0"
  EXPECT_GT(countColour(firstDisplay, 600, 580, 799, 592, kWhite), 20);  // "Time Left - 0: 2"
  EXPECT_GT(countColour(firstDisplay, 40, 580, 200, 592, kWhite), 10);   // "Shot Gun"

  ASSERT_FALSE(gameOver.empty());
  dumpPng(gameOver, "stage_flow_game_over");
  EXPECT_GT(countColour(gameOver, 200, 260, 600, 300, kRed), 50);   // "Game Over"
  EXPECT_GT(countColour(gameOver, 300, 320, 500, 332, kRed), 20);   // "Click to Continue..."
  EXPECT_EQ(countColour(gameOver, 0, 200, 199, 599, kRed), 0);
  expectBox(gameOver, 200, 250, 600, 350);
}

// Completing stage 13 announces the next stage and loads 14; completing 14 announces the end, saves stage
// 15, fades to black, rolls the credits and returns to the menu.
TEST(StageSequence, TheLastTwoStagesEndInTheCredits) {
  auto s = Stages{}.save(0, 13).stage(13, emptyStage()).stage(14, emptyStage()).scenario();
  std::map<int, std::vector<std::uint32_t>> results;
  int presentsAfterTheLastSave = 0;
  ResultsWatch watch;
  Player player;
  s.run.onPresent = [&](replay::Session& session) {
    if (LEVEL.COMPLETED == 0) watch = {};
    if (watch.atExplosions()) results[LEVELSTAGE] = screenPixels();
    if (LEVELSTAGE == 15) {
      ++presentsAfterTheLastSave;
      player.leave = true;
      player.poll(session);
    }
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(0, 15));
  ASSERT_TRUE(results.contains(13));
  ASSERT_TRUE(results.contains(14));
  dumpPng(results[14], "stage_flow_results_stage14");
  EXPECT_LT(leftmostWhite(results[13], 380), 330);  // "Be ready for next stage. Wait a moment..."
  EXPECT_GT(leftmostWhite(results[14], 380), 330);  // "Game Completed"
  EXPECT_LT(leftmostWhite(results[14], 380), 800);
  // 52 steps of the fade, then the credits scroll a picture taller than the screen.
  EXPECT_GT(presentsAfterTheLastSave, 52 + 600);
}

// A save file past stage 14 plays random stages: descriptions from "stages/", "Random Levels" in the display,
// and the save holds the drawn stage plus one.
TEST(StageSequence, AfterTheLastStageStagesAreDrawnAtRandom) {
  Stages stages;
  stages.save(0, 15);
  for (int n = 1; n <= 14; ++n) stages.randomStage(n, emptyStage(40 + n)).stage(n, endlessStage(1), endlessList());
  auto s = stages.scenario();
  int drawn = 0;
  std::int8_t randomMode = 0;
  std::int16_t seconds = 0;
  Player player;
  s.run.onPoll = [&](replay::Session& session) {
    if (drawn == 0 && LEVEL.SCENE > 0 && LEVELSTAGE >= 1) {
      drawn = LEVELSTAGE;
      randomMode = RANDOMLEVELS;
      seconds = SECONDS;
    }
    if (LEVELSTAGE == 15) player.leave = true;
    player.poll(session);
  };
  const auto outcome = scenario::play(s);

  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  ASSERT_GE(drawn, 1);
  ASSERT_LE(drawn, 14);
  EXPECT_EQ(randomMode, -1);
  EXPECT_EQ(seconds, 40 + drawn);
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(0, static_cast<std::int16_t>(drawn + 1)));
}

// "-loadlevel" plays the saved stage once: completed, the results show and the program ends with 0 leaving
// the save file as it was; run out of time, the menu follows as usual.
TEST(StageSequence, LoadLevelPlaysTheSavedStageOnceAndSavesNothing) {
  {
    auto s = Stages{}.save(5, 3).stage(3, emptyStage()).scenario();
    s.run.arguments = {"-loadlevel"};
    ResultsWatch watch;
    s.run.onPresent = [&](replay::Session&) { watch.atExplosions(); };
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(5, 3));
    EXPECT_EQ(watch.explosionFrames, 180);  // the end comes right after the explosions
  }
  {
    auto s = Stages{}.save(5, 3).stage(3, endlessStage(1), endlessList()).scenario();
    s.run.arguments = {"-loadlevel"};
    Player player;
    s.run.onPoll = [&](replay::Session& session) { player.poll(session); };
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(5, 3));
  }
}

// The README's example save file, as the game reads it: "-loadlevel" shows the splash and the menu, plays the
// stage it names with its high score, and ends with status 0 after the results, the file left as it was.
TEST(StageSequence, TheReadmesSaveFileExampleIsWhatTheGameReads) {
  std::ifstream readme(VORLUNDE_README);
  const std::string text{std::istreambuf_iterator<char>(readme), std::istreambuf_iterator<char>()};
  const std::regex example("`([0-9a-f]{2}) ([0-9a-f]{2}) ([0-9a-f]{2}) ([0-9a-f]{2})` is ([0-9]+) points and stage ([0-9]+)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, example)) << "the README gives no example save file";
  std::string bytes;
  for (int i = 1; i <= 4; ++i) bytes += static_cast<char>(std::stoi(m[i].str(), nullptr, 16));
  const int highScore = std::stoi(m[5].str()), stage = std::stoi(m[6].str());
  EXPECT_EQ(bytes, saveBytes(static_cast<std::int16_t>(highScore), static_cast<std::int16_t>(stage)));

  auto s = Stages{}.stage(stage, emptyStage()).scenario();
  s.files["Save_Game/save.dat"] = bytes;
  s.run.arguments = {"-loadlevel"};
  bool menuBeforeTheStage = false;
  ResultsWatch watch;
  s.run.onPresent = [&](replay::Session&) {
    menuBeforeTheStage = menuBeforeTheStage || (LEVELSTAGE == 0 && LOADEREVT != 0 && LOADER == 0);
    watch.atExplosions();
  };
  const auto outcome = scenario::play(s);
  EXPECT_TRUE(menuBeforeTheStage);
  EXPECT_EQ(LEVELSTAGE, stage);
  EXPECT_EQ(HIGHSCORE, highScore);
  EXPECT_EQ(watch.explosionFrames, 180);
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), bytes);
}

// A kill scores 24 with the shot gun; the results congratulate only a score strictly above the high score.
TEST(StageSequence, ACongratulationOnlyForAStrictlyHigherScore) {
  for (const auto& [highScore, congratulated] : {std::pair{0, true}, std::pair{23, true}, std::pair{24, false}}) {
    SCOPED_TRACE(highScore);
    Player player;
    auto s = Stages{}
                 .save(static_cast<std::int16_t>(highScore), 1)
                 .stage(1, description(1, 1, 60, 0, "farm1.jpg"), entry("bird", 0, 200, "0", 1))
                 .stage(2, endlessStage(1), endlessList())
                 .scenario();
    std::vector<std::uint32_t> results;
    ResultsWatch watch;
    Clicker& clicker = player.clicker;
    s.run.onPoll = [&](replay::Session& session) {
      player.poll(session);
      if (LEVELSTAGE == 1 && ENEMIE.size() > 1 && ENEMIE[1].ACTIVE != 0 && ENEMIE[1].DEAD == 0 && !clicker.busy()) {
        const std::int16_t sprite = ENEMIE[1].SPRITE;
        const float x = (std::max(sprite::SPRITEX1(sprite), 0.0f) + sprite::SPRITEX2(sprite)) / 2;
        const float y = (sprite::SPRITEY1(sprite) + sprite::SPRITEY2(sprite)) / 2;
        clicker.clickAt(session, std::round(x), std::round(y));
      }
    };
    s.run.onPresent = [&](replay::Session&) {
      if (watch.atExplosions() && results.empty()) results = screenPixels();
    };
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(static_cast<std::int16_t>(std::max(highScore, 24)), 2));
    ASSERT_FALSE(results.empty());
    if (highScore == 0) dumpPng(results, "stage_flow_results_new_high_score");
    EXPECT_EQ(countColour(results, 200, 250, 600, 262, kWhite) > 0, congratulated);
  }
}

// A stage whose files cannot be read is reported and does not start: the main menu follows, nothing is
// saved beyond the save file's creation. A FIFO in place of a stage file is no file: never waited on.
TEST(StageSequence, AStageThatCannotBeReadIsReportedAndTheMenuFollows) {
  struct Case {
    const char* what;
    std::string dat, lvl;
    int code;
    std::string pipe = "";
  };
  const std::string fine = description(1, 1, 30, 0, "farm1.jpg");
  const Case cases[] = {
      {"no description", "", "", platform::kFileNotFound},
      {"description cut short", "1\r\n1\r\n", "", platform::kInputPastEnd},
      {"enemy list cut short", description(3, 1, 30, 0, "farm1.jpg"), entry("bird", 0, 100, "1", 1), platform::kInputPastEnd},
      {"description a FIFO", fine, endlessList(), platform::kFileNotFound, "Stages/Stage1.dat"},
      {"enemy list a FIFO", fine, endlessList(), platform::kFileNotFound, "Stages/Stage1.lvl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stages stages;
    if (!c.dat.empty()) stages.stage(1, c.dat, c.lvl);
    stages.files.erase(c.pipe);
    auto s = stages.scenario();
    if (!c.pipe.empty()) s.pipes.insert(c.pipe);
    s.missing.insert("Stages/Stage1.dat");
    s.missing.insert("Stages/Stage1.lvl");
    // The button that chose "Play" is still held when the menu comes back (it would choose "Play" again):
    // it comes up over "Exit" and goes down there.
    s.run.script = "@8000 move 400 160\n@8100 press 1\n";
    MenuExit exit;
    s.run.onPoll = [&](replay::Session& session) {
      if (LEVELSTAGE == 1) exit.poll(session);
    };
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(outcome.errors[0].code, c.code);
    EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), saveBytes(0, 1));
    EXPECT_EQ(ENEMIE.size(), static_cast<std::size_t>(LEVEL.ENEMYCOUNT) + 1);
  }
}

}  // namespace

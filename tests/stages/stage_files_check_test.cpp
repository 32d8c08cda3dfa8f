// The stage checker's reading of stage files: the shipped stages are clean, and each kind of fault in a
// small broken stage gives its exact message at its file and line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "temporary_folder.h"
#include "tools/stagecheck/stage_files_check.h"

namespace {

namespace fs = std::filesystem;
// Only read: the shipped stages are checked in place, and BrokenStage copies one picture out of it
// into a folder of its own.
const fs::path kGame = VORLUNDE_GAME_FOLDER;

TEST(StageFilesCheck, ShippedStagesHaveNoErrors) {
  // Has to be in force before the first check; its error list gathers whatever the checks raise at
  // run time.
  platform::headless::HeadlessBackend runtime;
  for (int stage = 1; stage <= stagecheck::kStageCount; ++stage) {
    const auto files = stagecheck::checkStageFiles(kGame.string(), stage);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(files.errors.empty()) << "stage " << stage << ": " << files.errors.front();
    EXPECT_GT(files.timeLimit, 0);
  }
  // Looked at after the loop, so an error raised while checking any one of the stages fails here.
  EXPECT_TRUE(runtime.errors.errors.empty()) << "the checker let a runtime error reach the player's report";
}

// A one-stage game folder written line by line (each line gets the game's CR LF).
class BrokenStage : public ::testing::Test {
 protected:
  // The two stage folders differ only in case, so these tests need a file system that tells them
  // apart; otherwise the random-mode copy would overwrite the description it is compared with.
  BrokenStage() {
    fs::create_directories(folder_ / "Stages");
    fs::create_directories(folder_ / "stages");
    fs::create_directories(folder_ / "Images");
    fs::copy_file(kGame / "Images/meadow.jpg", folder_ / "Images/meadow.jpg");
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before any
    // check reads them.
    std::ofstream(folder_ / "Images/broken.jpg") << "not a picture";
  }

  // Replaces the file if it exists. The element at index i becomes line i + 1, which is the number
  // the expected messages carry.
  void write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(folder_ / name, std::ios::binary);
    for (const auto& line : lines) out << line << "\r\n";
  }
  // The description, with its random-mode copy unless told otherwise.
  void describe(const std::vector<std::string>& lines, bool copy = true) {
    write("Stages/Stage1.dat", lines);
    // Without an identical copy every check would also report the random-mode file, and the fault
    // under test would not stand alone.
    if (copy) write("stages/stage1.dat", lines);
  }
  // Reads the folder anew on each call, so a test can rewrite files between two checks.
  std::vector<std::string> check() { return stagecheck::checkStageFiles(folder_.string(), 1).errors; }

  platform::headless::HeadlessBackend runtime_;
  test_support::TemporaryFolder scratch_{"stagecheck"};
  // Refers to the path held by scratch_ and so must stay declared after it: members are
  // initialised in the order of declaration.
  const fs::path& folder_ = scratch_.path();
};

const std::vector<std::string> kGoodDescription = {" 2 ", " 2 ", " 30 ", " 0 ", "meadow.jpg "};
const std::vector<std::string> kGoodEnemies = {"bird ", " 0 ", " 200 ", " 2 ", " 1 ",
                                               "crow ", " 60 ", " 300 ", "-3 ", " 2 "};

// The baseline for the fault cases: as these files give no errors, whatever a case reports comes
// from what it changed.
TEST_F(BrokenStage, AGoodStageHasNoErrors) {
  describe(kGoodDescription);
  write("Stages/Stage1.lvl", kGoodEnemies);
  EXPECT_EQ(check(), std::vector<std::string>{});
}

struct EnemyCase {
  // Also becomes the test's name, so it must stay unique within its suite after the name function
  // has replaced the punctuation.
  const char* what;
  std::vector<std::string> enemies;  // the enemy list of a two-enemy, two-scene stage
  // Compared as a whole list, so an extra message, a missing one or another order fails the case.
  std::vector<std::string> expected;
};

// Takes the parameter through WithParamInterface because BrokenStage already derives from Test;
// TestWithParam would bring in that base a second time.
class BrokenEnemyList : public BrokenStage, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(BrokenEnemyList, NamesTheFaultAtItsLine) {
  describe(kGoodDescription);
  write("Stages/Stage1.lvl", GetParam().enemies);
  EXPECT_EQ(check(), GetParam().expected);
}

const char* const kNoSprite = ": the game shows no enemy for this entry";

// The numbers sit right at the limits. Thirty seconds at 240 frames end at frame 7200; scene 2
// starts at frame 1 at the earliest, so entry frame 7199 falls on 1 + 7199 = 7200, too late.
// Height is the middle of the picture: the bird reaches 43 rows up, 42 - 43 = -1, and the crow 41
// down, 479 + 41 = 520, the display's first row. A speed of exactly 0.5 still counts as no
// movement. A file that ends early is reported at its last line, here 7, not at the absent one.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenEnemyList,
    ::testing::Values(
        EnemyCase{"miscased kind",
                  {"Bird", " 0 ", " 200 ", " 2 ", " 1 ", "crow", " 60 ", " 300 ", "-3 ", " 2 "},
                  {std::string("Stages/Stage1.lvl:1: kind \"Bird\" must be written in lower case (\"bird\")") + kNoSprite}},
        EnemyCase{"unknown kind",
                  {"bird", " 0 ", " 200 ", " 2 ", " 1 ", "duck", " 60 ", " 300 ", "-3 ", " 2 "},
                  {std::string("Stages/Stage1.lvl:6: unknown kind \"duck\" (the game knows bird, crow, eagle, jet1, "
                               "jet2 and jet3)") + kNoSprite}},
        EnemyCase{"scenes outside the count, leaving one empty",
                  {"bird", " 0 ", " 200 ", " 2 ", " 1 ", "crow", " 60 ", " 300 ", "-3 ", " 3 "},
                  {"Stages/Stage1.dat:2: scene 2 has no enemies",
                   "Stages/Stage1.lvl:10: scene 3 is outside 1 to 2: the enemy never comes on"}},
        EnemyCase{"entry frames never reached",
                  {"bird", "-1 ", " 200 ", " 2 ", " 1 ", "crow", " 7199 ", " 300 ", "-3 ", " 2 "},
                  {"Stages/Stage1.lvl:2: entry frame -1 is negative: the enemy never comes on and its scene never ends",
                   "Stages/Stage1.lvl:7: entry frame 7199 comes after scene 2 must have ended: even at 240 frames a "
                   "second the 30-second clock stops the stage at frame 7200, and the scene starts at frame 1 at the "
                   "earliest"}},
        EnemyCase{"too slow to move",
                  {"bird", " 0 ", " 200 ", " .5 ", " 1 ", "crow", " 60 ", " 300 ", "-.3 ", " 2 "},
                  {"Stages/Stage1.lvl:4: speed 0.5 never moves the enemy: it needs more than 0.5 pixels a frame in size",
                   "Stages/Stage1.lvl:9: speed -0.3 never moves the enemy: it needs more than 0.5 pixels a frame in size"}},
        EnemyCase{"off the top and under the display",
                  {"bird", " 0 ", " 42 ", " 2 ", " 1 ", "crow", " 60 ", " 479 ", "-3 ", " 2 "},
                  {"Stages/Stage1.lvl:3: height 42 puts the bird (rows -1 to 83) above the top of the screen",
                   "Stages/Stage1.lvl:8: height 479 puts the crow (rows 437 to 520) under the head-up display, which "
                   "starts at row 520"}},
        EnemyCase{"values that do not read",
                  {"bird", " 0 ", " 99999 ", " 2 ", " 1 ", "crow", " 6O ", " 300 ", "-3 ", " 2 "},
                  {"Stages/Stage1.lvl:3: height of entry 1 99999 does not fit the game's field for it (overflow)",
                   "Stages/Stage1.lvl:7: entry frame of entry 2 \"6O\" is not a plain number: the game reads it as 6"}},
        EnemyCase{"too few entries",
                  {"bird", " 0 ", " 200 ", " 2 ", " 1 ", "crow", " 60 "},
                  {"Stages/Stage1.lvl:7: the file ends before the height of entry 2"}},
        EnemyCase{"entries left over",
                  {"bird", " 0 ", " 200 ", " 2 ", " 1 ", "crow", " 60 ", " 300 ", "-3 ", " 2 ", "eagle", " 0 "},
                  {"Stages/Stage1.lvl:11: left over after the last of the 2 entries: the game never reads it"}},
        EnemyCase{"two values on one line",
                  {"bird", " 0 ", " 200 2 ", " 1 ", "crow", " 60 ", " 300 ", "-3 ", " 2 "},
                  {"Stages/Stage1.lvl:3: speed of entry 1 \"2\" shares a line with the value before it"}}),
    [](const auto& test) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "miscased
      // kind" becomes "miscased_kind".
      std::string name = test.param.what;
      // The cast below matters where char is signed: std::isalnum is undefined for negative values
      // other than EOF.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

struct DescriptionCase {
  const char* what;
  std::vector<std::string> description;
  std::vector<std::string> expected;
};

class BrokenDescription : public BrokenStage, public ::testing::WithParamInterface<DescriptionCase> {};

// Here the enemy list is the good one, and describe() breaks both copies of the description alike,
// so the comparison between them adds no message.
TEST_P(BrokenDescription, NamesTheFaultAtItsLine) {
  describe(GetParam().description);
  write("Stages/Stage1.lvl", kGoodEnemies);
  EXPECT_EQ(check(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDescription,
    ::testing::Values(
        DescriptionCase{"missing background", {" 2 ", " 2 ", " 30 ", " 0 ", "lawn.jpg"},
                        {"Stages/Stage1.dat:5: background \"lawn.jpg\" is missing from Images"}},
        DescriptionCase{"background outside Images", {" 2 ", " 2 ", " 30 ", " 0 ", "..\\Stages\\Stage1.dat"},
                        {"Stages/Stage1.dat:5: background \"../Stages/Stage1.dat\" lies outside Images"}},
        DescriptionCase{"background that is no picture", {" 2 ", " 2 ", " 30 ", " 0 ", "broken.jpg"},
                        {"Stages/Stage1.dat:5: background \"broken.jpg\" cannot be read as a picture"}},
        DescriptionCase{"time limit overflows", {" 2 ", " 2 ", " 40000 ", " 0 ", "meadow.jpg"},
                        {"Stages/Stage1.dat:3: time limit 40000 does not fit the game's field for it (overflow)"}},
        DescriptionCase{"name missing", {" 2 ", " 2 ", " 30 ", " 0 "},
                        {"Stages/Stage1.dat:4: the file ends before the background picture's name"}},
        DescriptionCase{"left over", {" 2 ", " 2 ", " 30 ", " 0 ", "meadow.jpg", " 7 "},
                        {"Stages/Stage1.dat:6: left over after the background picture's name: the game never reads it"}},
        DescriptionCase{"counts below one", {" 0 ", " 0 ", " 30 ", " 0 ", "meadow.jpg"},
                        {"Stages/Stage1.dat:1: enemy count 0: a stage needs at least one enemy",
                         "Stages/Stage1.dat:2: scene count 0: a stage needs at least one scene"}}),
    [](const auto& test) {
      std::string name = test.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(BrokenStage, RandomModeCopyMustMatchByteForByte) {
  // Written directly and not through describe(), which would create the copy whose absence is
  // checked first.
  write("Stages/Stage1.dat", kGoodDescription);
  write("Stages/Stage1.lvl", kGoodEnemies);
  EXPECT_EQ(check(), (std::vector<std::string>{
                         "stages/stage1.dat:1: missing: random mode reads stage 1's description from here"}));

  write("stages/stage1.dat", {" 2 ", " 2 ", " 45 ", " 0 ", "meadow.jpg "});
  EXPECT_EQ(check(), (std::vector<std::string>{
                         "stages/stage1.dat:3: differs from Stages/Stage1.dat: \" 45 \" where Stages/Stage1.dat has \" 30 \""}));

  std::ofstream(folder_ / "stages/stage1.dat", std::ios::binary) << " 2 \n 2 \n 30 \n 0 \nmeadow.jpg \n";
  EXPECT_EQ(check(), (std::vector<std::string>{"stages/stage1.dat:1: differs from Stages/Stage1.dat in its line ends"}));
}

TEST_F(BrokenStage, MissingFilesAreNamed) {
  // All three files are absent, but only the description is named; the others are not reported
  // until it exists.
  EXPECT_EQ(check(), (std::vector<std::string>{"Stages/Stage1.dat:1: missing: the game cannot start stage 1"}));
  describe(kGoodDescription);
  EXPECT_EQ(check(), (std::vector<std::string>{"Stages/Stage1.lvl:1: missing: the game cannot start stage 1"}));
}

}  // namespace

// The program itself: a folder with a faulty stage gives the JSON report and a failing status, without
// playing the faulty stage.
TEST_F(BrokenStage, CheckerProgramFailsOnAFaultyFolder) {
  // The description is faultless, so the capital in "Bird" is the only reason for the failing
  // status.
  describe({" 2 ", " 2 ", " 30 ", " 0 ", "meadow.jpg"});
  write("Stages/Stage1.lvl", {"Bird", " 0 ", " 200 ", " 2 ", " 1 ", "crow", " 60 ", " 300 ", "-3 ", " 2 "});
  const std::string command = std::string(VORLUNDE_STAGECHECK) + " --json --stage 1 " + folder_.string();
  // Runs the program through the shell and captures its standard output only; anything on standard
  // error stays out of the comparison.
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  // The loop reads until end of file, so the program can write its whole report before the pipe is
  // closed.
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // Waits for the program and gives a wait status, from which WEXITSTATUS takes the exit code.
  const int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Exact to the byte, line breaks included. The null results for both players show that the stage
  // was not played.
  EXPECT_EQ(output, "{\"stages\": [\n  {\"stage\": 1, \"time_limit\": 30, \"weather\": 0, \"errors\": ["
                    "\"Stages/Stage1.lvl:1: kind \\\"Bird\\\" must be written in lower case (\\\"bird\\\"): the game "
                    "shows no enemy for this entry\"], \"sharp\": null, \"casual\": null, \"contrast\": [], \"mix\": null}\n]}\n");
}

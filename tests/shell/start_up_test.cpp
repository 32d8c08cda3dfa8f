// Start-up to the main menu and out through "Exit"; the command line's reset prompt and words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_scenario.h"
#include "platform/present.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

// The menu shows after the one-second wait, the six-second splash and the loading; "Exit" is the last
// entry (rows 370 to 430, both excluded).
constexpr const char* kChooseExit = "@8000 move 400 400\n@8100 press 1\n";

const std::string kDefaultSettings = " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";
const std::string kOwnSettings = " 0 \r\n 0 \r\n-1 \r\n .5 \r\n 1 \r\n 0 \r\n 60 \r\n";
const std::string kSave = std::string("\x03\x00\x2c\x01", 4);

TEST(StartUp, ReachesTheMenuAndExitEndsWithStatus1CreatingTheDefaultSettings) {
  scenario::Scenario s;
  s.run.script = kChooseExit;
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(MENUCHOICE, 5);
  ASSERT_TRUE(outcome.written.contains("Settings/settings.dat"));
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kDefaultSettings);
  EXPECT_EQ(kDefaultSettings.size(), 36u);
  EXPECT_EQ(W.FRAMERATE, 90);
  EXPECT_LT(outcome.gameSeconds, 9);
}

TEST(StartUp, TheSplashPresentsExactly361Frames) {
  int splashFrames = 0;
  scenario::Scenario s;
  s.run.script = kChooseExit;
  // Splash frames are the manual presents before the loading indicator takes its first slot.
  s.run.onPresent = [&](replay::Session&) {
    if (!platform::automaticPresentation() && LOADEREVT == 0) ++splashFrames;
  };
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(splashFrames, 361);
}

// Without its picture the splash still runs its frames over the stars; the file is named once.
TEST(StartUp, AMissingSplashPictureIsReportedOnce) {
  int splashFrames = 0;
  scenario::Scenario s;
  s.run.script = kChooseExit;
  s.missing = {"Images/splash.png"};
  s.run.onPresent = [&](replay::Session&) {
    if (!platform::automaticPresentation() && LOADEREVT == 0) ++splashFrames;
  };
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(splashFrames, 361);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0].code, 53);
  EXPECT_NE(outcome.errors[0].detail.find("splash.png"), std::string::npos);
}

// The prompt reads a typed line; only a first character of Y or y resets.
TEST(StartUp, ResetPromptAnswers) {
  struct Case {
    std::string typed;
    bool resets;
  };
  const std::vector<Case> cases = {{"Y", true}, {"y", true}, {"yes", true}, {"", false}, {"N", false}, {" y", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("answer \"" + c.typed + "\"");
    scenario::Scenario s;
    s.run.arguments = {"--reset"};
    std::string script;
    for (const char ch : c.typed + "\r") script += "0 key " + std::to_string(int(static_cast<unsigned char>(ch))) + "\n";
    s.run.script = script + kChooseExit;
    s.files = {{"Settings/settings.dat", kOwnSettings}, {"Save_Game/save.dat", kSave}};
    const auto outcome = scenario::play(s);
    EXPECT_TRUE(outcome.errors.empty());
    if (c.resets) {
      EXPECT_EQ(outcome.exitStatus, 0);
      EXPECT_FALSE(outcome.written.contains("Save_Game/save.dat"));
      EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kDefaultSettings);
    } else {
      EXPECT_EQ(outcome.exitStatus, 1);
      EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), kSave);
      EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kOwnSettings);
    }
  }
}

TEST(StartUp, ResetWithoutASaveFileReportsFileNotFoundAndStillRestoresTheSettings) {
  scenario::Scenario s;
  s.run.arguments = {"--reset"};
  s.run.script = "0 key 121\n0 key 13\n";
  s.files = {{"Settings/settings.dat", kOwnSettings}};
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 0);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0].code, 53);
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), kDefaultSettings);
}

// Only the exact first word counts: none of these prompts (a prompt would wait for a key until the
// run's time limit) and none plays in "-loadlevel" mode.
TEST(StartUp, CommandLineWordsThatAreNotRecognised) {
  const std::vector<std::vector<std::string>> lines = {
      {"--RESET"}, {"-reset"}, {"x", "--reset"}, {"x", "-loadlevel"}, {"-LOADLEVEL"}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.front() + (line.size() > 1 ? " " + line[1] : ""));
    scenario::Scenario s;
    s.run.arguments = line;
    s.run.script = kChooseExit;
    s.run.maxSeconds = 30;
    s.files = {{"Save_Game/save.dat", kSave}};
    const auto outcome = scenario::play(s);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(LOADLEVELMODE, 0);
    EXPECT_EQ(outcome.written.at("Save_Game/save.dat"), kSave);
  }
}

TEST(StartUp, LoadLevelAsTheFirstWordIsRemembered) {
  scenario::Scenario s;
  s.run.arguments = {"-loadlevel"};
  s.run.script = kChooseExit;
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(LOADLEVELMODE, -1);
}

}  // namespace

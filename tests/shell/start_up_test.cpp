// Start-up to the main menu and out through "Exit", on the built game's content.
#include <gtest/gtest.h>

#include "game_scenario.h"
#include "menus/menu_state.h"
#include "platform/present.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

// The menu shows after the one-second wait, the six-second splash and the loading.
constexpr const char* kChooseExit = "@8000 move 400 400\n@8100 press 1\n";

std::string defaultSettingsFile() {
  return std::string(" 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n");
}

TEST(StartUp, ReachesTheMenuAndExitEndsWithStatus1CreatingTheDefaultSettings) {
  scenario::Scenario s;
  s.run.script = kChooseExit;
  const auto outcome = scenario::play(s);
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_TRUE(outcome.errors.empty());
  EXPECT_EQ(MENUCHOICE, 5);
  ASSERT_TRUE(outcome.written.contains("Settings/settings.dat"));
  EXPECT_EQ(outcome.written.at("Settings/settings.dat"), defaultSettingsFile());
  EXPECT_EQ(outcome.written.at("Settings/settings.dat").size(), 36u);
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

}  // namespace

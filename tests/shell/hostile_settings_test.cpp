// The settings file replaced by something hostile, through the whole game: a FIFO, or a file of gigabytes
// (sparse, so it costs no disk), each ends in a reported error at start-up instead of holding the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_scenario.h"
#include "platform/errors.h"
#include "world/settings.h"

namespace {

// The menu shows after the one-second wait, the six-second splash and the loading; "Exit" is its last entry.
constexpr const char* kChooseExit = "@8000 move 400 400\n@8100 press 1\n";

std::vector<int> codes(const replay::RunResult& result) {
  std::vector<int> found;
  for (const auto& e : result.errors) found.push_back(e.code);
  return found;
}

// No regular file of that name: the defaults cannot be written over it (64) and it cannot be read (53);
// the game goes on with the defaults.
TEST(HostileSettings, AFifoIsNoSettingsFile) {
  scenario::Scenario s;
  s.run.script = kChooseExit;
  s.pipes = {"Settings/settings.dat"};
  const auto outcome = scenario::play(s);
  EXPECT_EQ(codes(outcome), (std::vector<int>{platform::kBadFileName, platform::kFileNotFound}));
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(W.FRAMERATE, 90);
  EXPECT_FALSE(outcome.written.contains("Settings/settings.dat"));
}

// Three gigabytes of zero bytes after the first line are junk in the second value, read only to the
// data-file bound: the third value is missing (62) at once, and the lines at the far end are never reached.
TEST(HostileSettings, AFileOfGigabytesIsReadOnlyToTheBound) {
  scenario::GameFolder folder;
  const std::string tail = "\r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";
  std::ofstream("Settings/settings.dat", std::ios::binary) << " 0 \r\n";
  ASSERT_EQ(::truncate("Settings/settings.dat", (off_t(3) << 30) - off_t(tail.size())), 0);
  std::ofstream("Settings/settings.dat", std::ios::binary | std::ios::app) << tail;
  replay::RunOptions run;
  run.script = kChooseExit;
  run.endOnError = true;  // the zero frame rate the cut-short file leaves would be reported at every frame
  const auto result = replay::runHeadless(run);
  EXPECT_EQ(codes(result), std::vector<int>{platform::kInputPastEnd});
  EXPECT_EQ(result.exitStatus, platform::kExitAfterError);
}

}  // namespace

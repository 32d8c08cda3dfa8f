// The vorlunde_replay program from the outside: its command line, exit status, JSON line and PNG frames.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_scenario.h"

namespace {

struct Ran {
  int status = -1;
  std::string output;
};

Ran replay(const std::string& arguments) {
  Ran ran;
  std::FILE* pipe = popen((std::string(VORLUNDE_REPLAY) + " " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
  const int raw = pclose(pipe);
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return ran;
}

TEST(ReplayProgram, PlaysAScriptPrintsTheStateAndWritesTheFramesAsked) {
  scenario::GameFolder folder;
  std::ofstream("exit.script") << "# Exit from the menu\n@8000 move 400 400\n@8100 press 1\n";
  const Ran ran = replay("--script exit.script --png-at 200,400 frames");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(std::count(ran.output.begin(), ran.output.end(), '\n'), 1) << ran.output;
  for (const char* part : {"{\"exit\":1,", "\"errors\":[]", "\"LEVELSTAGE\":0", "\"HIGHSCORE\":0",
                           "\"W\":{\"FULLSCREEN\":0,\"MUSIC\":-1,\"SFX\":-1,\"MUSICVOLUME\":1,\"SFXVOLUME\":1,"
                           "\"SOUND3D\":-1,\"FRAMERATE\":90}}"}) {
    EXPECT_NE(ran.output.find(part), std::string::npos) << part << " in " << ran.output;
  }
  EXPECT_TRUE(std::filesystem::exists("frames/frame_200.png"));
  EXPECT_TRUE(std::filesystem::exists("frames/frame_400.png"));
  EXPECT_TRUE(std::filesystem::exists("Settings/settings.dat"));
}

TEST(ReplayProgram, StopsWithStatus3WhenItsGameTimeRunsOut) {
  scenario::GameFolder folder;
  const Ran ran = replay("--max-seconds 3 --seed 12345");
  EXPECT_EQ(ran.status, 3);
  EXPECT_NE(ran.output.find("\"exit\":3,"), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("\"game_seconds\":3.001,"), std::string::npos) << ran.output;
}

// However long the limit, the game plays to its own end.
TEST(ReplayProgram, AnyLongTimeLimitLetsTheGameRunToItsEnd) {
  scenario::GameFolder folder;
  std::ofstream("exit.script") << "@8000 move 400 400\n@8100 press 1\n";
  for (const char* limit : {"600", "1e15", "1e300", "inf"}) {
    EXPECT_EQ(replay(std::string("--script exit.script --max-seconds ") + limit).status, 1) << limit;
  }
}

TEST(ReplayProgram, RefusesABadScriptLine) {
  scenario::GameFolder folder;
  std::ofstream("bad.script") << "10 move 1 2\n11 jump 3\n";
  EXPECT_EQ(replay("--script bad.script").status, 64);
  EXPECT_EQ(replay("--on-error maybe").status, 64);
}

}  // namespace

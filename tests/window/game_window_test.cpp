// The game itself in a real window under a private X server: start-up to the menu, "Exit", the close box,
// a quiet terminal without a sound device, and quick clicks as xdotool sends them.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game_scenario.h"
#include "x_session.h"

namespace {

using namespace window_test;

// The game program in the current (game) folder, its standard error kept for the test.
class Game {
 public:
  explicit Game(const std::vector<std::string>& arguments = {}) {
    errorFile_ = std::tmpfile();
    pid_ = fork();
    if (pid_ == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      dup2(fileno(errorFile_), 2);
      std::vector<char*> argv{const_cast<char*>(VORLUNDE_GAME)};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(VORLUNDE_GAME, argv.data());
      _exit(127);
    }
  }
  ~Game() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::fclose(errorFile_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The exit status once the game ended, or -1 while it still runs after `timeoutMs`.
  int exitStatus(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (status_ < 0) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status_;
  }
  // What the game wrote to standard error.
  std::string errors() {
    std::fflush(errorFile_);
    std::rewind(errorFile_);
    std::string text;
    for (int c; (c = std::fgetc(errorFile_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::FILE* errorFile_ = nullptr;
};

// The window sits at the top left of the X screen; the menu is up some eight seconds after the start
// (a one-second wait, the six-second splash, the loading), later on a busy machine. Until then clicks
// find no menu.
bool clickExitUntilTheGameEnds(Game& game) {
  for (int attempt = 0; attempt < 120; ++attempt) {
    sh("xdotool mousemove 400 400 mousedown 1");
    if (game.exitStatus(500) >= 0) return true;
    sh("xdotool mouseup 1");
    if (game.exitStatus(500) >= 0) return true;
  }
  return false;
}

// Waits up to `timeoutMs` for a file to appear in the game folder.
bool appears(const scenario::GameFolder& folder, const std::string& file, int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    if (folder.read(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Clicks "Play" with the given xdotool button actions until the stage is loaded (its first load creates
// the save file), the menu being up some eight seconds after the start.
bool clickPlayUntilTheStageLoads(const scenario::GameFolder& folder, const std::string& click) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    sh("xdotool mousemove 400 165 " + click);
    if (appears(folder, "Save_Game/save.dat", 500)) return true;
  }
  return false;
}

// Mean brightness (red + green + blue) of the middle of the game picture, where the pause menu's panel opens.
double panelBrightness() {
  const Screenshot shot = screenshot();
  if (shot.width < 800 || shot.height < 600) return -1;
  double sum = 0;
  int count = 0;
  for (int y = 240; y < 360; y += 2) {
    for (int x = 160; x < 640; x += 2, ++count) {
      const unsigned p = shot.at(x, y);
      sum += double((p >> 16) & 255) + double((p >> 8) & 255) + double(p & 255);
    }
  }
  return sum / count;
}

// Reads the panel until `holds` says yes of a reading or a minute has passed (a busy machine draws late);
// the last reading either way.
double panelOnceItHolds(const std::function<bool(double)>& holds) {
  double now = panelBrightness();
  for (int waited = 0; !holds(now) && waited < 60000; waited += 250) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    now = panelBrightness();
  }
  return now;
}

TEST(WindowGame, StartsReachesTheMenuAndExitEndsWithStatus1) {
  scenario::GameFolder folder;
  XServer x(1024, 768);
  ASSERT_TRUE(x.ok());
  Game game;
  std::this_thread::sleep_for(std::chrono::seconds(7));
  EXPECT_EQ(game.exitStatus(0), -1) << "the game ended on its own";
  ASSERT_TRUE(clickExitUntilTheGameEnds(game));
  EXPECT_EQ(game.exitStatus(0), 1);
  EXPECT_TRUE(folder.read("Settings/settings.dat"));
  // Without a sound card: at most our own line, none of the sound libraries' noise.
  const std::string errors = game.errors();
  EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
}

TEST(WindowGame, ClosingTheWindowEndsWithStatus0) {
  scenario::GameFolder folder;
  XServer x(1024, 768);
  ASSERT_TRUE(x.ok());
  Game game;
  std::this_thread::sleep_for(std::chrono::seconds(3));  // during the splash
  // The window has its title from the first second on; on a busy machine it may take longer.
  bool asked = false;
  for (int attempt = 0; attempt < 300 && !asked; ++attempt) {
    asked = requestClose("Vorlunde");
    if (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(asked);
  EXPECT_EQ(game.exitStatus(60000), 0);
}

}  // namespace

namespace {

// A press and a release sent together on "Play", as remote desktops and synthetic input send them: the menu
// sees the press and the stage loads.
TEST(WindowGame, APressAndReleaseSentTogetherOnPlayStartTheStage) {
  scenario::GameFolder folder;
  XServer x(1024, 768);
  ASSERT_TRUE(x.ok());
  Game game;
  std::this_thread::sleep_for(std::chrono::seconds(7));
  EXPECT_TRUE(clickPlayUntilTheStageLoads(folder, "mousedown 1 mouseup 1"));
}

// Clicks of 100 ms with the middle button: the first pauses the stage (the panel darkens the middle of the
// picture), the second resumes it, and the menu does not open again on that click's release.
TEST(WindowGame, AMiddleClickPausesAndASecondOneResumes) {
  // Stage 1 never ends by itself within the test: its one bird comes after a million frames.
  scenario::GameFolder folder({{"Stages/Stage1.dat", "1\r\n1\r\n60\r\n0\r\nfarm1.jpg\r\n"},
                               {"Stages/Stage1.lvl", "bird\r\n1000000\r\n100\r\n1\r\n1\r\n"}},
                              {"Stages/Stage1.dat", "Stages/Stage1.lvl"});
  XServer x(1024, 768);
  ASSERT_TRUE(x.ok());
  Game game;
  std::this_thread::sleep_for(std::chrono::seconds(7));
  ASSERT_TRUE(clickPlayUntilTheStageLoads(folder, "mousedown 1 sleep 0.1 mouseup 1"));
  // The stage is up once its landscape is drawn, not the dark screen of its loading, and holds still
  // (nothing flies in this stage).
  constexpr double kLandscape = 60;
  double playing = panelBrightness();
  for (int waited = 0; waited < 60000; waited += 500) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double again = panelBrightness();
    if (again > kLandscape && std::fabs(again - playing) < 0.02 * again) break;
    playing = again;
  }
  ASSERT_GT(playing, kLandscape);
  sh("xdotool mousedown 2 sleep 0.1 mouseup 2");
  const double paused = panelOnceItHolds([&](double b) { return b < playing * 0.7; });
  sh("xdotool mousedown 2 sleep 0.1 mouseup 2");
  const double resumed = panelOnceItHolds([&](double b) { return b > playing * 0.9; });
  EXPECT_LT(paused, playing * 0.7) << "the first middle click did not pause";
  EXPECT_GT(resumed, playing * 0.9) << "the pause menu is open again";
  EXPECT_EQ(game.exitStatus(0), -1) << "the game ended";
}

}  // namespace

namespace {

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A run in the real window, recorded, replays headless frame for frame: the menu, an options change, a
// stage with moves, quick and held clicks, the weapon switch, Esc and a middle-click pause, then the close
// box. The replay matches every checksum, and writes the settings and save files the window run wrote.
TEST(WindowGame, ARecordedRunReplaysHeadlessFrameForFrame) {
  const std::filesystem::path journal = std::filesystem::temp_directory_path() / "vorlunde_window_run.journal";
  const std::filesystem::path replayed = std::filesystem::temp_directory_path() / "vorlunde_window_replayed";
  std::filesystem::remove_all(replayed);
  scenario::GameFolder folder;
  {
    XServer x(1024, 768);
    ASSERT_TRUE(x.ok());
    Game game({"--record", journal.string()});
    std::this_thread::sleep_for(std::chrono::seconds(7));
    // Options: the music switched off and applied (the settings file changes), then back to the menu.
    const std::string defaults = folder.read("Settings/settings.dat").value_or("");
    bool applied = false;
    for (int attempt = 0; attempt < 30 && !applied; ++attempt) {
      sh("xdotool mousemove 400 225 mousedown 1 sleep 0.1 mouseup 1 sleep 1.5");
      sh("xdotool mousemove 400 191 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5");
      sh("xdotool mousemove 400 429 mousedown 1 sleep 0.1 mouseup 1 sleep 0.5");
      applied = folder.read("Settings/settings.dat").value_or("") != defaults;
    }
    ASSERT_TRUE(applied);
    sh("xdotool mousemove 400 463 mousedown 1 sleep 0.1 mouseup 1 sleep 1.5");
    ASSERT_TRUE(clickPlayUntilTheStageLoads(folder, "mousedown 1 sleep 0.1 mouseup 1"));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (const char* play : {"mousemove 300 200 click 1", "mousemove 500 250 mousedown 1 sleep 0.7 mouseup 1",
                             "click 3", "mousemove 200 300 click 1 sleep 0.05 click 1", "key Escape sleep 1 key Escape",
                             "mousedown 2 sleep 0.1 mouseup 2 sleep 1 mousedown 2 sleep 0.1 mouseup 2",
                             "mousemove 600 150 mousedown 1 sleep 0.3 mouseup 1"}) {
      sh(std::string("xdotool ") + play);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_TRUE(requestClose("Vorlunde"));
    ASSERT_EQ(game.exitStatus(60000), 0) << game.errors();
  }
  const std::string command = std::string(VORLUNDE_REPLAY) + " --journal " + journal.string() + " --keep-folder " +
                              replayed.string() + " 2>&1";
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int raw = pclose(pipe);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << output;
  }
  EXPECT_NE(output.find("\"journal\":\"matched\""), std::string::npos) << output;
  for (const char* file : {"Settings/settings.dat", "Save_Game/save.dat"}) {
    EXPECT_EQ(fileBytes(replayed / file), *folder.read(file)) << file;
  }
  std::filesystem::remove_all(replayed);
  std::filesystem::remove(journal);
}

}  // namespace

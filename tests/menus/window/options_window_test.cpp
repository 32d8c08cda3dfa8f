// The game program in a real window: clicks during the splash, then from the main menu through Options
// (three settings and Apply) back to the menu and out through Exit, with the switches seen in a
// screenshot and the settings file checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "x_session.h"

namespace {

using namespace window_test;
namespace fs = std::filesystem;

// A game folder of its own beside the built data, and the game program running in it.
class GameRun {
 public:
  GameRun() {
    std::string pattern = (fs::temp_directory_path() / "vorlunde-options-window-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    for (const char* data : {"Images", "Font", "SFX", "Musics", "Stages", "stages"})
      if (fs::exists(fs::path(VORLUNDE_GAME_FOLDER) / data)) fs::create_directory_symlink(fs::path(VORLUNDE_GAME_FOLDER) / data, folder_ / data);
    fs::create_directory(folder_ / "Settings");
    fs::create_directory(folder_ / "Save_Game");
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder_.c_str()) != 0) ::_exit(127);
      if (!std::getenv("VORLUNDE_TEST_VERBOSE")) std::freopen("/dev/null", "w", stderr);
      ::execl(VORLUNDE_GAME, VORLUNDE_GAME, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~GameRun() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  // The exit status, or -1 while the game is still running after `timeoutMs`.
  int exitStatus(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (status_ < 0 && std::chrono::steady_clock::now() < deadline) {
      int raw = 0;
      if (::waitpid(pid_, &raw, WNOHANG) == pid_) status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
      else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status_;
  }
  std::string settingsFile() const {
    std::ifstream in(folder_ / "Settings" / "settings.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// A switch picture's knob side: green when on.
bool switchOn(const Screenshot& shot, int itemRow) {
  const unsigned c = shot.at(600, itemRow - 3 + 14);
  return ((c >> 8) & 255) > 120 && ((c >> 16) & 255) < 120;
}
constexpr int rowOf(int item) { return 113 + 34 * (item - 5); }
bool white(unsigned c) { return (c & 255) > 240 && ((c >> 8) & 255) > 240 && ((c >> 16) & 255) > 240; }
// The painted sky of the menu and its blurred copy, not the splash's dark blue or the loading screen's black.
bool skyShown(const Screenshot& shot) {
  const unsigned c = shot.at(400, 20);
  return (c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255) > 100;
}
// Enough white text pixels in a box.
bool textIn(const Screenshot& shot, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) count += white(shot.at(x, y));
  return count >= 20;
}
// The main menu: the white "PLAY" under the sky.
bool menuShown(const Screenshot& shot) { return skyShown(shot) && textIn(shot, 370, 150, 430, 190); }
// The rolled-down panel: the white "FU" of "FULLSCREEN" left of the main menu's own panel.
bool panelDown(const Screenshot& shot) { return skyShown(shot) && textIn(shot, 170, 115, 196, 135); }

// Screenshots until `ready` holds, for at most `seconds`; the last one either way.
template <class Ready>
Screenshot screenshotWhen(Ready ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    Screenshot shot = screenshot();
    if ((!shot.pixels.empty() && ready(shot)) || std::chrono::steady_clock::now() > deadline) return shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// A press held long enough for the screen's poll to see it, then its release.
void click(int x, int y) {
  ASSERT_TRUE(sh("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 sleep 0.2 mouseup 1"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Clicks on "Options" while the splash shows, quick ones and a held one, as xdotool sends them: the menu
// that follows opens no options screen, and a quick click on "Exit" once it shows ends the game.
TEST(WindowOptions, ClicksDuringTheSplashChooseNothingAndAQuickClickAtTheMenuDoes) {
  XServer x(800, 600);
  ASSERT_TRUE(x.ok());
  GameRun game;
  // The splash shows from about a second after the start for six seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  ASSERT_TRUE(sh("xdotool mousemove 400 225 click 1 sleep 0.3 click --repeat 3 --delay 100 1"));
  ASSERT_TRUE(sh("xdotool mousedown 1 sleep 0.5 mouseup 1"));
  ASSERT_FALSE(menuShown(screenshot())) << "the clicks came too late to test the splash";
  const auto menuOrPanel = [](const Screenshot& s) { return menuShown(s) || panelDown(s); };
  ASSERT_TRUE(menuOrPanel(screenshotWhen(menuOrPanel, 60))) << "the main menu after the splash and the loading";
  // Long enough for the options panel to roll down had a splash click chosen it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const Screenshot shot = screenshot();
  EXPECT_FALSE(panelDown(shot)) << "a click made during the splash opened the options screen";
  ASSERT_TRUE(menuShown(shot));
  ASSERT_EQ(game.exitStatus(0), -1);
  // Press and release sent together; the menu holds such a click back for one poll, which a starved
  // X server or game thread can still miss, so it is sent again until the game ends.
  bool ended = false;
  for (int attempt = 0; attempt < 20 && !ended; ++attempt) {
    ASSERT_TRUE(sh("xdotool mousemove 400 405 click 1"));
    ended = game.exitStatus(3000) >= 0;
  }
  EXPECT_EQ(game.exitStatus(0), 1);
}

TEST(WindowOptions, MenuOptionsApplyBackAndExit) {
  XServer x(800, 600);
  ASSERT_TRUE(x.ok());
  GameRun game;
  ASSERT_TRUE(menuShown(screenshotWhen(menuShown, 60))) << "the main menu after the splash and the loading";
  // The menu picks "Options" while the button is held; the panel rolls down, and the screen then stands
  // still until the release: clicks count on release. The row 205 lies on no option item's band, so that
  // release changes nothing.
  ASSERT_TRUE(sh("xdotool mousemove 400 205 sleep 0.3 mousedown 1"));
  ASSERT_TRUE(panelDown(screenshotWhen(panelDown, 60))) << "the options panel rolled down";
  EXPECT_FALSE(switchOn(screenshot(), rowOf(7))) << "no frame of the open screen while the button is held";
  ASSERT_TRUE(sh("xdotool mouseup 1"));
  const Screenshot opened = screenshotWhen([](const Screenshot& s) { return switchOn(s, rowOf(7)); }, 60);
  if (const char* out = std::getenv("VORLUNDE_FRAME_DUMPS")) sh(std::string("import -window root png:") + out + "/window_opened.png");
  ASSERT_TRUE(switchOn(opened, rowOf(7))) << "the options screen with the music switch on";

  click(400, rowOf(12) + 5);  // frame rate 90 → 120
  click(400, rowOf(10) + 5);  // effect volume 1 → 0.1
  click(400, rowOf(11) + 5);  // 3D sound off
  const Screenshot changed = screenshotWhen([](const Screenshot& s) { return !switchOn(s, rowOf(11)); }, 60);
  EXPECT_FALSE(switchOn(changed, rowOf(11)));
  EXPECT_TRUE(switchOn(changed, rowOf(8)));
  if (const char* out = std::getenv("VORLUNDE_FRAME_DUMPS"))
    sh(std::string("import -window root png:") + out + "/window_options.png");
  EXPECT_EQ(game.settingsFile(), " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n") << "nothing saved yet";

  click(400, rowOf(14) + 5);  // Apply Settings
  click(400, rowOf(15) + 5);  // Go Back To Main Menu
  // A press on the options screen would be a click there, not "Exit": wait until the menu is back.
  const auto menuAgain = [](const Screenshot& s) { return menuShown(s) && !panelDown(s); };
  ASSERT_TRUE(menuAgain(screenshotWhen(menuAgain, 60))) << "the main menu again";
  ASSERT_TRUE(sh("xdotool mousemove 400 405 mousedown 1"));  // "Exit", held
  EXPECT_EQ(game.exitStatus(60000), 1);
  sh("xdotool mouseup 1");
  EXPECT_EQ(game.settingsFile(), " 0 \r\n-1 \r\n-1 \r\n 1 \r\n .1 \r\n 0 \r\n 120 \r\n");
}

}  // namespace

// Whole games on stages of a test's own: a stage folder of small fixtures beside the built content, a
// player that clicks where the test asks, and looks at the screen the game is composing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_scenario.h"
#include "stage_folder.h"

namespace stage_flow_test {

// The main menu shows after the one-second wait, the splash and the loading; its "Play" row is 150.
inline constexpr const char* kChoosePlay = "@8000 move 400 160\n@8100 press 1\n@8200 release 1\n";

// Stage fixtures placed in the game folder instead of the built stages ("Stages/Stage1.dat" → bytes).
struct Stages {
  std::map<std::string, std::string> files;

  // Stage n in normal mode (and its enemy list, used in both modes).
  Stages& stage(int n, const std::string& dat, const std::string& lvl = "") {
    files["Stages/Stage" + std::to_string(n) + ".dat"] = dat;
    files["Stages/Stage" + std::to_string(n) + ".lvl"] = lvl;
    return *this;
  }
  // Stage n's description in random mode.
  Stages& randomStage(int n, const std::string& dat) {
    files["stages/stage" + std::to_string(n) + ".dat"] = dat;
    return *this;
  }
  Stages& save(std::int16_t highScore, std::int16_t stage) {
    files["Save_Game/save.dat"] = saveBytes(highScore, stage);
    return *this;
  }
  // A scenario whose game folder holds these files, never writing through to the built content.
  scenario::Scenario scenario() const {
    scenario::Scenario s;
    s.files = files;
    for (const auto& [path, bytes] : files) {
      if (!path.starts_with("Save_Game/")) s.missing.insert(path);
    }
    s.run.script = kChoosePlay;
    return s;
  }
};

// The stage completes in its first frame: no enemies, one scene.
inline std::string emptyStage(int seconds = 30, const std::string& background = "farm1.jpg") {
  return description(0, 1, seconds, 0, background);
}
// The stage runs out of time: its one enemy enters only after a million frames, so its scene never ends.
inline std::string endlessStage(int seconds, const std::string& background = "farm1.jpg") {
  return description(1, 1, seconds, 0, background);
}
inline std::string endlessList() { return entry("bird", 1000000, 100, "1", 1); }

// The screen image as the game has drawn it so far (hardware images are not in it).
std::vector<std::uint32_t> screenPixels();
// Pixels of exactly this colour in the rectangle (x1, y1)–(x2, y2), corners included.
int countColour(const std::vector<std::uint32_t>& pixels, int x1, int y1, int x2, int y2, std::uint32_t colour);
// Writes pixels as a PNG under the test output folder (VORLUNDE_TEST_FRAMES, else the temporary folder).
void dumpPng(const std::vector<std::uint32_t>& pixels, const std::string& name);

// Clicks with the left button at a place the test chooses, one completed click at a time: the press at the
// game's next poll, the release once the game has seen the button down for 50 ms.
// Chooses "Exit" in the main menu. The menu takes only presses made once it shows, so the button comes up
// and goes down over "Exit" again every 200 ms of game time until the program ends. Call at every poll
// from the moment the player means to leave.
class MenuExit {
 public:
  void poll(replay::Session& session);

 private:
  std::int64_t pressedAtMs_ = -1;
};

class Clicker {
 public:
  // Queues a click at (x, y) unless one is under way.
  void clickAt(replay::Session& session, float x, float y);
  // Moves a click under way on; call at every poll.
  void poll(replay::Session& session);
  bool busy() const { return phase_ != 0; }
  int clicks() const { return clicks_; }

 private:
  static constexpr std::int64_t kHoldMs = 50;
  int phase_ = 0;
  int clicks_ = 0;
  std::int64_t downAtMs_ = -1;
};

}  // namespace stage_flow_test

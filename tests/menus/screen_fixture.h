// A headless stage for one menu screen: a scratch game folder beside the real pictures and fonts, the menu
// as start-up leaves it, a mouse driven by game time, and the frames a test wants kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "temporary_folder.h"

namespace menus_test {

// Mouse events stamped with game time (milliseconds since the fixture started): the screens wait for a
// button's release without presenting, so only time can place an event inside such a wait.
class TimedMouse final : public platform::Mouse {
 public:
  explicit TimedMouse(platform::headless::VirtualClock& clock) : clock_(clock), start_(clock.nowMs()) {}
  bool nextEvent(platform::MouseEvent& event) override;

  void move(std::int64_t atMs, float x, float y);
  void press(std::int64_t atMs, int button);
  void release(std::int64_t atMs, int button);
  // A press and its release at the pointer's place, `holdMs` apart.
  void click(std::int64_t atMs, float x, float y, int button = 1, std::int64_t holdMs = 20);
  std::int64_t elapsedMs() const { return clock_.nowMs() - start_; }
  // The clock reading at a stamp.
  std::int64_t clockAt(std::int64_t atMs) const { return start_ + atMs; }
  std::size_t pending() const { return events_.size(); }

 private:
  struct Timed {
    std::int64_t atMs;
    platform::MouseEvent state;
  };
  void add(std::int64_t atMs, const platform::MouseEvent& state);

  platform::headless::VirtualClock& clock_;
  std::int64_t start_;
  platform::MouseEvent last_;  // the state after the events added so far
  std::deque<Timed> events_;
};

// Counts presented frames and keeps the composed pictures of the ones a test asked for.
class FrameRecorder final : public platform::Display {
 public:
  void present(const platform::PresentedFrame& frame) override;

  int count = 0;                                        // frames presented so far
  std::vector<int> keep;                                // numbers (from 1) of the frames to keep
  bool keepAll = false;                                 // keep every frame (short runs only)
  std::map<int, std::vector<std::uint32_t>> frames;     // kept frames, 800 x 600, composed
  std::function<void(int number)> onPresent;            // after counting, before composing
  std::vector<std::int64_t> presentTimesMs;             // virtual time of each present (when timing matters)
  platform::Clock* clock = nullptr;

  std::uint32_t pixel(int number, int x, int y) const;
  bool writePng(int number, const std::string& path) const;
};

// The game as the main menu leaves it: fonts, pointer pictures, item pictures, the menu drawn on the
// screen in white-on-transparent text colours, and the default settings in a scratch Settings folder.
class MenuScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a picture of our own in place of one of the game's (a width of 0 removes the picture).
  void replacePicture(const std::string& name, int width, int height,
                      const std::function<std::uint32_t(int x, int y)>& colour);
  // Current settings file bytes ("" when missing).
  std::string settingsFile() const;
  // Writes a kept frame to the test output folder (VORLUNDE_FRAME_DUMPS) when set, for looking at.
  void dump(int number, const std::string& name) const;

  platform::headless::HeadlessBackend rt;
  TimedMouse mouse{rt.clock};
  FrameRecorder frames;

 private:
  std::optional<test_support::TemporaryWorkingFolder> folder_;  // while a test runs
};

// The screen with the main menu's texts composed into it: what the overlay screens open over.
std::vector<std::uint32_t> menuSnapshot();
// The screen image's pixels now.
std::vector<std::uint32_t> screenPixels();

}  // namespace menus_test

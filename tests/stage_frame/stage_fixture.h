// What the stage frame tests share: the game's resources on the headless backend, hand-written stages,
// frames driven one call at a time, and reads of the presented picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "world/game_state.h"

namespace stage_test {

// One line of an enemy list.
struct EnemySpec {
  std::string kind;
  std::int32_t appear = 0;
  std::int16_t y = 200;
  double speed = 2;
  std::int16_t scene = 1;
};

// The life bar pictures of these tests carry their index in the red byte, so a frame tells which
// bar was shown.
constexpr platform::Colour lifeBarColour(int index) { return platform::rgb(index, 200, 60); }

class StageFrameTest : public ::testing::Test {
 protected:
  // A fresh run in the game folder with the pictures, fonts, sheets and effect pools start-up makes;
  // effects and positional sound off, 60 frames a second, the shot gun in hand.
  StageFrameTest();
  ~StageFrameTest() override;

  // Opens the game's sounds, as applying the settings does.
  void openSounds();
  // Reads a stage as the stage flow does: the enemies created and placed, scene 1 at frame 0, the
  // clock at `seconds`, and the background drawn.
  void startStage(const std::vector<EnemySpec>& enemies, std::int16_t scenes = 1, std::int16_t weather = 0,
                  std::int16_t seconds = 90);
  // Runs the frame handler `count` times.
  void frame(int count = 1);
  // A completed left click at (x, y), consumed by the next frame.
  void clickAt(int x, int y);
  // The pointer at (x, y) without a click.
  void pointAt(int x, int y);

  EnemyRecord& enemy(int i) { return ENEMIE[static_cast<std::size_t>(i)]; }
  // A pixel of the last presented frame.
  platform::Colour shown(int x, int y) const { return rt.display.pixel(x, y); }
  int presents() const { return rt.display.presentCount(); }
  // The box of the pixels in (x1, y1)–(x2, y2), corners excluded at the far end, where the last
  // presented frame differs from the screen image: what the frame's overlays covered there.
  struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  };
  Box placedOver(int x1, int y1, int x2, int y2) const;
  // Mean of red, green and blue over a region of the last presented frame.
  double brightness(int x1, int y1, int x2, int y2) const;

  platform::headless::HeadlessBackend rt;

 private:
  std::string previousFolder_;
};

}  // namespace stage_test

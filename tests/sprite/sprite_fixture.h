// What the sprite tests share: a fresh runtime and library per test, hand-made sheets, screen reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "sprite/sprite.h"

namespace sprite_test {

using platform::Colour;

// Writes a PNG sheet into the test's temporary folder and answers its path.
std::string writeSheet(const std::string& name, int width, int height, const std::function<Colour(int, int)>& pixel);

// The colour of pixel (x, y) of cell `cell` (from 1) in the standard test sheet: opaque, and distinct
// for every pixel of every cell, so a wrong cell, a shift or a mirror shows.
Colour cellPixel(int cell, int x, int y);

// Colour of a screen pixel, 0 outside the screen.
Colour screenAt(int x, int y);

// Every pixel of the screen, for before/after comparisons.
std::vector<Colour> screenPixels();

// Runs `call`, which must end the program through the library's report, and checks the report:
// the routine's lines on the text screen, one key waited for, the end with status 0.
void expectSpriteError(const std::function<void()>& call, const std::string& routine, int code);

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest();
  ~SpriteTest() override;

  // The standard sheet: 2 columns × 2 rows of 4 × 3 cells (8 × 6 pixels), loaded without transparency.
  std::int16_t standardSheet();
  // A sprite on the standard sheet showing `cell`.
  std::int16_t standardSprite(std::int16_t cell = 1, std::int16_t behaviour = sprite::SAVE);
  // Fills the screen with a pattern so restored backgrounds can be told from a cleared screen.
  void patternScreen();

  platform::headless::HeadlessBackend rt;
};

}  // namespace sprite_test

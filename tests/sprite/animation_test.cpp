// Animation: cell sequences of the three modes, the range, and automatic stepping on visible draws.
#include <gtest/gtest.h>

#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

struct Sequence {
  const char* name;
  std::int16_t mode;
  std::int16_t first, last, startCell;
  bool forward;  // SPRITENEXT or SPRITEPREVIOUS
  std::vector<int> cells;
};

TEST_F(SpriteTest, AnimationSequences) {
  const std::vector<Sequence> sequences{
      {"forward loop", FORWARDLOOP, 5, 8, 5, true, {6, 7, 8, 5, 6}},
      {"forward loop backwards", FORWARDLOOP, 5, 8, 5, false, {8, 7, 6, 5, 8}},
      {"backward loop", BACKWARDLOOP, 5, 8, 8, true, {7, 6, 5, 8, 7}},
      {"backward loop backwards", BACKWARDLOOP, 5, 8, 8, false, {5, 6, 7, 8, 5}},
      {"back and forth", BACKFORTHLOOP, 1, 4, 1, true, {2, 3, 4, 3, 2, 1, 2}},
      {"back and forth in one cell", BACKFORTHLOOP, 5, 5, 5, true, {4, 5, 4, 5}},
      {"below the range walks up to it", FORWARDLOOP, 5, 8, 1, true, {2, 3, 4, 5, 6, 7, 8, 5}},
      {"unknown mode holds", 7, 1, 4, 2, true, {2, 2}},
      {"unknown mode holds backwards", 7, 1, 4, 2, false, {2, 2}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    const std::int16_t h = standardSprite(seq.startCell);
    SPRITEANIMATESET(h, seq.first, seq.last);
    SPRITEANIMATION(h, NOANIMATE, seq.mode);
    std::vector<int> cells;
    for (std::size_t i = 0; i < seq.cells.size(); ++i) {
      if (seq.forward) {
        SPRITENEXT(h);
      } else {
        SPRITEPREVIOUS(h);
      }
      cells.push_back(SPRITE[h].CELL);
    }
    EXPECT_EQ(cells, seq.cells);
  }
}

TEST_F(SpriteTest, PreviousUndoesNextBackAndForth) {
  const std::int16_t h = standardSprite(2);
  SPRITEANIMATESET(h, 1, 4);
  SPRITEANIMATION(h, NOANIMATE, BACKFORTHLOOP);
  SPRITENEXT(h);  // 3, still heading up
  SPRITEPREVIOUS(h);
  EXPECT_EQ(SPRITE[h].CELL, 2);
  EXPECT_EQ(SPRITE[h].ANIDIR, 1);
  // At the bottom end the backward step has to turn, and the stored direction ends up turned.
  SPRITESET(h, 1);
  SPRITEPREVIOUS(h);
  EXPECT_EQ(SPRITE[h].CELL, 2);
  EXPECT_EQ(SPRITE[h].ANIDIR, -1);
}

TEST_F(SpriteTest, RangeDoesNotMoveTheCell) {
  const std::int16_t h = standardSprite(3);
  SPRITEANIMATESET(h, 10, 12);
  EXPECT_EQ(SPRITE[h].CELL, 3);
  SPRITESET(h, 11);
  EXPECT_EQ(SPRITE[h].CELL, 11);
}

TEST_F(SpriteTest, AutomaticAnimationStepsOnVisibleDrawsOnly) {
  const std::int16_t h = standardSprite(1);
  SPRITEANIMATESET(h, 1, 4);
  SPRITEANIMATION(h, ANIMATE, FORWARDLOOP);
  for (int i = 0; i < 3; ++i) SPRITEPUT(50, 50, h);
  EXPECT_EQ(SPRITE[h].CELL, 4);
  // The cell drawn is the stepped one: cell 4's first pixel at the box's corner.
  EXPECT_EQ(screenAt(48, 48), cellPixel(4, 0, 0));
  SPRITEHIDE(h);
  for (int i = 0; i < 3; ++i) SPRITEPUT(50, 50, h);
  EXPECT_EQ(SPRITE[h].CELL, 4);
}

}  // namespace
}  // namespace sprite_test

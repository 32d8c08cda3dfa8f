// Self-motion: the step vector from speed and heading, reversals, travel, spin and the angle between sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

TEST_F(SpriteTest, HeadingNinetyMovesRightThreePixelsPerDraw) {
  const std::int16_t h = standardSprite();
  SPRITEPUT(100, 100, h);
  SPRITESPEEDSET(h, 3);
  SPRITEDIRECTIONSET(h, 90);
  EXPECT_EQ(SPRITE[h].XDIR, 3.0f);
  EXPECT_NE(SPRITE[h].YDIR, 0.0f);  // the heading's cosine is not exactly zero
  EXPECT_LT(std::abs(SPRITE[h].YDIR), 1e-6f);
  SPRITEMOTION(h, MOVE);
  SPRITEPUT(0, 0, h);  // the position passed is ignored
  SPRITEPUT(0, 0, h);
  EXPECT_EQ(SPRITEX(h), 106);
  EXPECT_EQ(SPRITEY(h), 100);  // the tiny y step is lost in the float position
}

TEST_F(SpriteTest, DirectionUsesTheSpeedAlreadySet) {
  const std::int16_t h = standardSprite();
  SPRITEDIRECTIONSET(h, 0);
  SPRITESPEEDSET(h, 5);
  EXPECT_EQ(SPRITE[h].XDIR, 0.0f);
  EXPECT_EQ(SPRITE[h].YDIR, 0.0f);
  SPRITEDIRECTIONSET(h, 0);  // heading 0 is up
  EXPECT_EQ(SPRITE[h].YDIR, -5.0f);
}

TEST_F(SpriteTest, ReversalChangesTheVectorNotTheHeading) {
  const std::int16_t h = standardSprite();
  SPRITESPEEDSET(h, 2);
  SPRITEDIRECTIONSET(h, 45);
  SPRITEREVERSEX(h);
  EXPECT_LT(SPRITE[h].XDIR, 0);
  EXPECT_LT(SPRITE[h].YDIR, 0);  // up and to the left
  EXPECT_EQ(SPRITEDIRECTION(h), 45);
  SPRITEREVERSEY(h);
  EXPECT_GT(SPRITE[h].YDIR, 0);
}

TEST_F(SpriteTest, TravelMovesTheExactPositionOnly) {
  const std::int16_t h = standardSprite();
  SPRITEPUT(20, 30, h);
  SPRITETRAVEL(h, 180, 10);
  EXPECT_FLOAT_EQ(SPRITEAY(h), 40);
  EXPECT_EQ(SPRITEY(h), 30);
  SPRITEMOTION(h, MOVE);
  SPRITEPUT(0, 0, h);
  EXPECT_EQ(SPRITEY(h), 40);
}

TEST_F(SpriteTest, SpinTurnsOnlyWhileMoving) {
  const std::int16_t h = standardSprite();
  SPRITESPINSET(h, 5);
  SPRITEPUT(50, 50, h);
  EXPECT_EQ(SPRITEROTATION(h), 0);
  SPRITEMOTION(h, MOVE);
  for (int i = 0; i < 12; ++i) SPRITEPUT(0, 0, h);
  EXPECT_EQ(SPRITEROTATION(h), 60);
  // Past 360 it comes round once per draw.
  SPRITEROTATE(h, 350);
  SPRITESPINSET(h, 20);
  SPRITEPUT(0, 0, h);
  EXPECT_EQ(SPRITEROTATION(h), 10);
  SPRITESPINSET(h, -20);
  SPRITEPUT(0, 0, h);
  EXPECT_EQ(SPRITEROTATION(h), 350);
}

TEST_F(SpriteTest, AngleBetweenSprites) {
  const std::int16_t from = standardSprite();
  const std::int16_t to = standardSprite();
  SPRITEPUT(100, 100, from);
  struct Case {
    int dx, dy;
    float angle;
  };
  for (const Case c : {Case{10, -10, 45}, Case{-10, -10, 315}, Case{10, 10, 135}, Case{-10, 10, 225}, Case{0, 5, 180},
                       Case{0, -5, 0}, Case{0, 0, 0}, Case{7, 0, 90}, Case{-7, 0, 270}}) {
    SPRITEPUT(static_cast<float>(100 + c.dx), static_cast<float>(100 + c.dy), to);
    EXPECT_NEAR(SPRITEANGLE(from, to), c.angle, 1e-4) << c.dx << ", " << c.dy;
  }
}

}  // namespace
}  // namespace sprite_test

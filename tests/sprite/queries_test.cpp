// Queries and the mouse hit-test on the box last drawn.
#include <gtest/gtest.h>

#include "platform/rounding.h"
#include "platform/input.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

class MouseTest : public SpriteTest {
 protected:
  // Queues the mouse events that leave the pointer at (x, y) with these buttons down.
  void pointer(float x, float y, bool left = false, bool right = false) {
    using Kind = platform::InputEvent::Kind;
    rt.input.add({0, Kind::Release, 0, 0, 1});
    rt.input.add({0, Kind::Release, 0, 0, 2});
    rt.input.add({0, Kind::Move, x, y, 0});
    if (left) rt.input.add({0, Kind::Press, 0, 0, 1});
    if (right) rt.input.add({0, Kind::Press, 0, 0, 2});
  }
  // A sprite five pixels wide and high drawn at (100, 100): box 97 … 101 both ways.
  std::int16_t fiveByFive() {
    const std::string path = writeSheet("five.png", 5, 5, [](int, int) { return platform::rgb(1, 2, 3); });
    const std::int16_t h = SPRITENEW(SPRITESHEETLOAD(path, 5, 5, NOTRANSPARENCY), 1, SAVE);
    return h;
  }
};

TEST_F(MouseTest, BoxQueriesBeforeAndAfterTheFirstDraw) {
  const std::int16_t h = fiveByFive();
  pointer(0, 0);
  for (auto query : {SPRITEX1, SPRITEY1, SPRITEX2, SPRITEY2, SPRITECURRENTWIDTH, SPRITECURRENTHEIGHT, SPRITEMOUSE}) {
    EXPECT_EQ(query(h), 0);
  }
  EXPECT_EQ(SPRITEZOOMLEVEL(h), 100);
  EXPECT_EQ(SPRITESHOWING(h), -1);
  SPRITEPUT(100, 100, h);
  EXPECT_EQ(SPRITEX1(h), 97);
  EXPECT_EQ(SPRITEX2(h), 101);
  EXPECT_EQ(SPRITECURRENTWIDTH(h), 5);
  EXPECT_EQ(SPRITEX(h), 100);
  SPRITESCORESET(h, 12.5f);
  EXPECT_EQ(SPRITESCORE(h), 12.5f);
}

TEST_F(MouseTest, HitTestAtTheEdgesOfTheBox) {
  const std::int16_t h = fiveByFive();
  SPRITEPUT(100, 100, h);
  struct Case {
    float x, y;
    bool left, right;
    int result;
    int mouseX, mouseY;  // relative to (X1, Y1), or -32767
  };
  const std::vector<Case> cases{
      {101, 99, false, false, MOUSEHOVER, 4, 2},      // on X2: inside
      {97, 97, false, false, MOUSEHOVER, 0, 0},       // on the top-left corner
      {100.5f, 98, true, false, MOUSELEFTBUTTON, 4, 1},  // 3.5 rounds to the even 4
      {99, 99, true, true, MOUSERIGHTBUTTON, 2, 2},   // both buttons: the right wins
      {99, 99, false, true, MOUSERIGHTBUTTON, 2, 2},
      {102, 99, false, false, 0, -32767, -32767},     // one right of X2
      {101.01f, 99, true, false, 0, -32767, -32767},
      {99, 96, false, false, 0, -32767, -32767},      // one above Y1
  };
  for (const Case& c : cases) {
    pointer(c.x, c.y, c.left, c.right);
    EXPECT_EQ(SPRITEMOUSE(h), c.result) << c.x << "," << c.y;
    EXPECT_EQ(rt.input.pending(), 0u);  // the hit-test takes every pending event
    EXPECT_EQ(SPRITE[h].MOUSESTATE, c.result);
    EXPECT_EQ(SPRITEMOUSEX(h), c.mouseX) << c.x << "," << c.y;
    EXPECT_EQ(SPRITEMOUSEY(h), c.mouseY);
    EXPECT_EQ(SPRITEMOUSEAX(h), c.result ? platform::roundToInt(c.x) : -32767);
    EXPECT_EQ(SPRITEMOUSEAY(h), c.result ? platform::roundToInt(c.y) : -32767);
  }
}

TEST_F(MouseTest, HiddenSpriteAnswersNothingAndKeepsItsFields) {
  const std::int16_t h = fiveByFive();
  SPRITEPUT(100, 100, h);
  pointer(99, 99, true);
  EXPECT_EQ(SPRITEMOUSE(h), MOUSELEFTBUTTON);
  SPRITEHIDE(h);
  EXPECT_EQ(SPRITEMOUSE(h), 0);
  EXPECT_EQ(SPRITE[h].MOUSESTATE, MOUSELEFTBUTTON);
  EXPECT_EQ(SPRITEMOUSEAX(h), 99);
}

TEST_F(MouseTest, RotatedSpriteIsHitAnywhereInItsBox) {
  const std::int16_t h = fiveByFive();
  SPRITEROTATE(h, 45);
  SPRITEPUT(100, 100, h);
  // The turned square's corners are blank in the box, yet they count as hits.
  pointer(SPRITEX1(h), SPRITEY1(h));
  EXPECT_EQ(SPRITEMOUSE(h), MOUSEHOVER);
  EXPECT_EQ(SPRITEMOUSEX(h), 0);
}

}  // namespace
}  // namespace sprite_test

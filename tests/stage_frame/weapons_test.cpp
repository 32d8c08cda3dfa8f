// Weapons and scoring: the right-click swap, kill points, and the six floating score pictures.
#include <cmath>

#include "platform/runtime.h"
#include "play/weapons.h"
#include "stage_fixture.h"
#include "world/game_state.h"

namespace stage_test {
namespace {

using WeaponTest = StageFrameTest;

// The frame clears the click flag, which is why the second frame, with no new click, leaves weapon
// 2 in hand.
TEST_F(WeaponTest, ARightClickSwapsTheWeaponEachFrame) {
  startStage({});
  MOUSE.RIGHTCLICK = -1;
  frame();
  EXPECT_EQ(GUN.WEAPON, 2);
  EXPECT_EQ(GUN.DAMAGE, 6);
  EXPECT_EQ(GUN.NAME, platform::FixedText<32>("Ak-47"));
  EXPECT_EQ(MOUSE.RIGHTCLICK, 0);
  frame();
  EXPECT_EQ(GUN.WEAPON, 2) << "no click, no swap";
  MOUSE.RIGHTCLICK = -1;
  frame();
  EXPECT_EQ(GUN.WEAPON, 1);
  EXPECT_EQ(GUN.DAMAGE, 3);
  EXPECT_EQ(GUN.NAME, platform::FixedText<32>("Shot Gun"));
}

// Each expected score is 2.4 times the value of the matching score picture: an eagle's 35 gives
// 84, a bird's 10 gives 24.
TEST_F(WeaponTest, ShotGunKillsAddTheBonusFirstForEveryKind) {
  struct Case {
    const char* kind;
    int points;
  };
  const Case cases[] = {{"bird", 24}, {"crow", 48}, {"eagle", 84}, {"jet1", 120}, {"jet2", 180}, {"jet3", 240}};
  for (const Case& c : cases) {
    startStage({{.kind = c.kind, .y = 300, .speed = 0}});
    // One life is less than the shot gun's damage of 3, so a single hit kills. With speed 0 the
    // enemy stays at its entry on the left edge, where the click at x = 5 finds it.
    enemy(1).LIFE = 1;
    clickAt(5, 300);
    frame();
    EXPECT_EQ(CURRENTSCORE, c.points) << c.kind;
  }
}

TEST_F(WeaponTest, ASeventhKillWhileSixPicturesFloatShowsNothingButStillCounts) {
  startStage({{.kind = "bird", .y = 300, .speed = 0}, {.kind = "bird", .y = 300, .speed = 0}});
  // Fills all six entries with the 35 picture. A bird's kill would bring the 10 picture, so an
  // overwritten entry would show up in the checks below.
  for (int k = 0; k < 6; ++k) MAKESCOREFLASH(100.0f * k, 50, 35);
  const auto before = SHOTSCORE;
  enemy(1).LIFE = 1;
  clickAt(5, 300);
  frame();
  EXPECT_EQ(enemy(1).DEAD, -1);
  EXPECT_EQ(CURRENTSCORE, 24);
  for (std::size_t k = 0; k < SHOTSCORE.size(); ++k) {
    EXPECT_EQ(SHOTSCORE[k].X, before[k].X);
    EXPECT_EQ(SHOTSCORE[k].IMAGE, SCORESIMAGE[2]);
  }
}

TEST_F(WeaponTest, TwoKillsByOneClickFloatTwoPicturesAndAValueWithoutPictureTakesNoEntry) {
  startStage({{.kind = "bird", .y = 300, .speed = 0}, {.kind = "eagle", .y = 300, .speed = 0}});
  // No picture stands for 15, so entry 0 stays free and the first kill below takes it.
  MAKESCOREFLASH(10, 10, 15);
  EXPECT_EQ(SHOTSCORE[0].ACTIVE, 0);
  enemy(1).LIFE = 1;
  // Two lives are still fewer than the damage of 3, so the same click kills the eagle as well.
  enemy(2).LIFE = 2;
  clickAt(5, 300);
  frame();
  EXPECT_EQ(CURRENTSCORE, 24 + 84);
  EXPECT_EQ(SHOTSCORE[0].IMAGE, SCORESIMAGE[0]);
  EXPECT_EQ(SHOTSCORE[1].IMAGE, SCORESIMAGE[2]);
  EXPECT_EQ(SHOTSCORE[1].X, 0);
  EXPECT_EQ(SHOTSCORE[1].Y, 300);
}

TEST_F(WeaponTest, AScorePictureGrowsAndShrinksOnTheSpotOverSixtyThreeFrames) {
  // The second argument is the number of scenes, not seconds; the clock keeps its default of 90.
  startStage({}, 1000);
  MAKESCOREFLASH(400, 200, 100);
  const platform::ImageHandle picture = SCORESIMAGE[5];
  const int w = platform::imageWidth(picture), h = platform::imageHeight(picture);
  int frames = 0;
  float largest = 0;
  // The limit of 100 ends the loop if the entry never becomes inactive; the count of 63 then fails
  // the test.
  while (SHOTSCORE[0].ACTIVE == -1 && frames < 100) {
    frame();
    ++frames;
    largest = std::max(largest, SHOTSCORE[0].SCALE);
    if (frames == 32) {
      // Near full size, inside the rectangle centred on the spot, and filling most of it.
      const float scale = SHOTSCORE[0].SCALE;
      EXPECT_NEAR(scale, 1.0f, 0.01f);
      // Rows above 40 and from 500 down are left out, so whatever the frame draws there can't
      // widen the box.
      const Box box = placedOver(0, 40, 800, 500);
      EXPECT_GE(box.x1, std::lround(400 - w * scale / 2));
      EXPECT_LE(box.x2, std::lround(400 + w * scale / 2));
      EXPECT_GE(box.y1, std::lround(200 - h * scale / 2));
      EXPECT_LE(box.y2, std::lround(200 + h * scale / 2));
      // The box includes its far corner, hence the + 1.
      EXPECT_GT(box.x2 - box.x1 + 1, w / 2);
      EXPECT_GT(box.y2 - box.y1 + 1, h / 2);
    }
  }
  EXPECT_EQ(frames, 63);
  EXPECT_GT(largest, 0.999f);
  EXPECT_EQ(SHOTSCORE[0].X, 400) << "it does not move";
}

}  // namespace
}  // namespace stage_test

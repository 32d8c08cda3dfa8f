// Enemies: entry side and pace, turns at the edges, hits under the pointer, deaths, scenes.
#include <cmath>

#include "platform/openal/sound_system.h"
#include "platform/runtime.h"
#include "play/enemies.h"
#include "sprite/sprite.h"
#include "stage_fixture.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace stage_test {
namespace {

using EnemyTest = StageFrameTest;

// The facing is kept in the sprite record, not in the enemy, so the enemy needs a figure for this
// to mean anything.
std::int16_t flipOf(const EnemyRecord& e) { return sprite::SPRITE[e.SPRITE].FLIP; }

TEST_F(EnemyTest, EntersFromTheSideItsSpeedPointsAwayFromAndMovesByTheRoundedFloatSum) {
  struct Case {
    double speed;
    std::int16_t entryX;
    std::int16_t flip;
    std::int16_t afterFiveFrames;
  };
  // Each frame adds the speed to X and rounds the sum, halves going to the even number. So -0.5
  // gives 799.5, which returns to 800 every time, while -2.5 gives 797.5 → 798, then 795.5 → 796,
  // and reaches 790 after five frames.
  const Case cases[] = {
      {-3, 800, sprite::HORIZONTAL, 785},
      {0, 0, sprite::NONE, 0},
      {0.4, 0, sprite::NONE, 0},     // below half a pixel never moves
      {-0.5, 800, sprite::HORIZONTAL, 800},
      {2.5, 0, sprite::NONE, 10},    // 2.5 rounds to 2, 4.5 to 4: two pixels a frame
      {-2.5, 800, sprite::HORIZONTAL, 790},
      {3.5, 0, sprite::NONE, 20},    // 3.5 → 4, 7.5 → 8, 11.5 → 12: four pixels a frame
  };
  std::vector<EnemySpec> specs;
  for (const Case& c : cases) specs.push_back({.kind = "bird", .appear = 0, .y = 200, .speed = c.speed});
  startStage(specs);
  // Enemies are numbered from 1, so row k of the table is enemy k + 1. The entry place is checked
  // before any frame, because the first frame already moves the bird.
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const EnemyRecord& e = enemy(static_cast<int>(k + 1));
    EXPECT_EQ(e.X, cases[k].entryX) << "speed " << cases[k].speed;
    EXPECT_EQ(flipOf(e), cases[k].flip) << "speed " << cases[k].speed;
  }
  frame(5);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(enemy(static_cast<int>(k + 1)).X, cases[k].afterFiveFrames) << "speed " << cases[k].speed;
  }
}

TEST_F(EnemyTest, TurnsOnlyOnceWhollyOffTheScreenAndCallsAgain) {
  openSounds();
  W.SFX = -1;
  startStage({{.kind = "bird", .appear = 0, .y = 200, .speed = 5}});
  EnemyRecord& bird = enemy(1);
  bird.X = 880;  // drawn 90 wide: it turns once X passes 890
  frame();
  EXPECT_TRUE(platform::soundPlaying(bird.SOUND)) << "entering calls";
  // Silenced by hand, so that a playing sound further down can come from nothing but a new call.
  platform::stopSound(bird.SOUND);
  frame();
  EXPECT_EQ(bird.X, 890);
  EXPECT_EQ(bird.SPEED, 5);
  EXPECT_FALSE(platform::soundPlaying(bird.SOUND));
  // The move comes before the edge check: X goes from 890 to 895, passes 800 + 90, and the speed
  // flips in the same frame. At exactly 890 it did not.
  frame();
  EXPECT_EQ(bird.X, 895);
  EXPECT_EQ(bird.SPEED, -5);
  EXPECT_EQ(flipOf(bird), sprite::HORIZONTAL);
  EXPECT_TRUE(platform::soundPlaying(bird.SOUND)) << "turning calls again";

  platform::stopSound(bird.SOUND);
  // The left edge mirrors the right. Two frames lead through -85 to -90, which is not yet past the
  // bird's width, and the third frame turns it.
  bird.X = -80;
  frame(2);
  EXPECT_EQ(bird.X, -90);
  EXPECT_EQ(bird.SPEED, -5);
  frame();
  EXPECT_EQ(bird.SPEED, 5);
  EXPECT_EQ(flipOf(bird), sprite::NONE);
  EXPECT_TRUE(platform::soundPlaying(bird.SOUND));
}

TEST_F(EnemyTest, OneClickHitsEveryEnemyStrictlyInsideTheBoxUnderThePointer) {
  // Two crows on top of each other at x 0 (box -34 … 33, 158 … 241), one far away.
  startStage({{.kind = "crow", .y = 200, .speed = 0}, {.kind = "crow", .y = 200, .speed = 0},
              {.kind = "crow", .y = 400, .speed = 0}});
  frame();
  clickAt(33, 200);  // on the right edge: not inside
  frame();
  EXPECT_EQ(enemy(1).LIFE, 7);
  // One pixel further in counts as a hit. Both stacked crows lose the full 3, so the damage is not
  // shared out between them, and the crow at 400 stays untouched.
  clickAt(32, 200);
  frame();
  EXPECT_EQ(enemy(1).LIFE, 4);
  EXPECT_EQ(enemy(2).LIFE, 4);
  EXPECT_EQ(enemy(3).LIFE, 7);
  EXPECT_EQ(MOUSE.LEFTCLICK, 0) << "the frame consumed the click";
  EXPECT_EQ(MOUSE.ONTARGET, 0) << "the pointer's drawer cleared the flag";
}

TEST_F(EnemyTest, ACrowShotWithTheShotGunShowsItsLifeAndDiesOnTheThirdShot) {
  startStage({{.kind = "crow", .y = 200, .speed = 0}});
  frame();
  // The bar's top-left is at (0 - 68 / 2, 200 - 30); the red byte of the test bars is their index.
  const auto barAt = [&] { return platform::redOf(shown(1, 171)); };
  // Green 200 and blue 60 mark a test bar. Without this check the red byte might be read from the
  // background.
  const auto isBar = [&] { return platform::greenOf(shown(1, 171)) == 200 && platform::blueOf(shown(1, 171)) == 60; };

  pointAt(10, 200);
  frame();
  ASSERT_TRUE(isBar()) << "the bar shows while the pointer is over the crow";
  EXPECT_EQ(barAt(), 99);
  clickAt(10, 200);
  frame();
  EXPECT_EQ(barAt(), 56);  // 4 of 7
  clickAt(10, 200);
  frame();
  EXPECT_EQ(barAt(), 13);  // 1 of 7
  EXPECT_EQ(CURRENTSCORE, 0);
  // The shot takes 3 from the 1 life left, yet LIFE ends at 0 and not at -2. The score is paid
  // here in one go, after two hits that earned nothing.
  clickAt(10, 200);
  frame();
  EXPECT_EQ(enemy(1).LIFE, 0);
  EXPECT_EQ(enemy(1).DEAD, -1);
  EXPECT_EQ(enemy(1).ACTIVE, 0);
  EXPECT_EQ(enemy(1).SOUNDSTATE, 2);
  EXPECT_EQ(sprite::SPRITE[enemy(1).SPRITE].VISIBLE, 0);
  // The bonus of 28 goes into the score, but the flash checked below shows the crow's 20 without
  // it.
  EXPECT_EQ(CURRENTSCORE, 28 + 20);
  EXPECT_EQ(SHOTSCORE[0].ACTIVE, -1);
  EXPECT_EQ(SHOTSCORE[0].IMAGE, SCORESIMAGE[1]) << "the flash shows the crow's own 20";
  EXPECT_EQ(BLOODS[0].ACTIVE, -1);
  EXPECT_EQ(BLOODS[0].X, 0);
  EXPECT_EQ(BLOODS[0].Y, 200);

  pointAt(10, 200);
  frame();
  EXPECT_FALSE(isBar()) << "a dead crow shows no bar";
}

TEST_F(EnemyTest, TheRifleKillsACrowInTwoShotsWithoutBonus) {
  GUN.NAME = "Ak-47";
  // With 6 a shot the crow goes from 7 to 1 and then to 0. The same kill with the shot gun is
  // worth 48.
  GUN.DAMAGE = 6;
  GUN.WEAPON = 2;
  startStage({{.kind = "crow", .y = 200, .speed = 0}});
  clickAt(10, 200);
  frame(2);
  clickAt(10, 200);
  frame();
  EXPECT_EQ(enemy(1).DEAD, -1);
  EXPECT_EQ(CURRENTSCORE, 20);
}

TEST_F(EnemyTest, KindsGetTheirSheetsCellsSizesPacingWorthAndToughness) {
  struct Kind {
    const char* name;
    // A pointer, so the sheet's handle is read when it is compared and not when the table is
    // built.
    std::int16_t* sheet;
    std::int16_t cell, last, width, height, delay, score, life;
  };
  const Kind kinds[] = {
      {"bird", &BIRD_SHEET, 1, 14, 90, 85, 6, 10, 4},     {"crow", &CROW_SHEET, 1, 4, 68, 84, 12, 20, 7},
      {"eagle", &EAGLE_SHEET, 7, 9, 40, 40, 12, 35, 14},  {"jet1", &JET1_SHEET, 1, 3, 84, 85, 10, 50, 30},
      {"jet2", &JET2_SHEET, 1, 3, 84, 85, 10, 75, 45},    {"jet3", &JET3_SHEET, 1, 3, 105, 85, 10, 100, 70},
  };
  std::vector<EnemySpec> specs;
  // The padding checks that trailing spaces in a kind's name make no difference.
  for (const Kind& k : kinds) specs.push_back({.kind = std::string(k.name) + "   ", .y = 300, .speed = 0});
  startStage(specs);
  // After one frame every figure still shows its first cell, since even the shortest delay, 6, has
  // not run out.
  frame();
  for (std::size_t n = 0; n < std::size(kinds); ++n) {
    const Kind& k = kinds[n];
    const EnemyRecord& e = enemy(static_cast<int>(n + 1));
    const sprite::SpriteRecord& s = sprite::SPRITE[e.SPRITE];
    EXPECT_EQ(s.SHEET, *k.sheet) << k.name;
    EXPECT_EQ(s.CELL, k.cell) << k.name;
    EXPECT_EQ(s.ANISTART, k.cell) << k.name;
    EXPECT_EQ(s.ANIEND, k.last) << k.name;
    EXPECT_EQ(s.CURRENTWIDTH, k.width) << k.name;
    EXPECT_EQ(s.CURRENTHEIGHT, k.height) << k.name;
    EXPECT_EQ(e.ANIMDELAY, k.delay) << k.name;
    EXPECT_EQ(e.SCORE, k.score) << k.name;
    EXPECT_EQ(e.LIFE, k.life) << k.name;
    EXPECT_EQ(e.MAXLIFE, k.life) << k.name;
  }
}

TEST_F(EnemyTest, AnimationStepsEveryDelayPlusOneFrames) {
  startStage({{.kind = "crow", .y = 200, .speed = 0}});
  std::vector<std::int16_t> cells;
  // Entry k holds the cell after frame k + 1. Entries 0 to 12 are therefore the 13 frames of cell
  // 1, 13 to 25 those of cell 2, and 26 is the first of cell 3.
  for (int k = 0; k < 28; ++k) {
    frame();
    cells.push_back(sprite::SPRITE[enemy(1).SPRITE].CELL);
  }
  // Drawn at cell 1 for 13 frames, then each cell for 13 frames (delay 12).
  EXPECT_EQ(cells[12], 1);
  EXPECT_EQ(cells[13], 2);
  EXPECT_EQ(cells[25], 2);
  EXPECT_EQ(cells[26], 3);
}

TEST_F(EnemyTest, AnUnknownKindHasNoFigureAndLeavesItsSceneOnItsFirstPass) {
  const int spritesBefore = sprite::SPRITE.top();
  // Kinds are matched by case, so "Crow" is unknown while "crow" is not. The unknown one gets
  // sprite 0 and no life.
  startStage({{.kind = "Crow", .appear = 2, .y = 200, .speed = 3}, {.kind = "crow", .appear = 0, .scene = 2}}, 2);
  EXPECT_EQ(sprite::SPRITE.top(), spritesBefore + 1) << "only the real crow got a sprite";
  EXPECT_EQ(enemy(1).SPRITE, 0);
  EXPECT_EQ(enemy(1).LIFE, 0);
  EXPECT_EQ(enemy(1).SOUND, 0);
  // These two frames see scene times 0 and 1. The third sees 2, where the enemy enters, is found
  // without life and ends the scene in that same frame, with no score, flash or blood.
  frame(2);
  EXPECT_EQ(LEVEL.SCENE, 1) << "it counts as alive until it has entered";
  frame();
  EXPECT_EQ(enemy(1).DEAD, -1);
  EXPECT_EQ(LEVEL.SCENE, 2);
  EXPECT_EQ(CURRENTSCORE, 0);
  for (const ShotScore& flash : SHOTSCORE) EXPECT_EQ(flash.ACTIVE, 0);
  for (const EffectRecord& blood : BLOODS) EXPECT_EQ(blood.ACTIVE, 0);
}

TEST_F(EnemyTest, ScenesEnterOnTheirExactFrameAndEndOneAFrame) {
  startStage({{.kind = "bird", .appear = 0, .y = 100, .speed = 0, .scene = 1},
              {.kind = "bird", .appear = 3, .y = 100, .speed = 0, .scene = 2},
              {.kind = "bird", .appear = -1, .y = 300, .speed = 0, .scene = 2}},
             3);
  enemy(1).LIFE = 1;
  // An enemy with entry frame 0 can be shot in the stage's very first frame, because it enters
  // before the click is judged. The scene changes in that frame too, and the scene time starts
  // again from 0.
  clickAt(10, 100);
  frame();
  EXPECT_EQ(LEVEL.SCENE, 2);
  EXPECT_EQ(LEVEL.SCENETIME, 0);
  // These frames see scene times 0, 1 and 2, so the bird is still waiting. It must enter on the
  // next one.
  frame(3);
  EXPECT_EQ(enemy(2).ACTIVE, 0);
  frame();
  EXPECT_EQ(enemy(2).ACTIVE, -1) << "enters in the frame that sees scene time 3";
  enemy(2).LIFE = 1;
  clickAt(10, 100);
  frame(200);
  EXPECT_EQ(enemy(3).ACTIVE, 0) << "a negative entry frame is never reached";
  EXPECT_EQ(LEVEL.SCENE, 2) << "so its scene never ends";
  EXPECT_EQ(LEVEL.COMPLETED, 0);
}

TEST_F(EnemyTest, EmptyScenesCountThroughOneAFrame) {
  startStage({}, 3);
  // An empty scene still costs a frame: 1 to 2, then 2 to 3. The level is completed once the scene
  // number passes the last one, at 4.
  frame(2);
  EXPECT_EQ(LEVEL.SCENE, 3);
  EXPECT_EQ(LEVEL.COMPLETED, 0);
  frame();
  EXPECT_EQ(LEVEL.SCENE, 4);
  EXPECT_EQ(LEVEL.COMPLETED, -1);
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// Measures how a call is spread over the two speakers. The test must open the sounds and switch
// effects on first, since a silent mix would give 0 / 0, which fails every comparison.
class EnemySoundTest : public StageFrameTest {
 protected:
  // The left share of a bird's call, the bird sitting at the left (speed 0) or right (-0.4) edge.
  double leftShareOfCall(double speed) {
    // Neither bird leaves its edge: speed 0 stays at x 0, and -0.4 enters at 800, where 799.6
    // rounds back to 800.
    startStage({{.kind = "bird", .y = 300, .speed = speed}});
    frame();
    const std::vector<float> mix = rt.sound->render(44100 / 2);
    double left = 0, right = 0;
    // The mix alternates left and right samples. Squares are summed, so the share compares energy:
    // 0.5 is an even balance, more leans left.
    for (std::size_t k = 0; k + 1 < mix.size(); k += 2) {
      left += mix[k] * mix[k];
      right += mix[k + 1] * mix[k + 1];
    }
    // Ends this call so that it cannot leak into the next measurement.
    platform::stopSound(enemy(1).SOUND);
    return left / (left + right);
  }
};

TEST_F(EnemySoundTest, PositionalSoundTurnsTheCallTowardsTheEnemysSide) {
  openSounds();
  W.SFX = -1;
  W.SOUND3D = -1;
  // Both shares come from the same call, so the sound's own balance cancels out and the difference
  // is due to the bird's place.
  const double atLeft = leftShareOfCall(0), atRight = leftShareOfCall(-0.4);
  EXPECT_GT(atLeft, atRight + 0.1) << atLeft << " " << atRight;
  W.SOUND3D = 0;
  EXPECT_NEAR(leftShareOfCall(0), leftShareOfCall(-0.4), 0.01) << "without it the call is not placed";
}

}  // namespace
}  // namespace stage_test

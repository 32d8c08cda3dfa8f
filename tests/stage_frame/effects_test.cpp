// Blood and explosions: the pools of 21, the pacing of a splash and a blast, and the shared blast sound.
#include <cmath>
#include <numeric>

#include "platform/openal/sound_system.h"
#include "platform/runtime.h"
#include "play/effects.h"
#include "sprite/sprite.h"
#include "stage_fixture.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace stage_test {
namespace {

using EffectTest = StageFrameTest;

// Calls updateEffects directly, so the slot is counted without running whole stage frames. The
// slot must be the live record, hence the reference. The cap of 1000 turns an effect that never
// ends into a failed count instead of a hang.
int framesUntilDone(EffectRecord& slot) {
  int frames = 0;
  while (slot.ACTIVE != 0 && frames < 1000) {
    updateEffects();
    ++frames;
  }
  return frames;
}

TEST_F(EffectTest, ASplashPlaysItsCellsTwiceAndABlastOnceEachSlotKeepingItsTicks) {
  startStage({});
  MAKEBLOODS(300, 200, "eagle");
  EXPECT_EQ(framesUntilDone(BLOODS[0]), 73) << "a slot's first use starts its ticks at 0";
  EXPECT_EQ(BLOODS[0].STEPS, 13);
  EXPECT_EQ(sprite::SPRITE[BLOODS[0].SPRITE].CELL, 1) << "it ends on the cell it started from";
  EXPECT_EQ(sprite::SPRITE[BLOODS[0].SPRITE].VISIBLE, 0);
  // The finished splash freed slot 0, so this one lands there again. The ticks left by the first
  // run carry over, which makes it one frame shorter: 72 instead of 73. The blasts below differ in
  // the same way, 406 and then 405.
  MAKEBLOODS(310, 200, "bird   ");
  EXPECT_EQ(framesUntilDone(BLOODS[0]), 72);

  // A jet name sends the call to EXPLOSIONS instead. Had no blast started, the count below would
  // be 0.
  MAKEBLOODS(400, 300, "jet2   ");
  EXPECT_EQ(BLOODS[0].ACTIVE, 0) << "a jet leaves no blood";
  EXPECT_EQ(framesUntilDone(EXPLOSIONS[0]), 406);
  MAKEEXPLOSIONS(400, 300);
  EXPECT_EQ(framesUntilDone(EXPLOSIONS[0]), 405);
}

TEST_F(EffectTest, ATwentySecondSplashIsDroppedButItsKillCounts) {
  startStage({{.kind = "bird", .y = 300, .speed = 0}});
  // Fills slots 0 to 20, with X running from 0 to 600 in steps of 30, so the bird's splash finds
  // no free slot.
  for (int k = 0; k < 21; ++k) MAKEBLOODS(30.0f * k, 100.5f, "crow");
  for (std::size_t k = 0; k <= 20; ++k) {
    EXPECT_EQ(BLOODS[k].ACTIVE, -1);
    EXPECT_EQ(BLOODS[k].Y, 100) << "halves round to even";
  }
  const auto before = BLOODS;
  enemy(1).LIFE = 1;
  clickAt(5, 300);
  frame();
  // The bird's own 10 plus a bonus of 14, paid although its splash is dropped.
  EXPECT_EQ(CURRENTSCORE, 24);
  for (std::size_t k = 0; k < BLOODS.size(); ++k) EXPECT_EQ(BLOODS[k].X, before[k].X) << k;
  EXPECT_EQ(BLOODS[21].ACTIVE, 0) << "slots past 20 are never used";
}

TEST_F(EffectTest, AJetKillShowsAnExplosionAtOnce) {
  startStage({{.kind = "jet1", .y = 300, .speed = 0}});
  frame();
  // Read after a first frame, so the jet is already on this pixel and a later change means the
  // blast has replaced it.
  const auto before = platform::readPixel(platform::screenImage(), 0, 300);
  enemy(1).LIFE = 1;
  clickAt(5, 300);
  frame();
  EXPECT_EQ(EXPLOSIONS[0].ACTIVE, -1);
  EXPECT_EQ(EXPLOSIONS[0].X, 0);
  EXPECT_EQ(sprite::SPRITE[EXPLOSIONS[0].SPRITE].X1, -50) << "drawn in the kill's frame";
  EXPECT_NE(platform::readPixel(platform::screenImage(), 0, 300), before);
}

// Loudness of a stretch of the mix.
double energy(const std::vector<float>& mix) {
  return std::inner_product(mix.begin(), mix.end(), mix.begin(), 0.0);
}

TEST_F(EffectTest, EachJetKillStartsTheOneExplosionSoundAgain) {
  // Only the explosion is loaded, so the mix is the explosion alone.
  EXPOS = platform::openSound("SFX/Explosion.mp3", "sync,vol,pause");
  ASSERT_NE(EXPOS, 0);
  W.SFX = -1;
  // Both jets stand on the same spot, so the first click hits both. The second survives it,
  // because a shot takes 3 and it starts with 45.
  startStage({{.kind = "jet1", .y = 300, .speed = 0}, {.kind = "jet2", .y = 300, .speed = 0}});
  frame();
  EXPECT_LT(energy(rt.sound->render(4410)), 1e-9) << "no blast before a kill";

  enemy(1).LIFE = 1;
  clickAt(5, 300);
  frame();
  // Each render continues where the last one stopped. Half a second here and a quarter below put
  // the second kill 0.75 s into the blast, so a sound that merely played on would not match the
  // first half second.
  const std::vector<float> first = rt.sound->render(44100 / 2);
  EXPECT_GT(energy(first), 1.0);
  EXPECT_GT(energy(rt.sound->render(44100 / 4)), 0.01) << "still sounding when the next jet falls";

  enemy(2).LIFE = 1;
  clickAt(5, 300);
  frame();
  const std::vector<float> second = rt.sound->render(44100 / 2);
  // Started again from the top, alone (no second voice, no tail): the same half second again.
  double difference = 0;
  for (std::size_t k = 0; k < first.size(); ++k) difference += std::abs(first[k] - second[k]);
  EXPECT_LT(difference / static_cast<double>(first.size()), 1e-3);
}

TEST_F(EffectTest, NoBlastSoundWithEffectsOff) {
  EXPOS = platform::openSound("SFX/Explosion.mp3", "sync,vol,pause");
  // W.SFX is not switched on here, unlike in the test above. The blast must still be shown, just
  // without its sound.
  startStage({{.kind = "jet3", .y = 300, .speed = 0}});
  enemy(1).LIFE = 1;
  clickAt(5, 300);
  frame();
  EXPECT_EQ(EXPLOSIONS[0].ACTIVE, -1);
  EXPECT_FALSE(platform::soundPlaying(EXPOS));
}

}  // namespace
}  // namespace stage_test

// Music and effect volume heard through the loopback mixer: who gets which volume, and when nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "../sound/sound_fixtures.h"
#include "menus/volume.h"
#include "platform/headless/headless_backend.h"
#include "platform/openal/sound_system.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace sound_test;
using platform::headless::HeadlessBackend;

class Volume : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameState();
    tone_ = makeWav("volume_tone.wav", 44100, 1, "1 sine 1000");
    ASSERT_FALSE(tone_.empty());
    W.MUSIC = -1;
    W.SFX = -1;
  }
  void TearDown() override { resetGameState(); }

  int open() { return platform::openSound(tone_, "sync,vol,pause"); }
  // The level of one sound playing alone, relative to the same tone at full volume, in decibels.
  double decibelsOf(int sound) {
    platform::playSound(sound);
    rt.sound->render(4096);  // a change of gain glides over one mixing step
    const double heard = level(rt.sound->render(4410));
    platform::stopSound(sound);
    return decibels(heard / fullLevel());
  }
  double fullLevel() {
    if (full_ == 0) {
      const int reference = open();
      platform::playSound(reference);
      rt.sound->render(4096);
      full_ = level(rt.sound->render(4410));
      platform::closeSound(reference);
    }
    return full_;
  }

  HeadlessBackend rt;

 private:
  std::string tone_;
  double full_ = 0;
};

TEST_F(Volume, MusicTracksFollowTheVolumeOnlyWhileMusicIsExactlyOn) {
  for (int& track : MUSICS) track = open();
  SETMUSICVOL(0.1f);
  for (int track : MUSICS) EXPECT_NEAR(decibelsOf(track), -20.0, 0.5);

  for (const std::int8_t off : {std::int8_t(0), std::int8_t(1)}) {  // 1: a hand-edited file; other readers call it on
    W.MUSIC = off;
    SETMUSICVOL(1.0f);
    for (int track : MUSICS) EXPECT_NEAR(decibelsOf(track), -20.0, 0.5) << int(off);
  }

  W.MUSIC = -1;
  MUSICS[1] = 0;  // a track that failed to open is skipped quietly
  SETMUSICVOL(0.5f);
  EXPECT_NEAR(decibelsOf(MUSICS[0]), -6.0, 0.5);
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Volume, EnemyAndRainSoundsTakeTheEffectVolumeWhileShotsAndExplosionsStayFull) {
  BIRD = open();
  GUN1 = open();
  EXPOS = open();
  RAINSOUND = open();
  LEVEL.ENEMYCOUNT = 2;
  ENEMIE.assign(3, EnemyRecord{});
  ENEMIE[1].SOUND = platform::copySound(BIRD);
  ENEMIE[2].SOUND = platform::copySound(BIRD);
  W.SFXVOLUME = 0.1;
  UPDATESFXVOLUME();
  EXPECT_NEAR(decibelsOf(ENEMIE[1].SOUND), -20.0, 0.5);
  EXPECT_NEAR(decibelsOf(ENEMIE[2].SOUND), -20.0, 0.5);
  EXPECT_NEAR(decibelsOf(RAINSOUND), -20.0, 0.5);
  EXPECT_NEAR(decibelsOf(GUN1), 0.0, 0.5);
  EXPECT_NEAR(decibelsOf(EXPOS), 0.0, 0.5);
  EXPECT_NEAR(decibelsOf(BIRD), 0.0, 0.5) << "the kind's own sound is only the source of the copies";

  W.SFX = 0;  // switched off: nothing changes
  W.SFXVOLUME = 1;
  UPDATESFXVOLUME();
  EXPECT_NEAR(decibelsOf(RAINSOUND), -20.0, 0.5);
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Volume, AStageWithoutEnemiesSetsOnlyTheRain) {
  RAINSOUND = open();
  LEVEL.ENEMYCOUNT = 0;
  ENEMIE.assign(1, EnemyRecord{});
  W.SFXVOLUME = 0.5;
  UPDATESFXVOLUME();
  EXPECT_NEAR(decibelsOf(RAINSOUND), -6.0, 0.5);
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Volume, AnEnemyCountBeyondTheTableIsASubscriptErrorNotACrash) {
  RAINSOUND = open();
  LEVEL.ENEMYCOUNT = 5;
  ENEMIE.assign(2, EnemyRecord{});
  W.SFXVOLUME = 0.5;
  UPDATESFXVOLUME();
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kSubscriptOutOfRange});
}

}  // namespace

// The stage clock's tick and the stage sounds around the pause menu, on the headless mixer.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime.h"
#include "play/stage_clock.h"
#include "play/stage_sounds.h"
#include "stage_folder.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

using namespace stage_flow_test;

TEST(StageClock, EachTickTakesOneSecondAndKeepsTheWholeMinutes) {
  platform::headless::HeadlessBackend rt;
  struct Tick {
    std::int16_t before, after, minutes;
  };
  // The minutes come from the seconds left after the tick, divided by 60 and cut toward zero: 60
  // ticks to 59 and gives 0, -60 ticks to -61 and gives -1, while -1 still gives 0.
  for (const Tick t : {Tick{90, 89, 1}, Tick{61, 60, 1}, Tick{60, 59, 0}, Tick{1, 0, 0}, Tick{0, -1, 0}, Tick{-60, -61, -1}}) {
    SECONDS = t.before;
    UPDATETIME();
    EXPECT_EQ(SECONDS, t.after) << t.before;
    EXPECT_EQ(MINUTES, t.minutes) << t.before;
  }
}

class StageSounds : public StageFolder {
 protected:
  void SetUp() override {
    StageFolder::SetUp();
    const std::string sfx = std::string(VORLUNDE_GAME_DIR) + "/SFX/";
    bird_ = platform::openSound(sfx + "bird.ogg", "sync,vol,pause");
    RAINSOUND = platform::openSound(sfx + "Rain.mp3", "vol,sync,pause");
    ASSERT_NE(bird_, 0);
    ASSERT_NE(RAINSOUND, 0);
    W.SFX = -1;
    LEVEL.ENEMYCOUNT = 3;
    // Enemies count from 1, so three of them need four records; record 0 stays unused.
    ENEMIE.assign(4, EnemyRecord{});
    // Each enemy gets its own copy of the sound, so one can be stopped or queried apart from the
    // others.
    for (int i = 1; i <= 3; ++i) ENEMIE[std::size_t(i)].SOUND = platform::copySound(bird_);
  }
  bool playing(int i) { return platform::soundPlaying(ENEMIE[std::size_t(i)].SOUND); }

  int bird_ = 0;
};

// Held: only the sounds that were playing; silenced ones stay silenced. Restarted: the held ones, and the rain
// at once only in weather 3 and 4.
TEST_F(StageSounds, ThePauseHoldsWhatPlaysAndRestartsIt) {
  for (const std::int16_t weather : {3, 4, 8, 0}) {
    SCOPED_TRACE(weather);
    LEVEL.WEATHER = weather;
    // Enemy 3 leaves each pass in state 2, which must not carry over into the next weather.
    for (int i = 1; i <= 3; ++i) ENEMIE[std::size_t(i)].SOUNDSTATE = 0;
    // Three cases side by side: enemy 1 keeps playing, enemy 2 never starts, enemy 3 starts and is
    // silenced. The pause should mark them 1, 0 and 2.
    PLAYENEMIEMUSIC(1);
    PLAYENEMIEMUSIC(3);
    STOPENEMIEMUSIC(3);
    // Started in every weather, so the pause has rain to stop even where the resume leaves it
    // silent.
    platform::playSound(RAINSOUND);
    ASSERT_TRUE(playing(1));

    PAUSESOUND();
    EXPECT_EQ(ENEMIE[1].SOUNDSTATE, 1);
    EXPECT_EQ(ENEMIE[2].SOUNDSTATE, 0);
    EXPECT_EQ(ENEMIE[3].SOUNDSTATE, 2);
    EXPECT_FALSE(playing(1));
    EXPECT_FALSE(platform::soundPlaying(RAINSOUND));

    PLAYPAUSEDSOUND();
    EXPECT_EQ(ENEMIE[1].SOUNDSTATE, 0);
    EXPECT_TRUE(playing(1));
    EXPECT_FALSE(playing(2));
    EXPECT_FALSE(playing(3));
    EXPECT_EQ(ENEMIE[3].SOUNDSTATE, 2);
    EXPECT_EQ(platform::soundPlaying(RAINSOUND), weather == 3 || weather == 4);
    platform::stopSound(ENEMIE[1].SOUND);
    platform::stopSound(RAINSOUND);
  }
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(StageSounds, WithEffectsOffNoEnemySoundStarts) {
  W.SFX = 0;
  PLAYENEMIEMUSIC(1);
  EXPECT_FALSE(playing(1));
  // The same call now starts the sound, which shows that the setting alone kept it silent before.
  W.SFX = -1;
  PLAYENEMIEMUSIC(1);
  EXPECT_TRUE(playing(1));
}

}  // namespace

// Long music decoding behind the game's back: it opens at once, keeps what the game sets before it first
// plays, and a long file that is no sound still fails to open.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "game_scenario.h"
#include "platform/headless/headless_backend.h"
#include "platform/openal/sound_system.h"
#include "platform/sound.h"

namespace {

using platform::headless::HeadlessBackend;

double level(const std::vector<float>& mix) {
  double sum = 0;
  for (const float s : mix) sum += double(s) * double(s);
  return std::sqrt(sum / double(mix.size()));
}

TEST(BackgroundDecode, AVolumeSetBeforeTheFirstPlayIsKept) {
  scenario::GameFolder folder;
  HeadlessBackend rt;
  const int track = platform::openSound("Musics/Vorlunde-Against_Evil.mp3", "sync,vol,pause");
  ASSERT_NE(track, 0);
  platform::setSoundVolume(track, 0.25f);
  EXPECT_FALSE(platform::soundPlaying(track));
  platform::stopSound(track);   // nothing to stop
  platform::pauseSound(track);  // nothing to hold
  platform::playSound(track);
  EXPECT_TRUE(platform::soundPlaying(track));
  rt.sound->render(4096);
  const double quarter = level(rt.sound->render(platform::kMixerRate));
  platform::stopSound(track);
  platform::setSoundVolume(track, 1.0f);
  platform::playSound(track);  // from the start again: the same second of music
  rt.sound->render(4096);
  const double full = level(rt.sound->render(platform::kMixerRate));
  ASSERT_GT(full, 0.01);
  EXPECT_NEAR(quarter / full, 0.25, 0.01);
  const int copy = platform::copySound(track);
  EXPECT_NE(copy, 0);
  EXPECT_TRUE(rt.errors.errors.empty());
}

TEST(BackgroundDecode, ALongFileThatIsNoSoundFailsToOpen) {
  scenario::GameFolder folder;
  HeadlessBackend rt;
  std::ofstream("noise.mp3", std::ios::binary) << std::string(300 * 1024, 'x');
  EXPECT_EQ(platform::openSound("noise.mp3", "sync,vol,pause"), 0);
}

}  // namespace

// Sound on the player's device, or the silent mixer without one: measured in real time, so it runs
// with the other real-time tests.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/headless_backend.h"
#include "platform/openal/sound_system.h"
#include "sound_fixtures.h"

namespace {

using platform::headless::HeadlessBackend;
using sound_test::makeWav;

// The player's device, or without one the silent mixer: sounds still play out in real time.
TEST(SoundPlayback, SoundsKeepTheirTimingWithOrWithoutADevice) {
  HeadlessBackend rt;
  auto playback = platform::SoundSystem::openPlayback();
  ASSERT_TRUE(playback);
  EXPECT_TRUE(playback->limiting());  // the device mixes as the tests' loopback mixer does
  const int tone = playback->open(makeWav("short.wav", 22050, 2, "0.2 sine 300"), "sync,vol,pause");
  ASSERT_NE(tone, 0);
  const auto start = std::chrono::steady_clock::now();
  playback->play(tone);
  EXPECT_TRUE(playback->playing(tone));
  while (playback->playing(tone) && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Never over before its length, whatever the load; a busy machine may starve the mixer's thread and
  // end it late, but a sound that never ends would run to the twenty seconds given up above.
  EXPECT_GT(took, 0.15);
  EXPECT_LT(took, 5.0);
}

// A long track still decoding beside the game answers at once: played it counts as playing, paused or
// stopped it does not, and once its samples are in it is where the last request left it.
TEST(SoundPlayback, ATrackStillDecodingAnswersAtOnceAndEndsWhereTheGameLeftIt) {
  HeadlessBackend rt;
  auto playback = platform::SoundSystem::openPlayback();
  ASSERT_TRUE(playback);
  const std::string track = sound_test::makeMp3("long.mp3", 44100, 2, "20 sine 440");
  ASSERT_FALSE(track.empty()) << "content tool failed";

  const int paused = playback->open(track, "sync,vol,pause");
  ASSERT_NE(paused, 0);
  playback->play(paused);
  EXPECT_TRUE(playback->playing(paused));
  playback->pause(paused);
  EXPECT_FALSE(playback->playing(paused));
  EXPECT_NE(playback->copy(paused), 0);  // a copy needs the samples: this waits for them
  EXPECT_FALSE(playback->playing(paused));
  playback->play(paused);
  EXPECT_TRUE(playback->playing(paused));
  playback->stop(paused);
  EXPECT_FALSE(playback->playing(paused));

  const int played = playback->open(track, "sync,vol,pause");
  ASSERT_NE(played, 0);
  playback->play(played);
  EXPECT_TRUE(playback->playing(played));
  EXPECT_NE(playback->copy(played), 0);
  EXPECT_TRUE(playback->playing(played));  // started by the worker, and twenty seconds long
  playback->stop(played);
  EXPECT_FALSE(playback->playing(played));
}

}  // namespace

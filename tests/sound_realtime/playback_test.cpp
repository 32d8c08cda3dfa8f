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
  const int tone = playback->open(makeWav("short.wav", 22050, 2, "0.2 sine 300"), "sync,vol,pause");
  ASSERT_NE(tone, 0);
  const auto start = std::chrono::steady_clock::now();
  playback->play(tone);
  EXPECT_TRUE(playback->playing(tone));
  while (playback->playing(tone) && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(took, 0.15);
  EXPECT_LT(took, 1.0);
}

}  // namespace

// Start-up resources and applying the settings, checked inside a headless run once the menu is up.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "game_scenario.h"
#include "menus/apply_settings.h"
#include "platform/openal/sound_system.h"
#include "platform/runtime.h"
#include "shell/resources.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

constexpr const char* kChooseExit = "@8000 move 400 400\n@8100 press 1\n";

// Runs `check` once, at the first poll of the main menu (every resource is loaded by then).
scenario::Outcome atTheMenu(scenario::Scenario s, std::function<void(replay::Session&)> check) {
  bool done = false;
  s.run.script = kChooseExit;
  s.run.onPoll = [&](replay::Session& session) {
    if (done || GAMEMENUS[19].Y == 0) return;
    done = true;
    check(session);
  };
  auto outcome = scenario::play(s);
  EXPECT_TRUE(done) << "the menu never showed";
  return outcome;
}

TEST(Resources, LifeBarsPixelByPixel) {
  atTheMenu({}, [](replay::Session&) {
    struct Bar {
      int index, red, green, band;  // band: coloured columns from x = 1
    };
    for (const Bar bar : {Bar{0, 255, 0, 1}, Bar{49, 129, 126, 50}, Bar{97, 5, 250, 98}, Bar{99, 0, 255, 98}}) {
      SCOPED_TRACE("bar " + std::to_string(bar.index));
      const platform::ImageHandle image = LIFEBARS[std::size_t(bar.index)];
      ASSERT_EQ(platform::imageKind(image), platform::ImageKind::Hardware);
      ASSERT_EQ(platform::imageWidth(image), 100);
      ASSERT_EQ(platform::imageHeight(image), 6);
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 100; ++x) {
          platform::Colour expected = platform::rgb(0, 0, 0);
          if (x == 0 || x == 99 || y == 0 || y == 5) {
            expected = platform::rgb(255, 255, 255);
          } else if (x <= bar.band) {
            expected = platform::rgb(bar.red, bar.green, 0);
          }
          ASSERT_EQ(platform::readPixel(image, x, y), std::int64_t(expected)) << "at " << x << ", " << y;
        }
      }
    }
  });
}

// Music off: each application stops all three tracks, and no sound is opened again.
TEST(Resources, ApplyingTwiceWithMusicOffStopsTheTracksAndReopensNothing) {
  atTheMenu({}, [](replay::Session& session) {
    platform::SoundSystem& mixer = *session.backend().sound;
    const std::array<std::int32_t, 11> before{GUN1, GUN2, BIRD, CROW, EAGLE, EXPOS, JET, RAINSOUND,
                                              MUSICS[0], MUSICS[1], MUSICS[2]};
    for (const std::int32_t handle : before) EXPECT_NE(handle, 0);
    W.MUSIC = 0;
    for (int round = 0; round < 2; ++round) {
      for (const std::int32_t track : MUSICS) mixer.play(track);
      LOADCOMPONENTS();
      for (const std::int32_t track : MUSICS) EXPECT_FALSE(mixer.playing(track)) << "round " << round;
    }
    const std::array<std::int32_t, 11> after{GUN1, GUN2, BIRD, CROW, EAGLE, EXPOS, JET, RAINSOUND,
                                             MUSICS[0], MUSICS[1], MUSICS[2]};
    EXPECT_EQ(after, before);
    // A handle the mixer never gave out would mean a sound was opened again.
    EXPECT_EQ(mixer.copy(MUSICS[2]), MUSICS[2] + 1);
  });
}

TEST(Resources, AMissingSoundStaysAtZeroAndIsTriedAgainAtTheNextApplication) {
  scenario::Scenario s;
  s.missing = {"SFX/Jet.ogg"};
  const auto outcome = atTheMenu(s, [](replay::Session&) {
    EXPECT_EQ(JET, 0);
    const std::int32_t eagle = EAGLE;
    std::filesystem::create_symlink(std::filesystem::path(VORLUNDE_GAME_DIR) / "SFX/Jet.ogg", "SFX/Jet.ogg");
    LOADCOMPONENTS();
    EXPECT_NE(JET, 0);
    EXPECT_EQ(EAGLE, eagle);
  });
  EXPECT_TRUE(outcome.errors.empty());
}

}  // namespace

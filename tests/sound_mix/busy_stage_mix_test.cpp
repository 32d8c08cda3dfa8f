// A busy stage played to its end on the real game by the stage checker's sharp player, its whole mix
// measured as the player hears it: as loud as the menu's music, never near full scale.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "tools/stagecheck/stage_play.h"

namespace {

const std::string kGame = VORLUNDE_GAME_FOLDER;

// The menu's music sits at -16 LUFS: a stage within 2 LU of it is no jump in level from the menu.
constexpr double kMenuLoudness = -16.0;
constexpr double kLoudnessTolerance = 2.0;
constexpr double kMaxMomentary = -8.0;  // LUFS: the busiest 400 ms
constexpr double kMaxTruePeak = -1.0;   // dBTP: room for any converter and any lossy encoding downstream

// The last stage: jets and birds at once, shots four a second, explosions, rain.
constexpr int kBusyStage = 14;

TEST(BusyStageMix, StaysAtTheMenuMusicsLoudnessWithHeadroom) {
  stagecheck::StageFiles files;
  {
    platform::headless::HeadlessBackend runtime;
    files = stagecheck::checkStageFiles(kGame, kBusyStage);
  }
  ASSERT_TRUE(files.errors.empty()) << files.errors.front();
  std::optional<stagecheck::MixLoudness> mix;
  const auto played = stagecheck::playStage(kGame, kBusyStage, files.timeLimit, stagecheck::kSharpPlayer, nullptr, {}, &mix);
  ASSERT_TRUE(played.completed);
  ASSERT_TRUE(mix);
  EXPECT_NEAR(mix->integrated, kMenuLoudness, kLoudnessTolerance);
  EXPECT_LE(mix->maxMomentary, kMaxMomentary);
  EXPECT_LE(mix->truePeak, kMaxTruePeak);
}

}  // namespace

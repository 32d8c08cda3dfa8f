// The enemies as a player sees them: the stage checker plays stages on the real game and reads how each kind
// stands out from what surrounds it, weather drawn, and how much of its cells it fills.
#include <gtest/gtest.h>

#include <string>

#include "tools/stagecheck/contrast_report.h"

namespace {

const std::string kGame = VORLUNDE_GAME_FOLDER;

// The darkest stages: a moonless night in fog, storm cloud and rain, and the harbour at night in a
// thunderstorm. Every kind that flies there stands out, and fills its cells as the sheets promise.
TEST(ContrastInPlay, EveryKindStandsOutOnTheNightStages) {
  for (const int stage : {10, 13}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const auto kinds = stagecheck::measureContrast(kGame, stage, 120);
    ASSERT_FALSE(kinds.empty());
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.kind);
      EXPECT_GT(k.frames, 20);
      EXPECT_GE(k.contrast, stagecheck::kLowContrast);
      EXPECT_GE(k.opaqueShare, k.kind.starts_with("jet") ? 0.3 : 0.4);
    }
  }
}

}  // namespace

// The enemies as a player sees them: the stage checker plays stages on the real game and reads how each kind
// stands out from what surrounds it, weather drawn, and how much of its cells it fills.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/stagecheck/contrast_report.h"

namespace {

const std::string kGame = VORLUNDE_GAME_FOLDER;

struct WeatherStage {
  int stage;
  const char* why;
  std::set<std::string> kinds;  // every kind that flies there
};

// One stage for each sky a dark figure could sink into: every weather layer drawn over the action, both nights,
// and the finale with all six kinds under fog, rain and lightning.
const WeatherStage kStages[] = {
    {5, "storm cloud over the peaks", {"bird", "crow", "eagle"}},
    {8, "storm cloud and rain over the moor", {"bird", "crow", "eagle", "jet1"}},
    {10, "a moonless night in fog, storm cloud and rain", {"bird", "crow", "eagle", "jet1", "jet2"}},
    {11, "a thunderstorm", {"bird", "crow", "eagle", "jet1", "jet2"}},
    {12, "fog and rain at sea by day", {"bird", "crow", "eagle", "jet1", "jet2", "jet3"}},
    {14, "the finale at night in fog, rain and lightning", {"bird", "crow", "eagle", "jet1", "jet2", "jet3"}},
};

class ContrastInPlay : public testing::TestWithParam<WeatherStage> {};

// What a glance takes in: the figure's mean luminance lies well away from the mean of what surrounds it, in the
// frames as shown, for every kind; and each sheet fills its cells as it promises.
TEST_P(ContrastInPlay, EveryKindStandsOutFromItsSky) {
  const WeatherStage& s = GetParam();
  SCOPED_TRACE(s.why);
  const auto kinds = stagecheck::measureContrast(kGame, s.stage, 120);
  std::set<std::string> seen;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind + " (figure " + std::to_string(k.figure) + ", ring " + std::to_string(k.ring) + ")");
    seen.insert(k.kind);
    EXPECT_GT(k.frames, 20);
    EXPECT_GE(k.meansApart, stagecheck::kLowContrast);
    EXPECT_GE(k.opaqueShare, 0.5);
  }
  EXPECT_EQ(seen, s.kinds);
}

INSTANTIATE_TEST_SUITE_P(WeatherStages, ContrastInPlay, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<WeatherStage>& stage) {
                           return "Stage" + std::to_string(stage.param.stage);
                         });

}  // namespace

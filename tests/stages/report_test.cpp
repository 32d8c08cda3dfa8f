// The checker's verdict and its JSON: what a program reading the report relies on.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/stagecheck/report.h"

namespace {

// The casual player loses in every report made here, so the passing case also shows that this
// player's defeat doesn't fail a stage.
stagecheck::StageReport played(int timeLimit, int sharpLeft, bool sharpDone = true) {
  stagecheck::StageReport report;
  report.files.stage = 3;
  report.files.timeLimit = timeLimit;
  report.files.weather = 4;
  report.sharp = stagecheck::PlayResult{sharpDone, sharpLeft, 560};
  report.casual = stagecheck::PlayResult{false, 0, 96};
  return report;
}

// A fifth of 60 seconds is 12, so 12 left passes and 11 doesn't. The remaining cases each have a
// single reason to fail: a stage not completed with plenty of time left, an error in the files,
// and no sharp result.
TEST(StageCheckReport, SharpPlayerNeedsAFifthOfTheTimeLeft) {
  EXPECT_TRUE(stagecheck::passes(played(60, 12)));
  EXPECT_FALSE(stagecheck::passes(played(60, 11)));
  EXPECT_FALSE(stagecheck::passes(played(60, 30, false)));
  auto faulty = played(60, 30);
  faulty.files.errors.push_back("Stages/Stage3.lvl:4: speed 0 never moves the enemy");
  EXPECT_FALSE(stagecheck::passes(faulty));
  stagecheck::StageReport unplayed;
  EXPECT_FALSE(stagecheck::passes(unplayed));
}

// The whole text is compared, so field order, spacing and the number of decimals count too:
// -16.134 is written as -16.13 and the share 0.41 as 0.410.
TEST(StageCheckReport, JsonHoldsEveryStageWithItsErrorsBothPlayersAndTheMix) {
  auto good = played(60, 25);
  good.contrast = {{"bird", 61.3, 40.5, 730, 0.41, 92.4, 132.9}};
  good.mix = stagecheck::MixLoudness{-16.134, -9.5, -1.25};
  // This stage was never played or measured: both players and the mix become null, while contrast
  // becomes an empty list.
  stagecheck::StageReport broken;
  broken.files.stage = 4;
  broken.files.timeLimit = 45;
  // The messages contain quotes and a backslash, which must be escaped for the JSON to stay
  // readable: a\b is written as a\\b.
  broken.files.errors = {"Stages/Stage4.lvl:1: kind \"Bird\" must be written in lower case (\"bird\")",
                         "Stages/Stage4.dat:5: background \"a\\b\" is missing"};
  std::ostringstream out;
  stagecheck::printJson(out, {good, broken});
  EXPECT_EQ(out.str(),
            "{\"stages\": [\n"
            "  {\"stage\": 3, \"time_limit\": 60, \"weather\": 4, \"errors\": [], "
            "\"sharp\": {\"completed\": true, \"seconds_left\": 25, \"score\": 560}, "
            "\"casual\": {\"completed\": false, \"seconds_left\": 0, \"score\": 96}, "
            "\"contrast\": [{\"kind\": \"bird\", \"contrast\": 61.3, \"means_apart\": 40.5, \"frames\": 730, "
            "\"opaque_share\": 0.410, \"figure\": 92.4, \"ring\": 132.9}], "
            "\"mix\": {\"integrated\": -16.13, \"max_momentary\": -9.50, \"true_peak\": -1.25}},\n"
            "  {\"stage\": 4, \"time_limit\": 45, \"weather\": 0, \"errors\": ["
            "\"Stages/Stage4.lvl:1: kind \\\"Bird\\\" must be written in lower case (\\\"bird\\\")\", "
            "\"Stages/Stage4.dat:5: background \\\"a\\\\b\\\" is missing\"], \"sharp\": null, \"casual\": null, \"contrast\": [], \"mix\": null}\n"
            "]}\n");
}

}  // namespace

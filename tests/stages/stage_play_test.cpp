// The shipped stages played headless on the real game by the checker's two scripted players: the sharp
// player finishes every stage with a fifth of its time to spare, and the casual player shows the curve.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "tools/stagecheck/report.h"
#include "tools/stagecheck/stage_play.h"

namespace {

const std::string kGame = VORLUNDE_GAME_FOLDER;

// How the casual player is meant to fare: it clears the first five stages and loses most of the last four.
enum class Casual { Completes, Fails, Either };
constexpr Casual kCasualCurve[15] = {Casual::Either,    // no stage 0
                                     Casual::Completes, Casual::Completes, Casual::Completes, Casual::Completes,
                                     Casual::Completes, Casual::Either,    Casual::Either,    Casual::Either,
                                     Casual::Either,    Casual::Either,    Casual::Fails,     Casual::Fails,
                                     Casual::Fails,     Casual::Fails};

class ShippedStage : public ::testing::TestWithParam<int> {};

TEST_P(ShippedStage, PlaysAsDesigned) {
  const int stage = GetParam();
  stagecheck::StageReport report;
  {
    platform::headless::HeadlessBackend runtime;
    report.files = stagecheck::checkStageFiles(kGame, stage);
  }
  ASSERT_TRUE(report.files.errors.empty()) << report.files.errors.front();
  report.sharp = stagecheck::playStage(kGame, stage, report.files.timeLimit, stagecheck::kSharpPlayer);
  report.casual = stagecheck::playStage(kGame, stage, report.files.timeLimit, stagecheck::kCasualPlayer);

  EXPECT_TRUE(report.sharp->completed);
  EXPECT_GE(report.sharp->secondsLeft, stagecheck::kSharpMarginShare * report.files.timeLimit);
  EXPECT_TRUE(stagecheck::passes(report));
  EXPECT_GT(report.sharp->score, 0);
  switch (kCasualCurve[stage]) {
    case Casual::Completes: EXPECT_TRUE(report.casual->completed); break;
    case Casual::Fails: EXPECT_FALSE(report.casual->completed); break;
    case Casual::Either: break;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, ::testing::Range(1, 15),
                         [](const auto& test) { return "Stage" + std::to_string(test.param); });

}  // namespace

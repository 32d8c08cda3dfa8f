// The shipped stages played headless on the real game by the checker's two scripted players: the curve a
// player climbs. The sharp player finishes every stage with a quarter of its time to spare and needs more
// time stage after stage; the casual player, who never takes up the AK-47, clears the first eight stages
// and loses the last three.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "tools/stagecheck/report.h"
#include "tools/stagecheck/stage_play.h"

namespace {

const std::string kGame = VORLUNDE_GAME_FOLDER;

enum class Casual { Completes, Fails, Either };
constexpr Casual kCasualCurve[15] = {Casual::Either,    // no stage 0
                                     Casual::Completes, Casual::Completes, Casual::Completes, Casual::Completes,
                                     Casual::Completes, Casual::Completes, Casual::Completes, Casual::Completes,
                                     Casual::Either,    Casual::Either,    Casual::Either,    Casual::Fails,
                                     Casual::Fails,     Casual::Fails};

// More than the fifth the checker asks of any stage: the shipped stages leave room for a slower hand.
constexpr double kShippedSharpMargin = 0.25;
// No stage is over much sooner than the one before it: the curve may level off, not drop.
constexpr double kLeastShareOfTheStageBefore = 0.8;

stagecheck::StageFiles filesOf(int stage) {
  platform::headless::HeadlessBackend runtime;
  return stagecheck::checkStageFiles(kGame, stage);
}

class ShippedStage : public ::testing::TestWithParam<int> {};

TEST_P(ShippedStage, PlaysAsDesigned) {
  const int stage = GetParam();
  stagecheck::StageReport report;
  report.files = filesOf(stage);
  ASSERT_TRUE(report.files.errors.empty()) << report.files.errors.front();
  report.sharp = stagecheck::playStage(kGame, stage, report.files.timeLimit, stagecheck::kSharpPlayer);
  report.casual = stagecheck::playStage(kGame, stage, report.files.timeLimit, stagecheck::kCasualPlayer);

  EXPECT_TRUE(report.sharp->completed);
  EXPECT_GE(report.sharp->secondsLeft, kShippedSharpMargin * report.files.timeLimit);
  EXPECT_TRUE(stagecheck::passes(report));
  EXPECT_GT(report.sharp->score, 0);
  switch (kCasualCurve[stage]) {
    case Casual::Completes: EXPECT_TRUE(report.casual->completed); break;
    case Casual::Fails: EXPECT_FALSE(report.casual->completed); break;
    case Casual::Either: break;
  }

  if (stage == 1) return;
  const stagecheck::StageFiles before = filesOf(stage - 1);
  const auto sharpBefore = stagecheck::playStage(kGame, stage - 1, before.timeLimit, stagecheck::kSharpPlayer);
  ASSERT_TRUE(sharpBefore.completed);
  const int used = report.files.timeLimit - report.sharp->secondsLeft;
  const int usedBefore = before.timeLimit - sharpBefore.secondsLeft;
  EXPECT_GE(used, kLeastShareOfTheStageBefore * usedBefore)
      << "the sharp player is through stage " << stage << " in " << used << " s, stage " << stage - 1 << " took " << usedBefore << " s";
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, ::testing::Range(1, 15),
                         [](const auto& test) { return "Stage" + std::to_string(test.param); });

}  // namespace

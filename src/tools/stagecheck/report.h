// The checker's findings for a whole game folder, and the two ways of showing them: a table for people,
// one JSON object for programs.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/stagecheck/contrast_report.h"
#include "tools/stagecheck/mix_meter.h"
#include "tools/stagecheck/stage_files_check.h"

namespace stagecheck {

// How one scripted player fared on a stage.
struct PlayResult {
  bool completed = false;
  int secondsLeft = 0;
  int score = 0;
};

struct StageReport {
  StageFiles files;
  std::optional<PlayResult> sharp, casual;  // empty when the stage was not played (its files have errors)
  std::vector<KindContrast> contrast;       // each kind seen in play, empty when the stage was not played
  std::optional<MixLoudness> mix;           // what the sharp player heard from the stage's start to its end
};

// The sharp player must finish with at least this share of the time limit left.
inline constexpr double kSharpMarginShare = 0.2;

// True when the stage has no errors and the sharp player finished it with the margin to spare.
bool passes(const StageReport& report);

void printTable(std::ostream& out, const std::vector<StageReport>& reports);
void printJson(std::ostream& out, const std::vector<StageReport>& reports);

}  // namespace stagecheck

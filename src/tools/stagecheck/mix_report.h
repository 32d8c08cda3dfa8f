// The sharp player's mix in the checker's table and JSON: integrated, loudest momentary and true peak.
#pragma once

#include <optional>
#include <string>

#include "tools/stagecheck/mix_meter.h"

namespace stagecheck {

// The table's heading for the mix column, and one stage's entry under it (as wide as the heading).
std::string mixTableHeading();
std::string mixTableCell(const std::optional<MixLoudness>& mix);
// {"integrated": …, "max_momentary": …, "true_peak": …}, a figure of silence as null; null when not measured.
std::string mixJson(const std::optional<MixLoudness>& mix);

}  // namespace stagecheck

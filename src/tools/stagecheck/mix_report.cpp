// Writing the sharp player's mix figures into the checker's table and JSON.
#include "tools/stagecheck/mix_report.h"

#include <cmath>
#include <cstdio>

namespace stagecheck {

namespace {

// Turns a mix's three figures into a table cell of fixed width or a JSON object, both formatted
// through figure(). The heading's length sets the column's width, so heading and cell must change
// together.
constexpr const char* kHeading = "mix LUFS int / max  dBTP";

std::string figure(double value, const char* format) {
  if (!std::isfinite(value)) return "-inf";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string jsonNumber(double value) {
  // This must come before figure(), whose "-inf" is no JSON value.
  if (!std::isfinite(value)) return "null";  // silence: JSON has no infinity
  return figure(value, "%.2f");
}

}  // namespace

std::string mixTableHeading() { return kHeading; }

std::string mixTableCell(const std::optional<MixLoudness>& mix) {
  char text[64];
  if (!mix) {
    std::snprintf(text, sizeof text, "%-*s", static_cast<int>(std::string(kHeading).size()), "not measured");
  } else {
    // The widths add up to the heading's 24 characters: 5 + 3 + 5 + 2 + 9.
    std::snprintf(text, sizeof text, "%5s / %5s  %9s", figure(mix->integrated, "%.1f").c_str(),
                  figure(mix->maxMomentary, "%.1f").c_str(), figure(mix->truePeak, "%+.1f").c_str());
  }
  return text;
}

std::string mixJson(const std::optional<MixLoudness>& mix) {
  if (!mix) return "null";
  return "{\"integrated\": " + jsonNumber(mix->integrated) + ", \"max_momentary\": " + jsonNumber(mix->maxMomentary) +
         ", \"true_peak\": " + jsonNumber(mix->truePeak) + "}";
}

}  // namespace stagecheck

// Showing the checker's findings as a table or as JSON.
#include "tools/stagecheck/report.h"

#include <cstdio>

#include "tools/stagecheck/mix_report.h"

namespace stagecheck {

namespace {

// Renders one list of stage reports as a table or as JSON, and holds the rule by which a stage
// passes. The table gives each stage a row ending in the verdict of passes(), then lists the file
// errors of all stages, then the contrast figures. The JSON nests the same findings in one object
// per stage, without the verdict. A play or mix that is absent becomes null there and words in the
// table. Strings from outside go through jsonString(), which escapes quotes, backslashes and
// control characters and copies other bytes unchanged.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string jsonPlay(const std::optional<PlayResult>& play) {
  if (!play) return "null";
  return "{\"completed\": " + std::string(play->completed ? "true" : "false") +
         ", \"seconds_left\": " + std::to_string(play->secondsLeft) + ", \"score\": " + std::to_string(play->score) + "}";
}

std::string tablePlay(const std::optional<PlayResult>& play, int timeLimit) {
  if (!play) return "not played";
  if (!play->completed) return "failed  score " + std::to_string(play->score);
  char text[64];
  // Whole-number division rounds down: 23 of 120 seconds shows as 19 %. A limit of 0 shows 0
  // instead of dividing by it.
  const int share = timeLimit > 0 ? play->secondsLeft * 100 / timeLimit : 0;
  std::snprintf(text, sizeof text, "%3d s left (%2d %%)  score %d", play->secondsLeft, share, play->score);
  return text;
}

}  // namespace

bool passes(const StageReport& report) {
  if (!report.files.errors.empty()) return false;
  // A stage that was not played fails, just like one the sharp player lost; the casual player's
  // result has no say.
  if (!report.sharp || !report.sharp->completed) return false;
  // The bound itself passes: with a limit of 120 seconds, 24 left is enough and 23 is not.
  return report.sharp->secondsLeft >= kSharpMarginShare * report.files.timeLimit;
}

void printTable(std::ostream& out, const std::vector<StageReport>& reports) {
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %5s %7s  %-32s %-32s %s  %s\n", "stage", "time", "weather", "sharp player",
                "casual player", mixTableHeading().c_str(), "verdict");
  out << line;
  for (const StageReport& r : reports) {
    std::snprintf(line, sizeof line, "%5d %4d s %7d  %-32s %-32s %s  %s\n", r.files.stage, r.files.timeLimit,
                  r.files.weather, tablePlay(r.sharp, r.files.timeLimit).c_str(),
                  tablePlay(r.casual, r.files.timeLimit).c_str(), mixTableCell(r.mix).c_str(), passes(r) ? "ok" : "FAILS");
    out << line;
  }
  // Errors wait until all rows are out, so they do not break up the table.
  for (const StageReport& r : reports)
    for (const std::string& error : r.files.errors) out << error << '\n';
  printContrastTable(out, reports);
}

void printJson(std::ostream& out, const std::vector<StageReport>& reports) {
  out << "{\"stages\": [";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const StageReport& r = reports[i];
    // The comma goes before every object but the first, so neither one stage nor an empty list
    // leaves a stray comma.
    out << (i ? ",\n  " : "\n  ") << "{\"stage\": " << r.files.stage << ", \"time_limit\": " << r.files.timeLimit
        << ", \"weather\": " << r.files.weather << ", \"errors\": [";
    for (std::size_t e = 0; e < r.files.errors.size(); ++e) out << (e ? ", " : "") << jsonString(r.files.errors[e]);
    out << "], \"sharp\": " << jsonPlay(r.sharp) << ", \"casual\": " << jsonPlay(r.casual)
        << ", \"contrast\": " << contrastJson(r.contrast) << ", \"mix\": " << mixJson(r.mix) << "}";
  }
  out << "\n]}\n";
}

}  // namespace stagecheck

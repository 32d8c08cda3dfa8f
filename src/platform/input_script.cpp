// Writing and reading the frame-stamped input format.
#include "platform/input_script.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace platform {
namespace {

// Indexed by the numeric value of `InputEvent::Kind`, so the names must stay in the order of that
// enum.
constexpr const char* kKindNames[] = {"move", "press", "release", "key"};

}  // namespace

// Nine significant digits are enough for a 32-bit float to read back as the same value, so a
// recorded pointer position survives the round trip through text.
std::string formatInputEvent(const InputEvent& e) {
  char line[96];
  const char* kind = kKindNames[static_cast<int>(e.kind)];
  const char* at = e.atMs ? "@" : "";
  if (e.kind == InputEvent::Kind::Move)
    std::snprintf(line, sizeof line, "%s%ld %s %.9g %.9g", at, e.frame, kind, static_cast<double>(e.x),
                  static_cast<double>(e.y));
  else
    std::snprintf(line, sizeof line, "%s%ld %s %d", at, e.frame, kind, e.code);
  return line;
}

// Events keep the order of the text; stamps are not checked for rising. `badLine` is written only
// on failure.
std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text, int* badLine) {
  std::vector<InputEvent> events;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    InputEvent e;
    std::string kind;
    words >> std::ws;
    if (words.peek() == '@') {
      words.get();
      e.atMs = true;
    }
    if (!(words >> e.frame)) {
      // The failed read left the fail bit set; uncleared, it would make the next read fail too and
      // pass a line such as "abc" off as blank. A lone "@" is malformed, not blank.
      words.clear();
      std::string rest;
      if (!e.atMs && !(words >> rest)) continue;  // blank or comment-only line
      if (badLine) *badLine = number;
      return std::nullopt;
    }
    bool ok = e.frame >= 0 && static_cast<bool>(words >> kind);
    if (ok && kind == "move") {
      e.kind = InputEvent::Kind::Move;
      ok = static_cast<bool>(words >> e.x >> e.y);
    } else if (ok && (kind == "press" || kind == "release")) {
      e.kind = kind == "press" ? InputEvent::Kind::Press : InputEvent::Kind::Release;
      ok = static_cast<bool>(words >> e.code) && e.code >= 1 && e.code <= 3;
    } else if (ok && kind == "key") {
      e.kind = InputEvent::Kind::Key;
      ok = static_cast<bool>(words >> e.code) && e.code > 0;
    } else {
      ok = false;
    }
    // A leftover word rejects the line: "3 press 1 2" fails on the 2.
    std::string extra;
    if (!ok || (words >> extra)) {
      if (badLine) *badLine = number;
      return std::nullopt;
    }
    events.push_back(e);
  }
  return events;
}

}  // namespace platform

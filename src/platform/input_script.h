// Recorded input: mouse and key events stamped with the frame they arrived in, one per line of text.
//
//   # comment
//   <frame> move <x> <y>        pointer moved to (x, y) in screen-image pixels (floats)
//   <frame> press <button>      button 1 left, 2 right, 3 middle went down
//   <frame> release <button>
//   <frame> key <code>          a key press, codes as the keyboard queue gives them (27 Esc, 13 Enter)
//
// The frame is the number of frames presented before the event arrived, so a recording made in the
// window replays on the headless backend at the same points of the game, whatever the timing.
// A stamp written @<ms> instead (for example "@1500 release 1") is game time in milliseconds since the
// run started: screens that wait for a button's release present nothing meanwhile, so only a time
// stamp can place an event inside such a wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct InputEvent {
  enum class Kind { Move, Press, Release, Key };
  long frame = 0;
  Kind kind = Kind::Move;
  float x = 0, y = 0;  // Move
  int code = 0;        // button (Press, Release) or key code (Key)
  bool atMs = false;   // `frame` holds milliseconds of game time instead of a frame count
};

// One line in the format above (no line break).
std::string formatInputEvent(const InputEvent& event);
// Parses a whole script; nothing when a line is malformed (`badLine` gets its 1-based number).
std::optional<std::vector<InputEvent>> parseInputScript(std::string_view text, int* badLine = nullptr);

}  // namespace platform

// The runtime's window and input as the sprite library sees them: the latest pointer state for the
// mouse hit-test, and the text screen and key of the error report.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sprite::detail {

struct Pointer {
  float x = -1, y = -1;  // pixels of the screen image
  bool left = false;     // button 1 down
  bool right = false;    // button 2 down
};

// Takes every pending mouse event (they are consumed) and answers the latest pointer state.
Pointer latestPointer();

// Where latestPointer reads from until the runtime's input operations are in place; tests script it.
void setPointerSource(std::function<Pointer()> source);

// Shows the lines on a cleared text screen, windowed and presented at once.
void showOnTextScreen(const std::vector<std::string>& lines);
// The lines most recently shown that way (the text screen's own rows are not readable yet).
const std::vector<std::string>& textScreenLines();

// Waits until a key is pressed.
void waitForKeyPress();

}  // namespace sprite::detail

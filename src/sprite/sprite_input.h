// The runtime's window and input as the sprite library sees them: the latest pointer state for the
// mouse hit-test, and the text screen and key of the error report.
#pragma once

#include <string>
#include <vector>

namespace sprite::detail {

struct Pointer {
  float x = 0, y = 0;  // pixels of the screen image
  bool left = false;   // button 1 down
  bool right = false;  // button 2 down
};

// Takes every pending mouse event (they are consumed) and answers the latest pointer state.
Pointer latestPointer();

// Shows the lines on a cleared text screen, windowed and presented at once, and waits for a key.
void showAndWait(const std::vector<std::string>& lines);

}  // namespace sprite::detail

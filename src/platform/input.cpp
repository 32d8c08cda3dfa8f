// The mouse state the game reads, fed from the backend's event queue.
#include "platform/input.h"

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/timers.h"

namespace platform {
namespace {

MouseEvent current;                 // whole run: the last event taken
std::optional<MouseEvent> keptBack;  // whole run: the release a drain stopped at, taken first next time
int ignoredButtons = 0;             // whole run: held buttons read as up until their release

bool nextPending(MouseEvent& event) {
  if (keptBack) {
    event = *keptBack;
    keptBack.reset();
    return true;
  }
  Mouse* mouse = backend().mouse;
  return mouse && mouse->nextEvent(event);
}

void take(const MouseEvent& event) {
  current = event;
  ignoredButtons &= current.buttons;  // an ignored press ends with its release
}

}  // namespace

bool mouseInput() {
  checkPoint();
  MouseEvent event;
  if (!nextPending(event)) return false;
  take(event);
  return true;
}

// No check point here: the loops that drain write the pointer into the game's records right after, and a
// handler run before that would draw the pointer where it was one poll ago.
void drainMouseEvents() {
  int pressedInThisDrain = 0;
  for (;;) {
    MouseEvent event;
    if (!nextPending(event)) return;
    const int released = current.buttons & ~event.buttons;
    if (released & pressedInThisDrain) {
      keptBack = event;
      return;
    }
    pressedInThisDrain |= event.buttons & ~current.buttons;
    take(event);
  }
}

float mouseX() { return current.x; }
float mouseY() { return current.y; }

bool mouseButton(int button, std::source_location where) {
  if (button < 1 || button > 3) {
    raiseError(kIllegalFunctionCall, "mouse button " + std::to_string(button), where);
    return false;
  }
  return ((current.buttons & ~ignoredButtons) >> (button - 1)) & 1;
}

void ignoreHeldButtons() { ignoredButtons = current.buttons; }

void forgetClicks() {
  MouseEvent event;
  while (nextPending(event)) current = event;
  ignoreHeldButtons();
  // A check point like every mouse poll, so a loop that only forgets clicks and waits less than a slice
  // (the main menu at a high frame rate) still lets its handler draw; after the drop, so a press made
  // once that handler's frame shows is kept for the next poll.
  checkPoint();
}

void resetMouse() {
  current = {};
  keptBack.reset();
  ignoredButtons = 0;
}

}  // namespace platform

// The mouse state the game reads, fed from the backend's event queue.
#include "platform/input.h"

#include <string>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/timers.h"

namespace platform {
namespace {
MouseEvent current;  // whole run: the last event taken
}

bool mouseInput() {
  checkPoint();
  Mouse* mouse = backend().mouse;
  return mouse && mouse->nextEvent(current);
}

void drainMouseEvents() {
  while (mouseInput()) {
  }
}

float mouseX() { return current.x; }
float mouseY() { return current.y; }

bool mouseButton(int button, std::source_location where) {
  if (button < 1 || button > 3) {
    raiseError(kIllegalFunctionCall, "mouse button " + std::to_string(button), where);
    return false;
  }
  return (current.buttons >> (button - 1)) & 1;
}

void resetMouse() { current = {}; }

}  // namespace platform

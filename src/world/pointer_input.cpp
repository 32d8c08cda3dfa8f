// Reading the pointer and completed clicks for the stage loop and the pause menu.
#include "world/pointer_input.h"

#include "platform/runtime.h"
#include "world/game_state.h"

namespace world {

void pollPointer() {
  platform::drainMouseEvents();
  MOUSE.X = static_cast<std::int16_t>(platform::roundToInt(platform::mouseX()));
  MOUSE.Y = static_cast<std::int16_t>(platform::roundToInt(platform::mouseY()));
}

bool clickedOnRelease(int button) {
  if (!platform::mouseButton(button)) return false;
  while (platform::mouseButton(button)) {
    // One event at a time, so a quick press and release queued together still ends the wait; the short
    // sleep keeps a held button from spinning a core.
    if (!platform::mouseInput()) platform::delaySeconds(0.001);
  }
  return true;
}

void takeOverInput() {
  platform::forgetKeys();
  platform::ignoreHeldButtons();
}

}  // namespace world

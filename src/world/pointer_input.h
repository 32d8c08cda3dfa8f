// The mouse as the stage loop and the pause menu read it: the pointer, and clicks that count on release.
#pragma once

namespace world {

// Takes every queued mouse event and keeps the newest pointer position, rounded, in MOUSE.X and MOUSE.Y.
void pollPointer();
// When the button (1 left, 2 right, 3 middle) is down: waits for its release and answers true. Handlers
// keep running meanwhile, so play goes on while a button is held, and MOUSE keeps the pointer where the
// press began.
bool clickedOnRelease(int button);

}  // namespace world

// The mouse as the stage loop and the pause menu read it: the pointer, and clicks that count on release.
#pragma once

namespace world {

// Takes every queued mouse event and keeps the newest pointer position, rounded, in MOUSE.X and MOUSE.Y.
void pollPointer();
// When the button (1 left, 2 right, 3 middle) is down: waits for its release and answers true. Handlers
// keep running meanwhile, so play goes on while a button is held, and MOUSE keeps the pointer where the
// press began.
bool clickedOnRelease(int button);
// What the player did before the stage (or play after the pause menu) took over is not acted on: keys
// already queued are dropped, and a button still held counts only from its next press. So the Esc or the
// press that chose "Play", or the middle click that closed the pause menu, opens no pause menu and fires
// no shot.
void takeOverInput();

}  // namespace world

// One frame of a running stage: the frame handler the stage loop installs while the stage plays.
#pragma once

// Moves and draws the current scene's enemies, applies the click since the last frame, animates the
// effects, redraws the head-up display when the clock or the score changed, advances the scenes,
// draws the weather, the floating scores, the countdown and the pointer, sounds the shot and presents
// the frame exactly once. Nothing is drawn or moved while the window is minimised.
void UPDATESTATUS();

// One frame of a running stage: the frame handler the stage loop installs while the stage plays.
//
// The rule every stage frame keeps: the screen is composed afresh each frame. It starts as a copy of
// the stage layer (the background, redrawn into the layer when the clock ticks or the score rises, and
// the head-up display as last drawn); every live enemy, then every playing blood splash, then every
// playing explosion is drawn over it at its place of this frame; a frame that redraws the display draws
// it over them (and into the layer); the countdown goes on top; the weather, floating scores, life bars
// and pointer are placed over the screen for this frame only. Sprites never put back what they saved
// in an earlier frame: each is taken off before the copy, and drawn as new over it, so nothing of a
// sprite's earlier place or an earlier countdown digit can survive. A sprite hidden during the frame (a
// kill, an effect's end) puts back only what it covered in this frame.
#pragma once

// Moves and draws the current scene's enemies, applies the click since the last frame, animates the
// effects, redraws the head-up display when the clock or the score changed, advances the scenes,
// draws the weather, the floating scores, the countdown and the pointer, sounds the shot and presents
// the frame exactly once. Nothing is drawn or moved while the window is minimised.
void UPDATESTATUS();

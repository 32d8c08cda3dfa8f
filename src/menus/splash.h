// The splash screen: the title over a drifting star field and a pulsing dark blue ground.
#pragma once

// Shows 361 frames at 60 a second (about six seconds) with the frame-rate overlay, reads no input, and
// returns with the screen cleared to its background colour.
void SPLASH();

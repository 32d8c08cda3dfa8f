// The stage loop: one prepared stage played until it is completed, the time is up or the player leaves.
#pragma once

// Runs the stage whose LEVEL, ENEMIE and clock are prepared and whose first head-up display is on the
// screen. The frame update and the clock run as handlers while this loop turns the mouse into clicks and
// opens the pause menu on the middle button or Esc. Returns with LEVEL.QUIT, LEVEL.COMPLETED or
// LEVEL.TIMEUP set, both handlers off, the blood and explosions hidden and the floating scores cleared.
void STARTLEVEL();

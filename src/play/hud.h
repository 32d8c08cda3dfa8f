// The head-up display along the bottom of a stage, and the big countdown of the last ten seconds.
#pragma once

// Board, weapon picture and name, score, time left and the stage title, drawn into the destination (the
// screen, and the stage layer under the frames to come).
void drawHeadUpDisplay();
// The seconds left in huge red figures in the middle of the screen.
void drawCountdown();

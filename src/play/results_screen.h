// The two screens after a stage: the results of a completed stage, and game over when the time ran out.
#pragma once

// A completed stage: the blurred background, the score lines and the two explosions, then the save (or,
// started with "-loadlevel", the end of the program). True when the next stage follows; false when the last
// stage was completed and the credits have rolled, so the main menu follows.
bool RESULTSSCREEN();
// The time ran out: "Game Over" over the blurred background until a click (counted on release).
void GAMEOVERSCREEN();

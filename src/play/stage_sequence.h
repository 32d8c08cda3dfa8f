// The stage sequence: from "Play" through one stage after another to the main menu, the credits or the end.
#pragma once

// Chooses the stage (the saved one, a random one once all fourteen are done, or the saved one once with
// "-loadlevel"), prepares it behind the loading indicator, plays it, and shows the results (then the next
// stage) or game over. Returns to the main menu after game over, after leaving through the pause menu, after
// the credits that follow the last stage, or when a stage's files could not be read.
void STAGESEQUENCE();

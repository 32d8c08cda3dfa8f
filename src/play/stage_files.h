// Stage files and the save file: a stage's description and enemy list, and the progress kept between runs.
#pragma once

#include <cstdint>

// ---- Progress: "Save_Game\save.dat", four bytes (high score, next stage; 16-bit little-endian) ------------

// The next stage to play as the save file records it; 1 when there is no save file yet.
std::int16_t GETCURRENTLEVEL();
// A completed stage: LEVELSTAGE one higher, and the save file replaced whole with the better of HIGHSCORE
// and CURRENTSCORE and the new LEVELSTAGE. HIGHSCORE in memory is left as it was.
void SAVEGAME();

// ---- Preparing a stage ---------------------------------------------------------------------------------
// Each returns false when a file the stage needs is missing: that was reported, and the stage cannot start.

// The saved stage: HIGHSCORE and LEVELSTAGE from the save file (created with 0 and 1 when missing), then
// "Stages\StageN.dat" into LEVEL, the background picture and the clock.
bool LOADLEVEL();
// Random mode: a stage drawn from 1 to 14, its description read from "stages/stageN.dat" (the clock straight
// into SECONDS, TIMELIMIT kept) and its background. The save file is neither read nor written.
bool LOADRANDOMLEVEL();
// "Stages\StageN.lvl" of LEVELSTAGE: ENEMIE recreated with LEVEL.ENEMYCOUNT entries, every enemy created
// from its kind and placed at its entry side; the stage's flags, score and scene clock start afresh.
bool LOADENEMIES();

// Putting the whole game's state back to the program start.
#include "world/shell_state.h"

#include "sprite/sprite.h"
#include "world/menu_state.h"
#include "world/play_state.h"
#include "world/settings.h"

namespace {

// Returns the globals to their start values, part by part. The handles here are only set to 0;
// nothing in this function closes what they referred to.
void resetShellState() {
  MOUSE = {};
  FONTS = {};
  MENUCHOICE = 0;
  LOADLEVELMODE = 0;
  FPSEVENT = FPSEVT = GLOBALEVENT = TIMEREVENT = GAMERENDERINGEVENT = NEVENT = 0;
  GUN1 = GUN2 = BIRD = CROW = EAGLE = EXPOS = JET = RAINSOUND = 0;
  MUSICS = {};
  SCORESIMAGE = {};
  RAINX8 = RAINX16 = STORMIMG = 0;
  LIFEBARS = {};
  GUNIMG = {};
  SCOREBOARD = 0;
  BLOOD_SHEET = JET1_SHEET = JET2_SHEET = JET3_SHEET = 0;
  EAGLE_SHEET = CROW_SHEET = BIRD_SHEET = EXPLOSION_SHEET = 0;
}

}  // namespace

void resetGameState() {
  // Zeroes the settings rather than giving them their defaults, so FRAMERATE is 0 until READCONFIG
  // runs again.
  W = {};
  sprite::resetSpriteLibrary();
  resetShellState();
  resetMenuState();
  resetPlayState();
}

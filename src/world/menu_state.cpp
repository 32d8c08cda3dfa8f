// Putting the menus' state back to the program start.
#include "world/menu_state.h"

void resetMenuState() {
  GAMEMENUS = {};
  MENUBG = 0;
  MENUBLOOD = 0;
  TMP = 0;
  LOADER = 0;
  LOADEREVT = 0;
  LOADERX = LOADERY = LOADERCF = 0;
  NTEXT.clear();
  NSHOW = 0;
  NFPSCOUNT = 0;
  NIMAGE = 0;
  IMGY = 0;
  FPSCURRENT = FPSRATE = 0;
  ON_SWITCH = OFF_SWITCH = BD = CJ = GFX = AC = K = 0;
}

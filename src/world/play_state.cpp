// Putting stage play's state back to the program start.
#include "world/play_state.h"

void resetPlayState() {
  GUN = {};
  SHOTSCORE = {};
  BLOODS = {};
  EXPLOSIONS = {};
  EXPLOSIONSZ = {};
  DROP = {};
  FOGS = {};
  STORMX = 0;
  THUNDEREVENT = THUNDERCOUNT = THUNDER_F_COUNT = THUNDER_HA_COUNT = THUNDER_HA_COUNT_LIMIT = 0;
  LEVELSTAGE = HIGHSCORE = OLDSCORE = 0;
  RANDOMLEVELS = 0;
  LEVEL = {};
  ENEMIE.assign(1, EnemyRecord{});
  CURRENTSCORE = SECONDS = OLDSECONDS = MINUTES = 0;
}

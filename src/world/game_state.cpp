// Putting the whole game's state back to the program start.
#include "world/game_state.h"

#include "sprite/sprite.h"
#include "world/settings.h"

void resetGameState() {
  W = {};
  sprite::resetSpriteLibrary();
  RUN = {};
  STAGE = {};
  OVERLAY = {};
}

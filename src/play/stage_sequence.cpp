// The stage sequence: preparing each stage, its first head-up display, and what follows its end.
#include "play/stage_sequence.h"

#include <algorithm>
#include <string>

#include "menus/loader.h"
#include "platform/runtime.h"
#include "play/conversions.h"
#include "play/results_screen.h"
#include "play/stage_files.h"
#include "play/stage_layer.h"
#include "play/stage_loop.h"
#include "play/stage_screens.h"
#include "play/weather.h"
#include "sprite/sprite.h"
#include "sprite/spritetop.h"
#include "world/game_state.h"

namespace {

constexpr int kLastStage = 14;
constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);
constexpr platform::Colour kClear = platform::rgba(0, 0, 0, 0);

// Closes the enemies' own sound copies (each stage makes new ones).
void closeEnemySounds() {
  for (std::size_t i = 1; i < ENEMIE.size() && i <= static_cast<std::size_t>(std::max<int>(LEVEL.ENEMYCOUNT, 0)); ++i) {
    platform::closeSound(ENEMIE[i].SOUND);
    ENEMIE[i].SOUND = 0;
  }
}

// Frees the enemies' sprites once their stage and its closing screen are over. Each stage makes new ones,
// so without this the sprite table, and the pictures each sprite keeps, would grow with every stage played.
// Freed from the top down, so the table shrinks back and the next stage's sprites take the same handles.
// (Their saved backgrounds go back onto the screen, which the next screen paints over whole.)
void releaseEnemySprites() {
  for (std::size_t i = ENEMIE.size(); i-- > 1;) {
    const std::int16_t handle = ENEMIE[i].SPRITE;
    if (handle > 0 && sprite::SPRITE.contains(handle) && sprite::SPRITE[handle].INUSE == -1) sprite::SPRITEFREE(handle);
    ENEMIE[i].SPRITE = 0;
  }
}

// Chooses the stage, reads its files and creates its enemies, with the title over black and the loading
// indicator turning. False when a file could not be read (reported): the stage does not start.
bool prepareStage() {
  // A new stage: nothing of the last one's description, enemies, score or clock carries over (what does,
  // the weapon, the weather's motion and the progress, is the run's).
  STAGE = {};
  const platform::ImageHandle screen = platform::screenImage();
  platform::clearImage(screen, platform::rgb(0, 0, 0));
  LOADERSTART();
  SETUPRAIN();

  bool ready = true;
  if (LOADLEVELMODE != 0) {
    ready = LOADLEVEL();  // RANDOMLEVELS stays as it was
  } else if (GETCURRENTLEVEL() > kLastStage) {
    RANDOMLEVELS = -1;  // every stage is done: play on with stages drawn at random
  } else {
    RANDOMLEVELS = 0;
    ready = LOADLEVEL();
  }

  platform::setDestination(screen);
  platform::selectFont(screen, FONTS.LARGE);
  if (ready && RANDOMLEVELS != 0) ready = LOADRANDOMLEVEL();
  if (ready) {
    platform::setForeground(screen, kWhite);
    play::drawCentred(RANDOMLEVELS != 0 ? std::string("Random Levels") : "Stage " + std::to_string(LEVELSTAGE), 300);
    platform::delaySeconds(platform::rnd() * 3.0);
    ready = LOADENEMIES();
  }
  LOADEREND();
  return ready;
}

// The head-up display as the stage opens, painted into the screen.
void drawFirstDisplay() {
  const platform::ImageHandle screen = platform::screenImage();
  platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, 800, 600);
  platform::drawImage(SCOREBOARD, 0, 520);
  if (GUN.WEAPON >= 1 && GUN.WEAPON <= static_cast<int>(GUNIMG.size())) {
    platform::drawImageScaled(GUNIMG[static_cast<std::size_t>(GUN.WEAPON - 1)], 50, 550, 170, 590);
  } else {
    platform::raiseError(platform::kSubscriptOutOfRange, "weapon " + std::to_string(GUN.WEAPON));
  }
  platform::selectFont(screen, FONTS.SMALL);
  platform::drawText(40, 580, play::withoutTrailingBlanks(GUN.NAME.view()));
  platform::selectFont(screen, FONTS.MEDIUM);
  play::drawCentred(RANDOMLEVELS != 0 ? std::string("Random Levels") : "Stage " + platform::numberText(LEVELSTAGE), 560);
  platform::selectFont(screen, FONTS.SMALL);
  MINUTES = static_cast<std::int16_t>((SECONDS - SECONDS % 60) / 60);
  const std::int16_t seconds = static_cast<std::int16_t>(SECONDS % 60);
  platform::drawText(600, 560, "Score - " + platform::numberText(CURRENTSCORE));
  platform::drawText(600, 580, "Time Left -" + platform::numberText(MINUTES) + ":" + platform::numberText(seconds));
}

}  // namespace

void STAGESEQUENCE() {
  for (;;) {
    if (!prepareStage()) {
      closeEnemySounds();
      releaseEnemySprites();
      play::releaseBackground();
      return;
    }
    drawFirstDisplay();
    play::keepStageLayer();
    STARTLEVEL();
    closeEnemySounds();
    const platform::ImageHandle screen = platform::screenImage();
    platform::setForeground(screen, kWhite);
    platform::setBackground(screen, kClear);

    if (LEVEL.QUIT != 0) {  // left through the pause menu: nothing is saved
      releaseEnemySprites();
      play::releaseBackground();
      LEVEL.QUIT = 0;
      return;
    }
    if (LEVEL.COMPLETED != 0) {
      const bool nextStage = RESULTSSCREEN();
      releaseEnemySprites();
      if (nextStage) continue;
      return;
    }
    if (LEVEL.TIMEUP != 0) GAMEOVERSCREEN();
    releaseEnemySprites();
    play::releaseBackground();
    return;
  }
}

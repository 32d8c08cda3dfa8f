// The results and game-over screens, both over the stage's background blurring in.
#include "play/results_screen.h"

#include <string>

#include "menus/credits.h"
#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "play/stage_files.h"
#include "play/stage_screens.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/pointer_input.h"
#include "world/settings.h"

namespace {

constexpr int kLastStage = 14;
constexpr int kExplosionFrames = 180;

// The stage's background, then a blurred copy of it fading in over it in 13 unpaced steps.
void blurBackgroundIn() {
  platform::drawImageFull(LEVEL.BGIMAGE);
  if (!platform::isImage(LEVEL.BGIMAGE)) return;  // a missing picture is reported once, by the draw above
  const platform::ImageHandle blurred = platform::copyImage(LEVEL.BGIMAGE);
  BLURIMAGE(blurred, 5);
  for (int alpha = 1; alpha <= 255; alpha += 20) {
    platform::setImageAlpha(blurred, alpha);
    platform::drawImageFull(LEVEL.BGIMAGE);
    platform::drawImageFull(blurred);
    platform::present();
  }
  platform::freeImage(blurred);
}

// Both explosions at their places, one cell further every frame for 180 frames, then hidden again.
void explode() {
  for (const EffectRecord& e : EXPLOSIONSZ) sprite::SPRITESHOW(e.SPRITE);
  for (int frame = 0; frame < kExplosionFrames; ++frame) {
    for (const EffectRecord& e : EXPLOSIONSZ) {
      sprite::SPRITENEXT(e.SPRITE);
      sprite::SPRITEPUT(e.X, e.Y, e.SPRITE);
    }
    platform::limitFrames(W.FRAMERATE);
    platform::present();
  }
  for (const EffectRecord& e : EXPLOSIONSZ) sprite::SPRITEHIDE(e.SPRITE);
}

// The game is completed: the results fade to black before the credits roll.
void fadeToBlack() {
  const platform::ImageHandle picture = platform::copyScreen();
  for (int alpha = 0; alpha <= 255; alpha += 5) {
    platform::drawImageFull(picture);
    platform::fillBox(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1, platform::rgba(0, 0, 0, alpha));
    platform::present();
  }
  platform::freeImage(picture);
}

}  // namespace

bool RESULTSSCREEN() {
  blurBackgroundIn();
  platform::fillBox(200, 200, 600, 400, platform::rgba(0, 0, 0, 180));

  const platform::ImageHandle screen = platform::destination();
  platform::selectFont(screen, FONTS.MEDIUM);
  play::drawCentred("Stage " + platform::numberText(LEVELSTAGE) + " Completed", 210);
  platform::selectFont(screen, FONTS.SMALL);
  if (CURRENTSCORE > HIGHSCORE) play::drawCentred("Congratulations!! You created new high score!", 250);
  // The time bonus is shown only: neither the stage score nor the saved high score includes it.
  const std::int32_t bonus = 2 * std::int32_t{SECONDS};
  play::drawCentred("Score - " + platform::numberText(CURRENTSCORE), 300);
  play::drawCentred("Bonus Score - " + platform::numberText(bonus), 320);
  play::drawCentred("Total Score - " + platform::numberText(std::int32_t{CURRENTSCORE} + bonus), 340);
  play::drawCentred(LEVELSTAGE == kLastStage ? "Game Completed" : "Be ready for next stage. Wait a moment...", 380);

  explode();

  // A "-loadlevel" run tries one stage and leaves the player's progress alone.
  if (LOADLEVELMODE != 0) platform::exitProgram(0);
  SAVEGAME();

  if (LEVELSTAGE > kLastStage) {
    fadeToBlack();
    play::releaseBackground();
    SHOWCREDITS();
    return false;
  }
  play::releaseBackground();
  return true;
}

void GAMEOVERSCREEN() {
  const platform::ImageHandle screen = platform::destination();
  platform::setForeground(screen, platform::rgb(255, 0, 0));
  blurBackgroundIn();
  platform::fillBox(200, 250, 600, 350, platform::rgba(0, 0, 0, 180));
  platform::selectFont(screen, FONTS.LARGE);
  play::drawCentred("Game Over", 260);
  platform::selectFont(screen, FONTS.SMALL);
  play::drawCentred("Click to Continue...", platform::kScreenHeight - 280);
  platform::present();
  play::releaseBackground();

  // The click counts once the left button is released.
  for (;;) {
    platform::limitFrames(30);
    platform::drainMouseEvents();
    if (world::clickedOnRelease(1)) return;
  }
}

// One frame of a running stage, in a fixed order: enemies, shot, effects, display, scenes, weather,
// floating scores, countdown, shot sound, pointer and the one presentation.
#include "play/frame_update.h"

#include "platform/runtime.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/hud.h"
#include "play/stage_layer.h"
#include "play/weapons.h"
#include "play/weather.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

// The clock ticked or the score rose since the display was last drawn. OLDSCORE survives from the
// previous stage, so early kills of a stage only count once they pass that stage's last score.
// `seconds` is the clock as the frame began: the clock's handler may tick at any check point of the
// frame, and a tick the background did not wipe for must be seen again by the next frame.
bool displayOutOfDate(const StageState& stage, std::int16_t seconds) {
  return seconds < stage.OLDSECONDS || stage.CURRENTSCORE > OLDSCORE;
}

// A frame may close the current scene; the first frame of the next one starts at scene time 0.
void advanceScene(StageRecord& level) {
  ++level.SCENETIME;
  if (SCENEEND(level.SCENE) == 0) return;
  ++level.SCENE;
  level.SCENETIME = 0;
  if (level.SCENES < level.SCENE) level.COMPLETED = -1;
}

// Every shot sounds, hit or miss, each on its own copy so quick shots overlap. The copy plays at the
// loaded sound's own volume, which the effects volume setting leaves alone.
void soundShot() {
  if (!MOUSE.LEFTCLICK) return;
  MOUSE.LEFTCLICK = 0;
  if (W.SFX) platform::playSoundCopy(GUN.WEAPON == 1 ? GUN1 : GUN2, 1.0f);
}

void drawPointer() {
  platform::ImageHandle picture = MOUSE.CURSOR;
  if (MOUSE.ONTARGET) {
    MOUSE.ONTARGET = 0;
    picture = MOUSE.AIMCURSOR;
  }
  platform::drawImage(picture, MOUSE.X - 16, MOUSE.Y - 16);
}

}  // namespace

void UPDATESTATUS() {
  StageState& stage = STAGE;
  // The background is scaled into the stage layer only when the display changes, about once a second;
  // every frame starts from a plain copy of the layer.
  const std::int16_t seconds = stage.SECONDS;
  if (displayOutOfDate(stage, seconds)) play::refreshStageLayer();
  if (platform::windowMinimised()) return;

  // What the figures saved under their last places is dropped: over the layer each is drawn as new.
  liftEnemies(stage);
  liftEffects();
  play::startFrameFromStageLayer();
  activateEnemies(stage);
  moveEnemies(stage);
  if (MOUSE.RIGHTCLICK) switchWeapon();
  updateEffects();

  // A tick during this frame is left for the next one, which wipes the old countdown digit first.
  if (displayOutOfDate(stage, seconds)) {
    if (seconds < 1) stage.LEVEL.TIMEUP = -1;
    stage.OLDSECONDS = seconds;
    OLDSCORE = stage.CURRENTSCORE;
    drawHeadUpDisplay();  // over this frame's figures, as it always went down
    play::drawOnStageLayer(drawHeadUpDisplay);  // and under those of the frames to come
  }

  advanceScene(stage.LEVEL);
  drawWeather();
  animateScoreFlashes();
  if (stage.SECONDS < 11) drawCountdown();
  soundShot();
  drawPointer();
  presentWithLightning();
}

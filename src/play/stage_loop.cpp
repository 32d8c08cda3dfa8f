// The stage loop: the two stage handlers, the input polling between their frames, and the stage's end.
#include "play/stage_loop.h"

#include <algorithm>
#include <span>

#include "menus/volume.h"
#include "platform/runtime.h"
#include "play/frame_update.h"
#include "play/pause_menu.h"
#include "play/stage_clock.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/pointer_input.h"
#include "world/settings.h"

namespace {

constexpr int kEsc = 27;
constexpr std::size_t kEffectSlots = 21;  // slots 0-20 of each effect pool have sprites

// Hides whatever blood or explosion is still playing, restoring the picture under it.
void hideEffects(std::span<EffectRecord> pool) {
  for (EffectRecord& effect : pool.first(std::min(kEffectSlots, pool.size()))) {
    if (effect.ACTIVE != 0) {
      effect.ACTIVE = 0;
      sprite::SPRITEHIDE(effect.SPRITE);
    }
  }
}

}  // namespace

void STARTLEVEL() {
  // No music plays during a stage.
  if (W.MUSIC != 0) {
    for (const std::int32_t music : MUSICS) platform::stopSound(music);
  }
  if (W.SFX != 0) UPDATESFXVOLUME();

  const int frameSlot = static_cast<int>(GAMERENDERINGEVENT);
  const int clockSlot = static_cast<int>(TIMEREVENT);
  platform::setupTimer(frameSlot, 1.0 / W.FRAMERATE, UPDATESTATUS);
  platform::setupTimer(clockSlot, 1.0, UPDATETIME);
  platform::timerOn(frameSlot);
  platform::timerOn(clockSlot);
  MOUSE.LEFTCLICK = 0;
  MOUSE.RIGHTCLICK = 0;
  MOUSE.MIDDLECLICK = 0;
  // Clicks made while the stage loaded (an impatient player, a double click on "Play") are not shots:
  // fired together on the first frames they would pile up into one deafening blast.
  platform::forgetClicks();
  world::takeOverInput();

  for (;;) {
    world::pollPointer();
    // A click counts when the button comes up; the frame update consumes the left and right ones.
    if (world::clickedOnRelease(1)) MOUSE.LEFTCLICK = -1;
    if (world::clickedOnRelease(2)) MOUSE.RIGHTCLICK = -1;
    MOUSE.MIDDLECLICK = world::clickedOnRelease(3) ? -1 : 0;
    const int key = platform::readKey();
    if (MOUSE.MIDDLECLICK != 0 || key == kEsc) PAUSEMENU();
    if (LEVEL.QUIT != 0) break;
    platform::limitFrames(W.FRAMERATE);
    if (LEVEL.COMPLETED != 0 || LEVEL.TIMEUP != 0) break;
  }

  platform::timerOff(frameSlot);
  CLOSETIME();
  hideEffects(BLOODS);
  hideEffects(EXPLOSIONS);
  for (ShotScore& score : SHOTSCORE) score.ACTIVE = 0;
}

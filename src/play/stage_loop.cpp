// The stage loop: the two stage handlers, the input polling between their frames, and the stage's end.
#include "play/stage_loop.h"

#include <algorithm>
#include <span>

#include "menus/volume.h"
#include "platform/runtime.h"
#include "play/pause_menu.h"
#include "play/play_state.h"
#include "play/stage_clock.h"
#include "play/stage_input.h"
#include "shell/handlers.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "sprite/sprite.h"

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
  shell::setupHandler(GAMERENDERINGEVENT, 1.0 / W.FRAMERATE, shell::Handler::UpdateStatus);
  shell::setupHandler(TIMEREVENT, 1.0, shell::Handler::UpdateTime);
  platform::timerOn(frameSlot);
  platform::timerOn(clockSlot);
  MOUSE.LEFTCLICK = 0;
  MOUSE.RIGHTCLICK = 0;
  MOUSE.MIDDLECLICK = 0;

  for (;;) {
    play::pollPointer();
    // A click counts when the button comes up; the frame update consumes the left and right ones.
    if (play::clickedOnRelease(1)) MOUSE.LEFTCLICK = -1;
    if (play::clickedOnRelease(2)) MOUSE.RIGHTCLICK = -1;
    MOUSE.MIDDLECLICK = play::clickedOnRelease(3) ? -1 : 0;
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

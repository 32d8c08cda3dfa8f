// Blood splashes and explosions: two pools of 21 animated sprites that kills borrow and give back.
#include "play/effects.h"

#include <array>

#include "platform/runtime.h"
#include "play/conversions.h"
#include "play/figure_drawing.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

// Slots 0 to 20 of each pool carry a sprite made at start-up.
constexpr std::size_t kPoolSlots = 21;

// Takes the first idle slot of a pool and starts it at (x, y); false when every slot is playing.
// TICKS keeps what the slot's last use left, so a reused slot steps on its own old rhythm. The sprite
// shows from the effects' turn of this frame on: drawn now, in the middle of the enemies, it would
// save a picture of the enemies before it and put that back over the ones drawn after it.
template <std::size_t N>
bool startEffect(std::array<EffectRecord, N>& pool, float x, float y) {
  for (std::size_t k = 0; k < kPoolSlots && k < N; ++k) {
    EffectRecord& slot = pool[k];
    if (slot.ACTIVE != 0) continue;
    slot.ACTIVE = -1;
    slot.X = play::toInt16(x, slot.X);
    slot.Y = play::toInt16(y, slot.Y);
    slot.STEPS = 1;
    return true;
  }
  return false;
}

// One frame of every playing slot: a step when its delay has passed, the draw, and the end once
// it has taken more than `lastStep` steps.
template <std::size_t N>
void playPool(std::array<EffectRecord, N>& pool, int timesThrough) {
  for (std::size_t k = 0; k < kPoolSlots && k < N; ++k) {
    EffectRecord& slot = pool[k];
    if (slot.ACTIVE == 0) continue;
    if (slot.TICKS > slot.DELAY) {
      sprite::SPRITENEXT(slot.SPRITE);
      slot.TICKS = 0;
      ++slot.STEPS;
    }
    ++slot.TICKS;
    play::drawFigure(slot.X, slot.Y, slot.SPRITE);
    if (slot.STEPS > timesThrough * slot.FRAMES) {
      slot.ACTIVE = 0;
      sprite::SPRITEHIDE(slot.SPRITE);
    }
  }
}

template <std::size_t N>
void liftPool(std::array<EffectRecord, N>& pool) {
  for (std::size_t k = 0; k < kPoolSlots && k < N; ++k) {
    if (pool[k].ACTIVE != 0) play::liftFigure(pool[k].SPRITE);
  }
}

}  // namespace

void MAKEBLOODS(float x, float y, std::string_view kind) {
  if (play::isJet(play::withoutTrailingBlanks(kind))) {
    MAKEEXPLOSIONS(x, y);
    return;
  }
  startEffect(BLOODS, x, y);
}

void MAKEEXPLOSIONS(float x, float y) {
  if (!startEffect(EXPLOSIONS, x, y)) return;
  // One shared sound: a new explosion starts it again from the top.
  if (W.SFX) platform::playSound(EXPOS);
}

void liftEffects() {
  liftPool(BLOODS);
  liftPool(EXPLOSIONS);
}

void updateEffects() {
  playPool(BLOODS, 2);  // a splash plays its six cells twice
  playPool(EXPLOSIONS, 1);
}

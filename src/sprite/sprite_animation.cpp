// Animation: stepping a sprite's cell through its range in the three loop modes.
#include "sprite/sprite.h"
#include "sprite/sprite_internal.h"

namespace sprite {

using namespace detail;

namespace {

// Cells are 16-bit; a step past the 16-bit range is the runtime's overflow error.
void stepCell(SpriteRecord& s, int step) { s.CELL = fit16(s.CELL + step, s.CELL); }

}  // namespace

void SPRITESET(std::int16_t handle, std::int16_t cell) {
  if (SpriteRecord* s = checkedSprite("SPRITESET", handle)) s->CELL = cell;
}

void SPRITEANIMATESET(std::int16_t handle, std::int16_t firstCell, std::int16_t lastCell) {
  SpriteRecord* s = checkedSprite("SPRITEANIMATESET", handle);
  if (s == nullptr) return;
  s->ANISTART = firstCell;
  s->ANIEND = lastCell;
}

void SPRITEANIMATION(std::int16_t handle, std::int16_t onOff, std::int16_t mode) {
  SpriteRecord* s = checkedSprite("SPRITEANIMATION", handle);
  if (s == nullptr) return;
  s->AUTOANIMATE = onOff;
  s->ANIMODE = mode;
}

namespace detail {

void stepForward(SpriteRecord& s) {
  switch (s.ANIMODE) {
    case FORWARDLOOP:
      stepCell(s, 1);
      if (s.CELL > s.ANIEND) s.CELL = s.ANISTART;
      break;
    case BACKWARDLOOP:
      stepCell(s, -1);
      if (s.CELL < s.ANISTART) s.CELL = s.ANIEND;
      break;
    case BACKFORTHLOOP:
      if (s.CELL + s.ANIDIR > s.ANIEND || s.CELL + s.ANIDIR < s.ANISTART) s.ANIDIR = fit16(-s.ANIDIR, s.ANIDIR);
      stepCell(s, s.ANIDIR);
      break;
    default:
      break;  // an unknown mode holds the picture
  }
}

}  // namespace detail

void SPRITENEXT(std::int16_t handle) {
  if (SpriteRecord* s = checkedSprite("SPRITENEXT", handle)) stepForward(*s);
}

void SPRITEPREVIOUS(std::int16_t handle) {
  SpriteRecord* s = checkedSprite("SPRITEPREVIOUS", handle);
  if (s == nullptr) return;
  switch (s->ANIMODE) {
    case FORWARDLOOP:
      stepCell(*s, -1);
      if (s->CELL < s->ANISTART) s->CELL = s->ANIEND;
      break;
    case BACKWARDLOOP:
      stepCell(*s, 1);
      if (s->CELL > s->ANIEND) s->CELL = s->ANISTART;
      break;
    case BACKFORTHLOOP:
      // Step against the stored direction; the stored direction only ends up turned when this
      // step had to turn at an end of the range.
      s->ANIDIR = fit16(-s->ANIDIR, s->ANIDIR);
      if (s->CELL + s->ANIDIR > s->ANIEND || s->CELL + s->ANIDIR < s->ANISTART) s->ANIDIR = fit16(-s->ANIDIR, s->ANIDIR);
      stepCell(*s, s->ANIDIR);
      s->ANIDIR = fit16(-s->ANIDIR, s->ANIDIR);
      break;
    default:
      break;
  }
}

}  // namespace sprite

// Read access to a sprite's state, the caller's score, and the mouse hit-test on the box last drawn.
#include "platform/rounding.h"
#include "sprite/sprite.h"
#include "sprite/sprite_input.h"
#include "sprite/sprite_internal.h"

namespace sprite {

using namespace detail;

namespace {

// Every query is the handle check and one field, answered as a float (0 when the runtime's error
// report was continued past).
template <typename Field>
float query(std::string_view routine, std::int16_t handle, Field field) {
  const SpriteRecord* s = checkedSprite(routine, handle);
  return s == nullptr ? 0.0f : static_cast<float>(s->*field);
}

}  // namespace

float SPRITEX(std::int16_t h) { return query("SPRITEX", h, &SpriteRecord::X); }
float SPRITEY(std::int16_t h) { return query("SPRITEY", h, &SpriteRecord::Y); }
float SPRITEAX(std::int16_t h) { return query("SPRITEAX", h, &SpriteRecord::AX); }
float SPRITEAY(std::int16_t h) { return query("SPRITEAY", h, &SpriteRecord::AY); }
float SPRITEX1(std::int16_t h) { return query("SPRITEX1", h, &SpriteRecord::X1); }
float SPRITEY1(std::int16_t h) { return query("SPRITEY1", h, &SpriteRecord::Y1); }
float SPRITEX2(std::int16_t h) { return query("SPRITEX2", h, &SpriteRecord::X2); }
float SPRITEY2(std::int16_t h) { return query("SPRITEY2", h, &SpriteRecord::Y2); }
float SPRITECURRENTWIDTH(std::int16_t h) { return query("SPRITECURRENTWIDTH", h, &SpriteRecord::CURRENTWIDTH); }
float SPRITECURRENTHEIGHT(std::int16_t h) { return query("SPRITECURRENTHEIGHT", h, &SpriteRecord::CURRENTHEIGHT); }
float SPRITEROTATION(std::int16_t h) { return query("SPRITEROTATION", h, &SpriteRecord::ROTATION); }
float SPRITEZOOMLEVEL(std::int16_t h) { return query("SPRITEZOOMLEVEL", h, &SpriteRecord::ZOOM); }
float SPRITESHOWING(std::int16_t h) { return query("SPRITESHOWING", h, &SpriteRecord::VISIBLE); }
float SPRITESCORE(std::int16_t h) { return query("SPRITESCORE", h, &SpriteRecord::SCORE); }
float SPRITEMOUSEX(std::int16_t h) { return query("SPRITEMOUSEX", h, &SpriteRecord::MOUSEX); }
float SPRITEMOUSEY(std::int16_t h) { return query("SPRITEMOUSEY", h, &SpriteRecord::MOUSEY); }
float SPRITEMOUSEAX(std::int16_t h) { return query("SPRITEMOUSEAX", h, &SpriteRecord::MOUSEAX); }
float SPRITEMOUSEAY(std::int16_t h) { return query("SPRITEMOUSEAY", h, &SpriteRecord::MOUSEAY); }

void SPRITESCORESET(std::int16_t handle, float value) {
  if (SpriteRecord* s = checkedSprite("SPRITESCORESET", handle)) s->SCORE = value;
}

float SPRITEMOUSE(std::int16_t handle) {
  SpriteRecord* s = checkedSprite("SPRITEMOUSE", handle);
  if (s == nullptr) return 0;
  const Pointer pointer = latestPointer();  // empties the mouse event queue
  int buttons = MOUSEHOVER;
  if (pointer.left) buttons = MOUSELEFTBUTTON;
  if (pointer.right) buttons = MOUSERIGHTBUTTON;  // the right button wins when both are down
  if (s->DRAWN == 0) return 0;                    // not on the screen: nothing to hit, nothing recorded
  const float x = pointer.x;
  const float y = pointer.y;
  const bool over = s->X1 <= x && x <= s->X2 && s->Y1 <= y && y <= s->Y2;
  if (!over) buttons = 0;
  s->MOUSESTATE = static_cast<std::int16_t>(buttons);
  if (buttons != 0) {
    s->MOUSEAX = fit16(platform::roundHalfEven(x), NOMOUSEPOSITION);
    s->MOUSEAY = fit16(platform::roundHalfEven(y), NOMOUSEPOSITION);
    s->MOUSEX = fit16(platform::roundHalfEven(x - s->X1), NOMOUSEPOSITION);
    s->MOUSEY = fit16(platform::roundHalfEven(y - s->Y1), NOMOUSEPOSITION);
  } else {
    s->MOUSEAX = s->MOUSEAY = s->MOUSEX = s->MOUSEY = NOMOUSEPOSITION;
  }
  return static_cast<float>(buttons);
}

}  // namespace sprite

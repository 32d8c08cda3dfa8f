// Self-motion: speed, heading, spin and the motion switch, reversals, travel, and the angle between sprites.
#include <cmath>

#include "sprite/sprite.h"
#include "sprite/sprite_internal.h"

namespace sprite {

using namespace detail;

namespace {

// Headings are degrees clockwise from straight up on the screen (whose y axis points down).
double headingRadians(float degrees) { return static_cast<double>(degrees) * 3.1415926 / 180.0; }

// This is 180 / pi, which turns the radians that atan answers into degrees.
constexpr double kDegreesPerRadian = 57.2957795131;

}  // namespace

// XDIR and YDIR are left alone here. They are worked out from SPEED in SPRITEDIRECTIONSET, so a
// new speed enters them only when the direction is set afterwards.
void SPRITESPEEDSET(std::int16_t handle, float speed) {
  if (SpriteRecord* s = checkedSprite("SPRITESPEEDSET", handle)) s->SPEED = speed;
}

void SPRITEDIRECTIONSET(std::int16_t handle, float direction) {
  SpriteRecord* s = checkedSprite("SPRITEDIRECTIONSET", handle);
  if (s == nullptr) return;
  s->DIRECTION = direction;
  const float sine = static_cast<float>(std::sin(headingRadians(direction)));
  const float cosine = static_cast<float>(std::cos(headingRadians(direction)));
  // The step per axis: speed 5 at heading 90 gives XDIR 5 and YDIR about 0, while heading 0 gives
  // YDIR -5, which is up.
  s->XDIR = s->SPEED * sine;
  s->YDIR = s->SPEED * -cosine;
}

void SPRITEMOTION(std::int16_t handle, std::int16_t onOff) {
  if (SpriteRecord* s = checkedSprite("SPRITEMOTION", handle)) s->MOTION = onOff;
}

void SPRITESPINSET(std::int16_t handle, float spin) {
  if (SpriteRecord* s = checkedSprite("SPRITESPINSET", handle)) s->SPIN = spin;
}

// Turns round only the horizontal step; DIRECTION keeps the heading last set, so SPRITEDIRECTION
// does not show the reversal.
void SPRITEREVERSEX(std::int16_t handle) {
  if (SpriteRecord* s = checkedSprite("SPRITEREVERSEX", handle)) s->XDIR = -s->XDIR;
}

void SPRITEREVERSEY(std::int16_t handle) {
  if (SpriteRecord* s = checkedSprite("SPRITEREVERSEY", handle)) s->YDIR = -s->YDIR;
}

// Shifts the position once along the given heading, leaving the sprite's own DIRECTION, SPEED,
// XDIR and YDIR untouched.
void SPRITETRAVEL(std::int16_t handle, float direction, float distance) {
  SpriteRecord* s = checkedSprite("SPRITETRAVEL", handle);
  if (s == nullptr) return;
  s->AX = static_cast<float>(s->AX + distance * std::sin(headingRadians(direction)));
  s->AY = static_cast<float>(s->AY + distance * -std::cos(headingRadians(direction)));
}

float SPRITEDIRECTION(std::int16_t handle) {
  const SpriteRecord* s = checkedSprite("SPRITEDIRECTION", handle);
  return s == nullptr ? 0.0f : s->DIRECTION;
}

float SPRITEANGLE(std::int16_t handle1, std::int16_t handle2) {
  const SpriteRecord* from = checkedSprite("SPRITEANGLE", handle1);
  if (from == nullptr) return 0;
  const SpriteRecord* to = checkedSprite("SPRITEANGLE", handle2);
  if (to == nullptr) return 0;
  const int dx = to->X - from->X;
  const int dy = to->Y - from->Y;
  // Level and upright pairs are answered first: dy = 0 would divide by zero below, and a target
  // straight above would come out as 360 instead of 0.
  if (dy == 0) return dx == 0 ? 0.0f : dx > 0 ? 90.0f : 270.0f;
  if (dx == 0) return dy > 0 ? 180.0f : 0.0f;
  // atan covers only half a turn, so the signs pick the quadrant. With dy = -10, dx = 10 gives 45
  // and dx = -10 gives -45 + 360 = 315; with dy = 10 they give -45 + 180 = 135 and 45 + 180 = 225.
  const double turn = -kDegreesPerRadian * std::atan(static_cast<double>(dx) / dy);
  if (dy < 0) return static_cast<float>(dx > 0 ? turn : turn + 360);
  return static_cast<float>(turn + 180);
}

}  // namespace sprite

// The two weapons, hits and kill scoring, and the score pictures that swell and shrink where a kill was.
#include "play/weapons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/runtime.h"
#include "play/conversions.h"
#include "world/game_state.h"

namespace {

// The score values, in the order of their pictures in SCORESIMAGE.
constexpr std::array<float, 6> kScoreValues{10, 20, 35, 50, 75, 100};

// The phase runs as a 32-bit float from -pi/2 by 0.1 until past 3/2 pi: 63 frames of growth and shrinking.
constexpr float kFlashStart = -std::numbers::pi_v<float> / 2;
constexpr float kFlashStep = 0.1f;
constexpr float kFlashEnd = 1.5f * std::numbers::pi_v<float>;

}  // namespace

void switchWeapon() {
  if (GUN.WEAPON == 1) {
    GUN.WEAPON = 2;
    GUN.NAME = "Ak-47";
    GUN.DAMAGE = 6;
  } else {
    GUN.WEAPON = 1;
    GUN.NAME = "Shot Gun";
    GUN.DAMAGE = 3;
  }
  MOUSE.RIGHTCLICK = 0;
}

void hitEnemy(std::int16_t i) {
  EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
  e.LIFE = std::max<std::int16_t>(play::toInt16(static_cast<double>(e.LIFE) - GUN.DAMAGE, e.LIFE), 0);
}

void scoreKill(std::int16_t i) {
  const EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
  // The shot gun's bonus comes first, so the flash shows the kind's own value either way.
  if (GUN.WEAPON == 1) {
    const double bonus = std::floor(e.SCORE * 1.4);
    CURRENTSCORE = play::toInt16(static_cast<float>(CURRENTSCORE + bonus), CURRENTSCORE);
  }
  MAKESCOREFLASH(e.X, e.Y, e.SCORE);
  CURRENTSCORE = play::toInt16(static_cast<double>(CURRENTSCORE) + e.SCORE, CURRENTSCORE);
}

void MAKESCOREFLASH(float x, float y, float score) {
  std::size_t picture = kScoreValues.size();
  for (std::size_t k = 0; k < kScoreValues.size(); ++k) {
    if (kScoreValues[k] == score) picture = k;
  }
  // A value without a picture would float nothing at all; it takes no entry.
  if (picture == kScoreValues.size()) return;
  for (ShotScore& flash : SHOTSCORE) {
    if (flash.ACTIVE != 0) continue;
    flash.ACTIVE = -1;
    flash.X = x;
    flash.Y = y;
    flash.PHASE = kFlashStart;
    flash.IMAGE = SCORESIMAGE[picture];
    return;
  }
}

void animateScoreFlashes() {
  for (ShotScore& flash : SHOTSCORE) {
    if (flash.ACTIVE != -1) continue;
    flash.SCALE = std::sin(flash.PHASE) * 0.5f + 0.5f;
    const float halfWidth = static_cast<float>(platform::imageWidth(flash.IMAGE)) * flash.SCALE / 2;
    const float halfHeight = static_cast<float>(platform::imageHeight(flash.IMAGE)) * flash.SCALE / 2;
    platform::drawImageScaled(flash.IMAGE, platform::roundToInt(flash.X - halfWidth),
                              platform::roundToInt(flash.Y - halfHeight), platform::roundToInt(flash.X + halfWidth),
                              platform::roundToInt(flash.Y + halfHeight));
    flash.PHASE += kFlashStep;
    if (flash.PHASE > kFlashEnd) flash.ACTIVE = 0;
  }
}

// The birds and jets of a stage: kinds, entry, the per-frame passes, hits, deaths and scene ends.
#include "play/enemies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/runtime.h"
#include "play/conversions.h"
#include "play/effects.h"
#include "play/figure_drawing.h"
#include "play/stage_sounds.h"
#include "play/weapons.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/settings.h"

namespace {

// What a kind name brings: its sheet and cells, size, pacing, worth, toughness and voice.
struct EnemyKind {
  std::string_view name;
  const std::int16_t* sheet;
  std::int16_t firstCell;
  std::int16_t lastCell;
  std::int16_t zoom;  // percent; 0 keeps the cell's own size
  std::int16_t animDelay;
  std::int16_t score;
  std::int16_t life;
  const std::int32_t* sound;  // the loaded kind sound each enemy gets its own copy of
};

const std::array<EnemyKind, 6> kKinds{{
    {"bird", &BIRD_SHEET, 1, 14, 50, 6, 10, 4, &BIRD},
    {"crow", &CROW_SHEET, 1, 4, 70, 12, 20, 7, &CROW},
    {"eagle", &EAGLE_SHEET, 7, 9, 0, 12, 35, 14, &EAGLE},
    {"jet1", &JET1_SHEET, 1, 3, 70, 10, 50, 30, &JET},
    {"jet2", &JET2_SHEET, 1, 3, 70, 10, 75, 45, &JET},
    {"jet3", &JET3_SHEET, 1, 3, 70, 10, 100, 70, &JET},
}};

const EnemyKind* kindNamed(std::string_view name) {
  for (const EnemyKind& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// The entries the stage's passes walk: 1 to ENEMYCOUNT, never past the table the reader made.
std::int16_t lastEnemy(const StageState& stage = STAGE) {
  return static_cast<std::int16_t>(
      std::min<std::size_t>(std::max<std::int16_t>(stage.LEVEL.ENEMYCOUNT, 0), stage.ENEMIE.size() - 1));
}

EnemyRecord* enemyAt(std::int16_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= ENEMIE.size()) {
    platform::raiseError(platform::kSubscriptOutOfRange, "enemy " + std::to_string(i));
    return nullptr;
  }
  return &ENEMIE[static_cast<std::size_t>(i)];
}

constexpr float kScreenWidth = platform::kScreenWidth;
constexpr float kScreenHeight = platform::kScreenHeight;

// The life bar of an enemy under the pointer: one of the hundred pictures, by the share of life left.
void drawLifeBar(const EnemyRecord& e) {
  int bar = 0;
  if (e.LIFE != 0) bar = static_cast<int>(std::floor(static_cast<double>(e.LIFE) / e.MAXLIFE * 100)) - 1;
  bar = std::clamp(bar, 0, static_cast<int>(LIFEBARS.size()) - 1);
  const float left = e.X - sprite::SPRITECURRENTWIDTH(e.SPRITE) / 2;
  platform::drawImage(LIFEBARS[static_cast<std::size_t>(bar)], platform::roundToInt(left), e.Y - 30);
}

// A kill: off the screen, out of the scene, silent for good, its points and its splash or explosion.
// An entry of no known kind has no figure, worth or voice, so it only leaves the scene.
void killEnemy(std::int16_t i, EnemyRecord& e) {
  const bool hasFigure = e.SPRITE != 0;
  if (hasFigure) sprite::SPRITEHIDE(e.SPRITE);
  e.DEAD = -1;
  e.ACTIVE = 0;
  STOPENEMIEMUSIC(i);
  if (!hasFigure) return;
  scoreKill(i);
  MAKEBLOODS(e.X, e.Y, play::withoutTrailingBlanks(e.KIND.view()));
}

// One frame of one active enemy of the scene.
void moveEnemy(std::int16_t i, EnemyRecord& e) {
  const bool hasFigure = e.SPRITE != 0;
  if (hasFigure) {
    if (e.ANIMCOUNT > e.ANIMDELAY) {
      sprite::SPRITENEXT(e.SPRITE);
      e.ANIMCOUNT = 0;
    }
    play::drawFigure(e.X, e.Y, e.SPRITE);
  }
  // The position goes through a 32-bit float before rounding, so 2.5 pixels a frame moves 2.
  e.X = play::toInt16(static_cast<float>(e.X + e.SPEED), e.X);
  e.ANIMCOUNT = play::toInt16(e.ANIMCOUNT + 1.0, e.ANIMCOUNT);
  if (W.SOUND3D && e.SOUND != 0) {
    platform::setSoundBalance(e.SOUND, 2, P5MAP(e.X, 0, kScreenWidth, -1, 1), P5MAP(e.Y, 0, kScreenHeight, 1, -1));
  }
  if (hasFigure) {
    // Turn round once wholly off the screen, and call again on the way back.
    if (e.X > kScreenWidth + sprite::SPRITECURRENTWIDTH(e.SPRITE)) {
      e.SPEED = -e.SPEED;
      sprite::SPRITEFLIP(e.SPRITE, sprite::HORIZONTAL);
      PLAYENEMIEMUSIC(i);
    }
    if (e.X < -sprite::SPRITECURRENTWIDTH(e.SPRITE)) {
      e.SPEED = -e.SPEED;
      sprite::SPRITEFLIP(e.SPRITE, sprite::NONE);
      PLAYENEMIEMUSIC(i);
    }
    const float mx = MOUSE.X, my = MOUSE.Y;
    if (sprite::SPRITEX1(e.SPRITE) < mx && mx < sprite::SPRITEX2(e.SPRITE) && sprite::SPRITEY1(e.SPRITE) < my &&
        my < sprite::SPRITEY2(e.SPRITE)) {
      MOUSE.ONTARGET = -1;
      // The click stays set: one shot hits every enemy under the pointer this frame.
      if (MOUSE.LEFTCLICK) hitEnemy(i);
      drawLifeBar(e);
    }
  }
  if (e.LIFE == 0) killEnemy(i, e);
}

}  // namespace

void createEnemyOfKind(std::int16_t i) {
  EnemyRecord* e = enemyAt(i);
  if (!e) return;
  const EnemyKind* kind = kindNamed(play::withoutTrailingBlanks(e->KIND.view()));
  if (!kind) return;
  e->SPRITE = sprite::SPRITENEW(*kind->sheet, kind->firstCell, sprite::SAVE);
  sprite::SPRITEANIMATESET(e->SPRITE, kind->firstCell, kind->lastCell);
  if (kind->zoom != 0) sprite::SPRITEZOOM(e->SPRITE, kind->zoom);
  e->ANIMDELAY = kind->animDelay;
  e->SCORE = kind->score;
  e->LIFE = kind->life;
  e->MAXLIFE = e->LIFE;
  // Every enemy has its own voice, so each plays and stops on its own.
  e->SOUND = platform::copySound(*kind->sound);
}

void placeEnemyAtEntry(std::int16_t i) {
  EnemyRecord* e = enemyAt(i);
  if (!e) return;
  if (e->SPEED < 0) {
    e->X = platform::kScreenWidth;
    if (e->SPRITE != 0) sprite::SPRITEFLIP(e->SPRITE, sprite::HORIZONTAL);
  } else {
    e->X = 0;
  }
  e->DEAD = 0;
  e->ACTIVE = 0;
  e->ANIMCOUNT = 0;
  e->SOUNDSTATE = 0;
}

void activateEnemies(StageState& stage) {
  const std::int16_t last = lastEnemy(stage);
  for (std::int16_t i = 1; i <= last; ++i) {
    EnemyRecord& e = stage.ENEMIE[static_cast<std::size_t>(i)];
    if (e.APPEAR == stage.LEVEL.SCENETIME && e.ACTIVE == 0 && e.SCENE == stage.LEVEL.SCENE) {
      e.ACTIVE = -1;
      PLAYENEMIEMUSIC(i);
    }
  }
}

void moveEnemies(StageState& stage) {
  const std::int16_t last = lastEnemy(stage);
  for (std::int16_t i = 1; i <= last; ++i) {
    EnemyRecord& e = stage.ENEMIE[static_cast<std::size_t>(i)];
    if (e.SCENE == stage.LEVEL.SCENE && e.ACTIVE != 0) moveEnemy(i, e);
  }
}

void liftEnemies(const StageState& stage) {
  const std::int16_t last = lastEnemy(stage);
  for (std::int16_t i = 1; i <= last; ++i) {
    const EnemyRecord& e = stage.ENEMIE[static_cast<std::size_t>(i)];
    if (e.ACTIVE != 0 && e.SPRITE != 0) play::liftFigure(e.SPRITE);
  }
}

float SCENEEND(std::int16_t scene) {
  const std::int16_t last = lastEnemy();
  for (std::int16_t i = 1; i <= last; ++i) {
    const EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
    if (e.DEAD == 0 && e.SCENE == scene) return 0;
  }
  return -1;
}

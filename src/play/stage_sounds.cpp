// Starting, holding and restarting the enemy sounds and the rain of a stage.
#include "play/stage_sounds.h"

#include <algorithm>
#include <string>

#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

// Enemy sound states.
constexpr std::int8_t kSoundNormal = 0;
constexpr std::int8_t kSoundHeld = 1;  // stopped by the pause menu, to be restarted when it closes
constexpr std::int8_t kSoundSilenced = 2;

// Entry i of ENEMIE, or nothing for an index the table does not have.
EnemyRecord* enemy(int i) {
  if (i < 1 || static_cast<std::size_t>(i) >= ENEMIE.size()) {
    platform::raiseError(platform::kSubscriptOutOfRange, "enemy " + std::to_string(i));
    return nullptr;
  }
  return &ENEMIE[static_cast<std::size_t>(i)];
}

// The enemies of the stage that ENEMIE really holds.
int enemyCount() { return std::min<int>(LEVEL.ENEMYCOUNT, static_cast<int>(ENEMIE.size()) - 1); }

}  // namespace

void PLAYENEMIEMUSIC(std::int16_t i) {
  if (W.SFX == 0) return;
  if (EnemyRecord* e = enemy(i)) platform::playSound(e->SOUND);
}

void STOPENEMIEMUSIC(std::int16_t i) {
  if (EnemyRecord* e = enemy(i)) {
    platform::stopSound(e->SOUND);
    e->SOUNDSTATE = kSoundSilenced;
  }
}

void PAUSESOUND() {
  for (int i = 1; i <= enemyCount(); ++i) {
    EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
    if (e.SOUNDSTATE == kSoundNormal && platform::soundPlaying(e.SOUND)) {
      platform::stopSound(e.SOUND);
      e.SOUNDSTATE = kSoundHeld;
    }
  }
  if (platform::soundPlaying(RAINSOUND)) platform::stopSound(RAINSOUND);
}

void PLAYPAUSEDSOUND() {
  for (int i = 1; i <= enemyCount(); ++i) {
    EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
    if (e.SOUNDSTATE == kSoundHeld) {
      e.SOUNDSTATE = kSoundNormal;
      platform::playSound(e.SOUND);
    }
  }
  if ((LEVEL.WEATHER == 3 || LEVEL.WEATHER == 4) && !platform::soundPlaying(RAINSOUND)) platform::playSound(RAINSOUND);
}

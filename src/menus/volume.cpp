// Music and effect volume: the music tracks follow W.MUSICVOLUME, enemy and rain sounds W.SFXVOLUME.
#include "menus/volume.h"

#include <string>

#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

// Both switches are compared with -1 exactly, the value the options screen stores for "on"; a hand-edited
// settings file with another non-zero value leaves the volumes alone here while other readers count it as on.

void SETMUSICVOL(float VOLUME) {
  if (W.MUSIC != -1) return;
  for (const std::int32_t track : MUSICS) setSoundVolume(track, VOLUME);  // a track that failed to open is 0: ignored
}

void UPDATESFXVOLUME() {
  if (W.SFX != -1) return;
  const auto volume = float(W.SFXVOLUME);
  for (int i = 1; i <= LEVEL.ENEMYCOUNT; ++i) {
    if (std::size_t(i) >= ENEMIE.size()) {
      raiseError(kSubscriptOutOfRange, "ENEMIE(" + std::to_string(i) + ")");
      return;
    }
    setSoundVolume(ENEMIE[std::size_t(i)].SOUND, volume);
  }
  setSoundVolume(RAINSOUND, volume);
}

// Applying the settings: the window's full-screen mode, the sounds and music opened, the music volume.
#include "menus/apply_settings.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "menus/volume.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace {

// Every sound can be played, placed, paused, stopped and copied (enemy sounds are copies).
constexpr std::string_view kSoundRequest = "sync,vol,pause";

struct SoundFile {
  std::int32_t& handle;
  std::string_view file;
  std::string_view request;
};

void applyScreenMode() {
  const ScreenMode inForce = screenMode();  // or the mode already asked for and not yet in force
  switch (W.FULLSCREEN) {
    case 0:
      if (inForce != ScreenMode::Windowed) setScreenMode(ScreenMode::Windowed);
      break;
    case 1:
      if (inForce != ScreenMode::Stretched) setScreenMode(ScreenMode::Stretched);
      break;
    case 2:
      if (inForce != ScreenMode::SquarePixels) setScreenMode(ScreenMode::SquarePixels);
      break;
    default: break;  // a hand-edited value: the window stays as it is
  }
}

void openSounds() {
  const std::array<SoundFile, 11> sounds{{
      {GUN1, "SFX/Gun1.ogg", kSoundRequest},
      {GUN2, "SFX/Gun2.ogg", kSoundRequest},
      {BIRD, "SFX/bird.ogg", kSoundRequest},
      {CROW, "SFX/Crow.ogg", kSoundRequest},
      {EAGLE, "SFX/Eagle.ogg", kSoundRequest},
      {EXPOS, "SFX/Explosion.mp3", kSoundRequest},
      {JET, "SFX/Jet.ogg", kSoundRequest},
      {RAINSOUND, "SFX/Rain.mp3", "vol,sync,pause"},
      {MUSICS[0], "Musics/Vorlunde-Against_Evil.mp3", kSoundRequest},
      {MUSICS[1], "Musics/Vorlunde-End_Of_Game.mp3", kSoundRequest},
      {MUSICS[2], "Musics/Vorlunde-Who's_Next.mp3", kSoundRequest},
  }};
  // An open sound is never opened again, so applying settings never reloads anything.
  for (const SoundFile& sound : sounds) {
    if (sound.handle == 0) sound.handle = openSound(sound.file, sound.request);
  }
}

}  // namespace

void LOADCOMPONENTS() {
  applyScreenMode();
  openSounds();
  SETMUSICVOL(static_cast<float>(W.MUSICVOLUME));
  if (W.MUSIC != -1) {
    for (const std::int32_t track : MUSICS) stopSound(track);
  }
}

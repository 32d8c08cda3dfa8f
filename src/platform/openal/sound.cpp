// The game's sound operations, carried out by the mixer of the backend in force.
#include "platform/sound.h"

#include <string>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/journal.h"
#include "platform/openal/sound_system.h"
#include "platform/timers.h"

namespace platform {
namespace {

// Without a mixer no sound was ever opened: 0 is ignored as always, any other handle names nothing.
SoundSystem* mixer(int sound, std::source_location where) {
  checkPoint();
  SoundSystem* s = backend().sound;
  if (!s && sound != 0) raiseError(kInvalidHandle, "sound " + std::to_string(sound), where);
  return s;
}

}  // namespace

int openSound(std::string_view path, std::string_view capabilities) {
  checkPoint();
  SoundSystem* s = backend().sound;
  return s ? s->open(path, capabilities) : 0;
}
void playSound(int sound, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->play(sound, where);
}
void stopSound(int sound, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->stop(sound, where);
}
void pauseSound(int sound, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->pause(sound, where);
}
bool soundPlaying(int sound, std::source_location where) {
  auto* s = mixer(sound, where);
  // The device's mixer answers on its own time: the journal keeps the answer the game branched on.
  return journal::hooks::soundPlaying(s && s->playing(sound, where));
}
void setSoundVolume(int sound, float volume, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->setVolume(sound, volume, where);
}
void setSoundBalance(int sound, int channel, float x, float y, float z, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->setBalance(sound, channel, x, y, z, where);
}
int copySound(int sound, std::source_location where) {
  auto* s = mixer(sound, where);
  return s ? s->copy(sound, where) : 0;
}
void playSoundCopy(int sound, float volume, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->playCopy(sound, volume, where);
}
void closeSound(int sound, std::source_location where) {
  if (auto* s = mixer(sound, where)) s->close(sound, where);
}

}  // namespace platform

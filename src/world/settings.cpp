// The settings record and its file of seven number lines.
#include "world/settings.h"

#include "platform/runtime.h"

// Loads and saves W as bare numbers without names, so a value is known only by its place and
// READCONFIG must read in the order WRITECONFIG writes. A missing file is first created from the
// defaults, then read back like any other.
SettingsRecord W{};

namespace {
constexpr const char* kSettingsFile = "Settings/settings.dat";
}

void READCONFIG() {
  // If the file cannot be created, the reads below change nothing and W keeps the defaults.
  if (!platform::fileExists(kSettingsFile)) CREATECONFIG();
  const int file = platform::freeFile();
  platform::openFile(kSettingsFile, platform::OpenMode::Input, file);
  // A number too large for its field, such as 128 for FULLSCREEN, leaves that field as it was, and
  // the next read goes on behind it.
  platform::readNumber(file, W.FULLSCREEN);
  platform::readNumber(file, W.MUSIC);
  platform::readNumber(file, W.SFX);
  platform::readNumber(file, W.MUSICVOLUME);
  platform::readNumber(file, W.SFXVOLUME);
  platform::readNumber(file, W.SOUND3D);
  platform::readNumber(file, W.FRAMERATE);
  platform::closeFile(file);
}

void WRITECONFIG() {
  const int file = platform::freeFile();
  // A settings file cut short by a crash or a full disk would lose every setting: replace it whole.
  platform::openFile(kSettingsFile, platform::OpenMode::Output, file, platform::Replace::Atomic);
  platform::writeNumberLine(file, W.FULLSCREEN);
  platform::writeNumberLine(file, W.MUSIC);
  platform::writeNumberLine(file, W.SFX);
  platform::writeNumberLine(file, W.MUSICVOLUME);
  platform::writeNumberLine(file, W.SFXVOLUME);
  platform::writeNumberLine(file, W.SOUND3D);
  platform::writeNumberLine(file, W.FRAMERATE);
  platform::closeFile(file);
}

SettingsRecord defaultSettings() {
  SettingsRecord defaults{};
  defaults.FULLSCREEN = 0;
  defaults.MUSIC = -1;
  defaults.SFX = -1;
  defaults.MUSICVOLUME = 1;
  defaults.SFXVOLUME = 1;
  defaults.SOUND3D = -1;
  defaults.FRAMERATE = 90;
  return defaults;
}

void CREATECONFIG() {
  W = defaultSettings();
  WRITECONFIG();
}

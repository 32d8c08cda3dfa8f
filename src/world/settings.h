// The player's settings: the record every screen reads, and the settings file that keeps it.
#pragma once

#include <cstdint>

// Field order is the order of the lines in "Settings/settings.dat".
struct SettingsRecord {
  std::int8_t FULLSCREEN;  // 0 windowed, 1 full screen stretched, 2 full screen with square pixels
  std::int8_t MUSIC;       // flag: music on (-1 on, 0 off)
  std::int8_t SFX;         // flag: sound effects on
  double MUSICVOLUME;      // 0.1 to 1.0 in steps of 0.1
  double SFXVOLUME;        // 0.1 to 1.0 in steps of 0.1
  std::int8_t SOUND3D;     // flag: enemies heard left or right of the player
  std::int16_t FRAMERATE;  // frames per second of every paced loop and the stage frame handler
};

// Whole run: all zero until READCONFIG at start-up; saved in the settings file only by WRITECONFIG.
extern SettingsRecord W;

// The settings a new settings file holds: 90 frames per second, full screen off, everything else on at full volume.
SettingsRecord defaultSettings();

// ---- The settings file -------------------------------------------------------------------------------
void READCONFIG();    // fills W from the file, creating the file with the defaults when it is missing
void WRITECONFIG();   // writes W, seven number lines, replacing the file only once it is complete
void CREATECONFIG();  // the defaults (90 frames per second, everything on, full volume), written

// The shell's program-wide state: the pointer and fonts, the menu choice, the timer slots and every
// resource handle loaded at start-up.
#pragma once

#include <array>
#include <cstdint>

// ---- Records -------------------------------------------------------------------------------------

// The pointer as the screens' polling loops last saw it, and the two pointer pictures.
struct MouseState {
  std::int16_t X = 0;           // pointer in screen pixels, rounded half to even from the runtime's position
  std::int16_t Y = 0;
  std::int8_t LEFTCLICK = 0;    // main menu: -1 while held; other screens: -1 once a press was released
  std::int8_t RIGHTCLICK = 0;   // -1 when a right click was completed in the current poll
  std::int8_t MIDDLECLICK = 0;  // -1 when a middle click was completed (stage loop only)
  std::int32_t CURSOR = 0;      // normal pointer picture, hardware image
  std::int32_t AIMCURSOR = 0;   // pointer picture over an enemy, hardware image
  std::int8_t ONTARGET = 0;     // -1 when the pointer is over an enemy this frame; the pointer's drawer clears it
};

// The four game fonts (font handles of the runtime).
struct FontSet {
  std::int32_t SMALL = 0;   // "Font/arial.ttf" 12, without anti-aliasing: head-up display, result lines
  std::int32_t MEDIUM = 0;  // "Font/ARDESTINE.ttf" 24: option items, stage titles
  std::int32_t LARGE = 0;   // "Font/ARDESTINE.ttf" 40: main-menu items, announcements, "Game Over"
  std::int32_t HUGE = 0;    // "Font/ARDESTINE.ttf" 68: the last-ten-seconds countdown
};

// ---- Whole run: zero at program start, set by start-up and kept until the program ends -------------

inline MouseState MOUSE{};
inline FontSet FONTS{};

// The main-menu entry picked: 0 none, 1 "Play", 2 "Options", 3 "Help", 4 "Credits", 5 "Exit".
inline float MENUCHOICE = 0;

// The command line's "-loadlevel": play the saved stage once, end after its result screen.
inline std::int8_t LOADLEVELMODE = 0;

// Timer slots taken at start-up, in this order (slot numbers held in floats, as the handlers keep them).
inline float FPSEVENT = 0;            // FPS, once a second while the splash runs
inline float FPSEVT = 0;              // FPSSHOW, every 0.01 s while the splash runs
inline float GLOBALEVENT = 0;         // GAMEMENU2, every 0.01 s while the main menu runs
inline float TIMEREVENT = 0;          // UPDATETIME, the stage clock
inline float GAMERENDERINGEVENT = 0;  // UPDATESTATUS, one stage frame
inline float NEVENT = 0;              // NOTIFY, every 0.013 s from late start-up on

// Sounds (0 until opened; a failed open stays 0 and is retried by the next LOADCOMPONENTS).
inline std::int32_t GUN1 = 0;       // "SFX/Gun1.ogg", the shot gun
inline std::int32_t GUN2 = 0;       // "SFX/Gun2.ogg", the AK-47
inline std::int32_t BIRD = 0;       // "SFX/bird.ogg"
inline std::int32_t CROW = 0;       // "SFX/Crow.ogg"
inline std::int32_t EAGLE = 0;      // "SFX/Eagle.ogg"
inline std::int32_t EXPOS = 0;      // "SFX/Explosion.mp3"
inline std::int32_t JET = 0;        // "SFX/Jet.ogg"
inline std::int32_t RAINSOUND = 0;  // "SFX/Rain.mp3"
inline std::array<std::int32_t, 3> MUSICS{};  // the three music tracks

// Pictures (image handles; -1 after a failed load).
inline std::array<std::int32_t, 6> SCORESIMAGE{};  // hardware: 10, 20, 35, 50, 75, 100 points
inline std::int32_t RAINX8 = 0;                    // hardware: a far rain drop
inline std::int32_t RAINX16 = 0;                   // hardware: a near rain drop
inline std::int32_t STORMIMG = 0;                  // hardware: the storm clouds
inline std::array<std::int32_t, 100> LIFEBARS{};   // hardware: life bar for 1 % to 100 % left
inline std::array<std::int32_t, 2> GUNIMG{};       // software: the shot gun and the AK-47 pictures
inline std::int32_t SCOREBOARD = 0;                // software: the head-up display's board

// Sprite sheets (sheet handles of the sprite library), each with black transparent.
inline std::int16_t BLOOD_SHEET = 0;
inline std::int16_t JET1_SHEET = 0;
inline std::int16_t JET2_SHEET = 0;
inline std::int16_t JET3_SHEET = 0;
inline std::int16_t EAGLE_SHEET = 0;
inline std::int16_t CROW_SHEET = 0;
inline std::int16_t BIRD_SHEET = 0;
inline std::int16_t EXPLOSION_SHEET = 0;

// ---- A fresh run ---------------------------------------------------------------------------------

// Puts every program-wide record and table of the game (shell, menus, stage play, settings and the
// sprite library's tables) back to the program-start state, so one process can run the game again.
void resetGameState();

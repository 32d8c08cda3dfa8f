// The menus' program-wide state: the pre-rendered menu item pictures, the menu's own pictures and sprite,
// the loading indicator, the notification card and the frame-rate overlay.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One pre-rendered menu text: the main menu's entries (0-4), the options screen's (5-15) and the pause
// menu's (16-19).
struct MenuItem {
  std::int16_t Y = 0;           // screen row of the picture's top edge
  std::int32_t IMAGE = 0;       // the picture as a hardware image, placed over the screen
  std::int32_t SOFTIMAGE = 0;   // the same picture as a software image, for composing into other pictures
};

// ---- Whole run: zero at program start, set during start-up ----------------------------------------

inline std::array<MenuItem, 20> GAMEMENUS{};
inline std::int32_t MENUBG = 0;      // software image: the menu background "Images\farm1.jpg"
inline std::int16_t MENUBLOOD = 0;   // sprite: the blood mark beside the hovered entry
inline std::int32_t TMP = 0;         // scratch picture while the item pictures are rendered

// The loading indicator: 8 frames of 48 x 48 side by side, animated every 0.1 s while loading.
inline std::int32_t LOADER = 0;      // hardware image "Images\loader.gif"
inline float LOADEREVT = 0;          // its timer slot, a new one on every LOADERSTART
inline std::int16_t LOADERX = 0;     // screen position, set once at start-up
inline std::int16_t LOADERY = 0;
inline std::int16_t LOADERCF = 0;    // current frame 1-8, 0 before the first; kept between runs

// The notification card.
inline std::string NTEXT;            // the message
inline std::int8_t NSHOW = 0;        // -1 while a notification is pending or showing
inline std::int16_t NFPSCOUNT = 0;   // handler ticks since the notification started; 0 when none runs
inline std::int32_t NIMAGE = 0;      // the card picture (hardware image) while a notification runs
inline float IMGY = 0;               // the card's top row on screen, kept from one tick to the next

// The frame-rate overlay shown while the splash runs.
inline std::int16_t FPSCURRENT = 0;  // frames shown since the last once-a-second tick
inline std::int16_t FPSRATE = 0;     // frames counted in the last full second

// ---- While the options or help screen is open: created on entry, freed when it closes ----------------

inline std::int32_t ON_SWITCH = 0;   // hardware images "Images/on.png" and "Images/off.png"
inline std::int32_t OFF_SWITCH = 0;
inline std::int32_t BD = 0;          // software copy of the screen taken on entry
inline std::int32_t CJ = 0;          // BD blurred, the fading backdrop
inline std::int32_t GFX = 0;         // options: the 500 x 340 panel of items
inline std::int32_t AC = 0;          // options: the darkened backdrop of every frame
inline std::int32_t K = 0;           // help: the help picture "Images\help.png"

// Back to the program-start state (part of resetGameState).
void resetMenuState();

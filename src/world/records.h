// The game's record types: the pointer, the fonts, a menu item picture, the stage, an enemy, the weapon,
// the floating scores, the effect slots and the weather's pieces. Which of them live how long is the
// business of world/game_state.h, which holds them.
#pragma once

#include <cstdint>

#include "platform/files.h"

// ---- Shell -------------------------------------------------------------------------------------------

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

// ---- Menus -------------------------------------------------------------------------------------------

// One pre-rendered menu text: the main menu's entries (0-4), the options screen's (5-15) and the pause
// menu's (16-19).
struct MenuItem {
  std::int16_t Y = 0;           // screen row of the picture's top edge
  std::int32_t IMAGE = 0;       // the picture as a hardware image, placed over the screen
  std::int32_t SOFTIMAGE = 0;   // the same picture as a software image, for composing into other pictures
};

// ---- Stage play --------------------------------------------------------------------------------------

// The stage now loaded or playing.
struct StageRecord {
  std::int16_t ENEMYCOUNT = 0;             // enemies in the stage: entries of the enemy list, top index of ENEMIE
  std::int16_t SCENES = 0;                 // scenes, played one after another
  std::int16_t SCENE = 0;                  // scene now playing, from 1
  std::int8_t COMPLETED = 0;               // -1 once the last scene has been cleared
  std::int32_t SCENETIME = 0;              // frames since the current scene began
  std::int8_t TIMEUP = 0;                  // -1 once the stage clock has reached zero
  platform::FixedText<64> BACKGROUND;      // background picture's file name, relative to Images
  std::int32_t BGIMAGE = 0;                // the loaded background picture
  std::int16_t WEATHER = 0;                // weather code: fog, storm clouds, rain, lightning
  std::int8_t QUIT = 0;                    // -1 when the player left the stage from the pause menu
  std::int16_t TIMELIMIT = 0;              // time limit in seconds as the description file gives it
};

// One enemy of the stage (ENEMIE entry 0 is unused).
struct EnemyRecord {
  std::int16_t X = 0;                      // horizontal sprite position in screen pixels
  std::int16_t Y = 0;                      // vertical sprite position, from the enemy list, never changed
  platform::FixedText<16> KIND;            // "bird", "crow", "eagle", "jet1", "jet2" or "jet3"
  std::int16_t LIFE = 0;                   // remaining life, never below 0
  std::int16_t MAXLIFE = 0;                // life at creation
  std::int8_t DEAD = 0;                    // -1 once killed
  std::int16_t SPRITE = 0;                 // the enemy's sprite
  std::int8_t ACTIVE = 0;                  // -1 from entry until death
  std::int32_t APPEAR = 0;                 // scene frame at which the enemy enters
  std::int16_t ANIMDELAY = 0;              // frames between two animation steps
  std::int16_t ANIMCOUNT = 0;              // frames counted towards the next animation step
  double SPEED = 0;                        // pixels per frame; the sign is the direction
  std::int16_t SCORE = 0;                  // score of a kill
  std::int16_t SCENE = 0;                  // scene the enemy belongs to
  std::int32_t SOUND = 0;                  // the enemy's own copy of its kind's sound
  std::int8_t SOUNDSTATE = 0;              // 0 normal, 1 held by the pause menu, 2 silenced for good
};

// The weapon in hand, kept from stage to stage.
struct GunRecord {
  platform::FixedText<32> NAME;            // "Shot Gun" or "Ak-47", shown in the head-up display
  std::int16_t DAMAGE = 0;                 // life taken from each enemy one shot hits
  std::int16_t WEAPON = 0;                 // 1 shot gun, 2 AK-47: picture GUNIMG(WEAPON - 1) and shot sound
};

// A floating score picture rising from a kill.
struct ShotScore {
  float X = 0;                             // centre of the picture
  float Y = 0;
  std::int32_t IMAGE = 0;                  // one of SCORESIMAGE
  std::int8_t ACTIVE = 0;                  // -1 while shown
  float SCALE = 0;                         // size factor, 0 to 1
  float PHASE = 0;                         // animation angle in radians
};

// A blood splash or an explosion: one slot of an effect pool with its own sprite.
struct EffectRecord {
  std::int16_t X = 0;                      // sprite position
  std::int16_t Y = 0;
  std::int16_t SPRITE = 0;                 // the slot's own sprite, created once at start-up
  std::int8_t ACTIVE = 0;                  // -1 while the effect plays
  std::int16_t STEPS = 0;                  // animation steps taken, from 1
  std::int16_t FRAMES = 0;                 // cells of the animation
  std::int16_t TICKS = 0;                  // frames counted towards the next step
  std::int16_t DELAY = 0;                  // a step is taken when TICKS exceeds it
};

// A rain drop (its position across is fixed for the stage).
struct RainDrop {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t DEPTH = 0;                  // 0 far drop ("Images/rainx8.png"), 1 near drop ("Images/rainx16.png")
  double SPEED = 0;                        // pixels fallen per frame
  double ACCEL = 0;                        // added to SPEED every frame
};

// The drifting fog layer.
struct FogLayer {
  std::int16_t X = 0;                      // horizontal position of the fog picture
  std::int16_t SPEED = 0;                  // pixels subtracted from X per frame; flips at the ends of its range
  std::int32_t IMAGE = 0;                  // hardware image "Images/fogs_.png"
};

// Stage play's program-wide state: the stage now playing, its enemies, the weapon, the score pictures,
// the effect pools, the weather and the stage clock.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/files.h"

// ---- Records -------------------------------------------------------------------------------------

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

// ---- Whole run: zero at program start; the pools and the weapon are set up at start-up ---------------

inline GunRecord GUN{};
inline std::array<ShotScore, 6> SHOTSCORE{};
inline std::array<EffectRecord, 51> BLOODS{};      // slots 0-20 have sprites; 21-50 are never used
inline std::array<EffectRecord, 21> EXPLOSIONS{};
inline std::array<EffectRecord, 2> EXPLOSIONSZ{};  // the results screen's two explosions
inline std::array<RainDrop, 701> DROP{};
inline FogLayer FOGS{};
inline std::int16_t STORMX = 0;                    // horizontal position of the storm picture

// Lightning, carried over from stage to stage.
inline float THUNDEREVENT = 0;
inline float THUNDERCOUNT = 0;
inline float THUNDER_F_COUNT = 0;
inline float THUNDER_HA_COUNT = 0;
inline float THUNDER_HA_COUNT_LIMIT = 0;

// Progress: the stage being played, the scores and random mode (the save file keeps HIGHSCORE and the
// next stage).
inline std::int16_t LEVELSTAGE = 0;     // number of the stage being played
inline std::int16_t HIGHSCORE = 0;
inline std::int8_t RANDOMLEVELS = 0;    // -1 in random mode, after the fourteenth stage
inline std::int16_t OLDSCORE = 0;       // score last drawn by the head-up display; not reset between stages

// ---- Every stage: set when a stage is prepared -------------------------------------------------------

inline StageRecord LEVEL{};
inline std::vector<EnemyRecord> ENEMIE(1);  // entries 0 to LEVEL.ENEMYCOUNT, recreated for every stage
inline std::int16_t CURRENTSCORE = 0;       // score of the stage being played
inline std::int16_t SECONDS = 0;            // stage clock: seconds left
inline std::int16_t OLDSECONDS = 0;         // clock value last drawn by the head-up display
inline std::int16_t MINUTES = 0;            // whole minutes of SECONDS, for the display

// Back to the program-start state (part of resetGameState).
void resetPlayState();

// The game's state, one record per lifetime: the whole run, every stage, and the screen open over the main
// menu (the settings, the fourth, are `W` in world/settings.h). Each record is wiped by one assignment where
// its lifetime starts; the game reads and writes the fields through the upper-case names below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

// ---- The whole run: wiped at program start (resetGameState), filled by start-up, kept to the end -------

struct RunState {
  // The shell
  MouseState MOUSE;                         // the pointer and its two pictures
  FontSet FONTS;                            // the four game fonts
  float MENUCHOICE = 0;                     // main-menu entry picked: 0 none, 1 "Play" … 5 "Exit"
  std::int8_t LOADLEVELMODE = 0;            // -1 for "-loadlevel": the saved stage once, then the program ends

  // Timer slots taken at start-up, in this order (slot numbers held in floats, as the game keeps them)
  float FPSEVENT = 0;                       // the frame-rate count (FPS), once a second while the splash runs
  float FPSEVT = 0;                         // the frame-rate text (FPSSHOW), every 0.01 s while the splash runs
  float GLOBALEVENT = 0;                    // one main-menu frame (GAMEMENU2), every 0.01 s
  float TIMEREVENT = 0;                     // the stage clock (UPDATETIME), every second of play
  float GAMERENDERINGEVENT = 0;             // one stage frame (UPDATESTATUS), at the frame rate
  float NEVENT = 0;                         // the notification card (NOTIFY), every 0.013 s from late start-up on

  // Sounds: 0 until opened; a failed open stays 0 and is retried by the next LOADCOMPONENTS
  std::int32_t GUN1 = 0;                    // "SFX/Gun1.ogg", the shot gun
  std::int32_t GUN2 = 0;                    // "SFX/Gun2.ogg", the AK-47
  std::int32_t BIRD = 0;                    // "SFX/bird.ogg"
  std::int32_t CROW = 0;                    // "SFX/Crow.ogg"
  std::int32_t EAGLE = 0;                   // "SFX/Eagle.ogg"
  std::int32_t EXPOS = 0;                   // "SFX/Explosion.mp3", every explosion
  std::int32_t JET = 0;                     // "SFX/Jet.ogg"
  std::int32_t RAINSOUND = 0;               // "SFX/Rain.mp3"
  std::array<std::int32_t, 3> MUSICS{};     // the three music tracks

  // Stage play's pictures: image handles, -1 after a failed load
  std::array<std::int32_t, 6> SCORESIMAGE{};  // hardware: 10, 20, 35, 50, 75, 100 points
  std::int32_t RAINX8 = 0;                  // hardware: a far rain drop
  std::int32_t RAINX16 = 0;                 // hardware: a near rain drop
  std::int32_t STORMIMG = 0;                // hardware: the storm clouds
  std::array<std::int32_t, 100> LIFEBARS{};  // hardware: life bar for 1 % to 100 % left
  std::array<std::int32_t, 2> GUNIMG{};     // software: the shot gun and the AK-47 pictures
  std::int32_t SCOREBOARD = 0;              // software: the head-up display's board

  // Sprite sheets (sheet handles of the sprite library), each with black transparent
  std::int16_t BLOOD_SHEET = 0;             // blood splashes
  std::int16_t JET1_SHEET = 0;              // the three jets
  std::int16_t JET2_SHEET = 0;
  std::int16_t JET3_SHEET = 0;
  std::int16_t EAGLE_SHEET = 0;             // the birds
  std::int16_t CROW_SHEET = 0;
  std::int16_t BIRD_SHEET = 0;
  std::int16_t EXPLOSION_SHEET = 0;         // the jets' explosions

  // The menus' pictures, rendered during start-up
  std::array<MenuItem, 20> GAMEMENUS{};     // main menu 0-4, options 5-15, pause menu 16-19
  std::int32_t MENUBG = 0;                  // software image: the menu background "Images\farm1.jpg"
  std::int16_t MENUBLOOD = 0;               // sprite: the blood mark beside the hovered entry
  std::int32_t TMP = 0;                     // scratch picture while the item pictures are rendered

  // The loading indicator: 8 frames of 48 x 48 side by side, animated every 0.1 s while loading
  std::int32_t LOADER = 0;                  // hardware image "Images\loader.gif"
  float LOADEREVT = 0;                      // its timer slot, a new one on every LOADERSTART
  std::int16_t LOADERX = 0;                 // screen position, set once at start-up
  std::int16_t LOADERY = 0;
  std::int16_t LOADERCF = 0;                // current frame 1-8, 0 before the first; kept between runs

  // The notification card
  std::string NTEXT;                        // the message
  std::int8_t NSHOW = 0;                    // -1 while a notification is pending or showing
  std::int16_t NFPSCOUNT = 0;               // handler ticks since the notification started; 0 when none runs
  std::int32_t NIMAGE = 0;                  // the card picture (hardware image) while a notification runs
  float IMGY = 0;                           // the card's top row on screen, kept from one tick to the next

  // The frame-rate overlay shown while the splash runs
  std::int16_t FPSCURRENT = 0;              // frames shown since the last once-a-second tick
  std::int16_t FPSRATE = 0;                 // frames counted in the last full second

  // Stage play's pools and weapon, set up at start-up and carried from stage to stage
  GunRecord GUN;                            // the weapon in hand
  std::array<ShotScore, 6> SHOTSCORE{};     // the floating score pictures
  std::array<EffectRecord, 51> BLOODS{};    // blood splashes: slots 0-20 have sprites; 21-50 are never used
  std::array<EffectRecord, 21> EXPLOSIONS{};  // the jets' explosions
  std::array<EffectRecord, 2> EXPLOSIONSZ{};  // the results screen's two explosions
  std::array<RainDrop, 701> DROP{};         // the rain, placed anew as each stage is prepared
  FogLayer FOGS;                            // the drifting fog
  std::int16_t STORMX = 0;                  // horizontal position of the storm picture

  // Lightning, carried over from stage to stage
  float THUNDEREVENT = 0;                   // frame count at which the next burst flashes; 0 before a group is drawn
  float THUNDERCOUNT = 0;                   // frames counted since the group began
  float THUNDER_F_COUNT = 0;                // bright frames of the running burst (four make one)
  float THUNDER_HA_COUNT = 0;               // bursts of the group already flashed
  float THUNDER_HA_COUNT_LIMIT = 0;         // bursts the group makes beyond the first; 0 before it is drawn

  // Progress: the save file keeps HIGHSCORE and the next stage
  std::int16_t LEVELSTAGE = 0;              // number of the stage being played
  std::int16_t HIGHSCORE = 0;               // best stage score, as the save file holds it
  std::int8_t RANDOMLEVELS = 0;             // -1 in random mode, after the fourteenth stage
  std::int16_t OLDSCORE = 0;                // score last drawn by the head-up display, kept from stage to stage
};

inline RunState RUN{};

// ---- Every stage: wiped as the stage is prepared, before its files are read -----------------------------

struct StageState {
  StageRecord LEVEL;                        // the stage's description and progress
  std::vector<EnemyRecord> ENEMIE = std::vector<EnemyRecord>(1);  // entries 1 to LEVEL.ENEMYCOUNT; 0 unused
  std::int16_t CURRENTSCORE = 0;            // score of the stage, reported after it too
  std::int16_t SECONDS = 0;                 // stage clock: seconds left, reported after the stage too
  std::int16_t OLDSECONDS = 0;              // clock value last drawn by the head-up display
  std::int16_t MINUTES = 0;                 // whole minutes of SECONDS, for the display
};

inline StageState STAGE{};

// ---- The options or help screen, while it is open over the main menu: wiped as it opens ----------------

struct OverlayScreenState {
  std::int32_t ON_SWITCH = 0;               // options: hardware images "Images/on.png" and "Images/off.png"
  std::int32_t OFF_SWITCH = 0;
  std::int32_t BD = 0;                      // software copy of the screen taken on entry
  std::int32_t CJ = 0;                      // BD blurred, the fading backdrop
  std::int32_t GFX = 0;                     // options: the 500 x 340 panel of items
  std::int32_t AC = 0;                      // options: the darkened backdrop of every frame
  std::int32_t K = 0;                       // help: the help picture "Images\help.png"
};

inline OverlayScreenState OVERLAY{};

// ---- The records' fields under the names the game reads them by ---------------------------------------

inline MouseState& MOUSE = RUN.MOUSE;
inline FontSet& FONTS = RUN.FONTS;
inline float& MENUCHOICE = RUN.MENUCHOICE;
inline std::int8_t& LOADLEVELMODE = RUN.LOADLEVELMODE;
inline float& FPSEVENT = RUN.FPSEVENT;
inline float& FPSEVT = RUN.FPSEVT;
inline float& GLOBALEVENT = RUN.GLOBALEVENT;
inline float& TIMEREVENT = RUN.TIMEREVENT;
inline float& GAMERENDERINGEVENT = RUN.GAMERENDERINGEVENT;
inline float& NEVENT = RUN.NEVENT;
inline std::int32_t& GUN1 = RUN.GUN1;
inline std::int32_t& GUN2 = RUN.GUN2;
inline std::int32_t& BIRD = RUN.BIRD;
inline std::int32_t& CROW = RUN.CROW;
inline std::int32_t& EAGLE = RUN.EAGLE;
inline std::int32_t& EXPOS = RUN.EXPOS;
inline std::int32_t& JET = RUN.JET;
inline std::int32_t& RAINSOUND = RUN.RAINSOUND;
inline std::array<std::int32_t, 3>& MUSICS = RUN.MUSICS;
inline std::array<std::int32_t, 6>& SCORESIMAGE = RUN.SCORESIMAGE;
inline std::int32_t& RAINX8 = RUN.RAINX8;
inline std::int32_t& RAINX16 = RUN.RAINX16;
inline std::int32_t& STORMIMG = RUN.STORMIMG;
inline std::array<std::int32_t, 100>& LIFEBARS = RUN.LIFEBARS;
inline std::array<std::int32_t, 2>& GUNIMG = RUN.GUNIMG;
inline std::int32_t& SCOREBOARD = RUN.SCOREBOARD;
inline std::int16_t& BLOOD_SHEET = RUN.BLOOD_SHEET;
inline std::int16_t& JET1_SHEET = RUN.JET1_SHEET;
inline std::int16_t& JET2_SHEET = RUN.JET2_SHEET;
inline std::int16_t& JET3_SHEET = RUN.JET3_SHEET;
inline std::int16_t& EAGLE_SHEET = RUN.EAGLE_SHEET;
inline std::int16_t& CROW_SHEET = RUN.CROW_SHEET;
inline std::int16_t& BIRD_SHEET = RUN.BIRD_SHEET;
inline std::int16_t& EXPLOSION_SHEET = RUN.EXPLOSION_SHEET;
inline std::array<MenuItem, 20>& GAMEMENUS = RUN.GAMEMENUS;
inline std::int32_t& MENUBG = RUN.MENUBG;
inline std::int16_t& MENUBLOOD = RUN.MENUBLOOD;
inline std::int32_t& TMP = RUN.TMP;
inline std::int32_t& LOADER = RUN.LOADER;
inline float& LOADEREVT = RUN.LOADEREVT;
inline std::int16_t& LOADERX = RUN.LOADERX;
inline std::int16_t& LOADERY = RUN.LOADERY;
inline std::int16_t& LOADERCF = RUN.LOADERCF;
inline std::string& NTEXT = RUN.NTEXT;
inline std::int8_t& NSHOW = RUN.NSHOW;
inline std::int16_t& NFPSCOUNT = RUN.NFPSCOUNT;
inline std::int32_t& NIMAGE = RUN.NIMAGE;
inline float& IMGY = RUN.IMGY;
inline std::int16_t& FPSCURRENT = RUN.FPSCURRENT;
inline std::int16_t& FPSRATE = RUN.FPSRATE;
inline GunRecord& GUN = RUN.GUN;
inline std::array<ShotScore, 6>& SHOTSCORE = RUN.SHOTSCORE;
inline std::array<EffectRecord, 51>& BLOODS = RUN.BLOODS;
inline std::array<EffectRecord, 21>& EXPLOSIONS = RUN.EXPLOSIONS;
inline std::array<EffectRecord, 2>& EXPLOSIONSZ = RUN.EXPLOSIONSZ;
inline std::array<RainDrop, 701>& DROP = RUN.DROP;
inline FogLayer& FOGS = RUN.FOGS;
inline std::int16_t& STORMX = RUN.STORMX;
inline float& THUNDEREVENT = RUN.THUNDEREVENT;
inline float& THUNDERCOUNT = RUN.THUNDERCOUNT;
inline float& THUNDER_F_COUNT = RUN.THUNDER_F_COUNT;
inline float& THUNDER_HA_COUNT = RUN.THUNDER_HA_COUNT;
inline float& THUNDER_HA_COUNT_LIMIT = RUN.THUNDER_HA_COUNT_LIMIT;
inline std::int16_t& LEVELSTAGE = RUN.LEVELSTAGE;
inline std::int16_t& HIGHSCORE = RUN.HIGHSCORE;
inline std::int8_t& RANDOMLEVELS = RUN.RANDOMLEVELS;
inline std::int16_t& OLDSCORE = RUN.OLDSCORE;

inline StageRecord& LEVEL = STAGE.LEVEL;
inline std::vector<EnemyRecord>& ENEMIE = STAGE.ENEMIE;
inline std::int16_t& CURRENTSCORE = STAGE.CURRENTSCORE;
inline std::int16_t& SECONDS = STAGE.SECONDS;
inline std::int16_t& OLDSECONDS = STAGE.OLDSECONDS;
inline std::int16_t& MINUTES = STAGE.MINUTES;

inline std::int32_t& ON_SWITCH = OVERLAY.ON_SWITCH;
inline std::int32_t& OFF_SWITCH = OVERLAY.OFF_SWITCH;
inline std::int32_t& BD = OVERLAY.BD;
inline std::int32_t& CJ = OVERLAY.CJ;
inline std::int32_t& GFX = OVERLAY.GFX;
inline std::int32_t& AC = OVERLAY.AC;
inline std::int32_t& K = OVERLAY.K;

// ---- A fresh run ---------------------------------------------------------------------------------------

// Puts every record of the game (the run, the stage, the open screen, the settings and the sprite library's
// tables) back to the program-start state, so one process can run the game again.
void resetGameState();

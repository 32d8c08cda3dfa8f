// Resources: every picture, font and sprite, loaded once before the menu appears (the sounds and music are
// opened by LOADCOMPONENTS).
#include "shell/resources.h"

#include <array>
#include <string_view>

#include "platform/runtime.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace {

// ---- Start-up loads ----------------------------------------------------------------------------------

constexpr std::int32_t kBlackTransparent = static_cast<std::int32_t>(rgb(0, 0, 0));

void loadPointers() {
  MOUSE.CURSOR = loadImage("Images/cursor.png", ImageKind::Hardware);
  MOUSE.AIMCURSOR = loadImage("Images/cursor2.png", ImageKind::Hardware);
}

void loadFonts() {
  FONTS.HUGE = loadFont("Font/ARDESTINE.ttf", 68);
  FONTS.LARGE = loadFont("Font/ARDESTINE.ttf", 40);
  FONTS.SMALL = loadFont("Font/arial.ttf", 12, "dontblend");
  FONTS.MEDIUM = loadFont("Font/ARDESTINE.ttf", 24);
}

void loadScorePictures() {
  constexpr std::array<std::string_view, 6> kFiles{"Images/10.png", "Images/20.png", "Images/35.png",
                                                   "Images/50.png", "Images/75.png", "Images/100.png"};
  for (std::size_t i = 0; i < kFiles.size(); ++i) SCORESIMAGE[i] = loadImage(kFiles[i], ImageKind::Hardware);
}

void loadWeatherPictures() {
  FOGS.X = 0;
  FOGS.SPEED = 1;
  FOGS.IMAGE = loadImage("Images/fogs_.png", ImageKind::Hardware);
  RAINX8 = loadImage("Images/rainx8.png", ImageKind::Hardware);
  RAINX16 = loadImage("Images/rainx16.png", ImageKind::Hardware);
  STORMIMG = loadImage("Images\\storm.png", ImageKind::Hardware);
}

// One bar per percent, so drawing an enemy's bar during play is a single placement: a white frame
// around a 98 x 4 interior, filled from the left in a colour from red (empty) to green (full).
void buildLifeBars() {
  constexpr int kBars = 100;
  std::array<ImageHandle, kBars> bars{};
  for (int i = 0; i < kBars; ++i) {
    const ImageHandle bar = createImage(100, 6);
    const float green = 255.0f * static_cast<float>(i) / 99.0f;
    const int g = roundToInt(green);
    const int r = 255 - g;
    setDestination(bar);
    fillBox(0, 0, 100, 6, rgb(0, 0, 0));
    fillBox(0, 0, i + 1, 6, rgb(r, g, 0));
    drawBox(0, 0, 99, 5, rgb(255, 255, 255));
    setDestination(screenImage());
    bars[static_cast<std::size_t>(i)] = bar;
  }
  for (int i = 0; i < kBars; ++i) {
    const auto index = static_cast<std::size_t>(i);
    LIFEBARS[index] = copyImage(bars[index], ImageKind::Hardware);
    freeImage(bars[index]);
  }
}

void setUpStartingWeapon() {
  GUN.DAMAGE = 3;
  GUN.WEAPON = 1;
  GUN.NAME = "Shot Gun";
}

void loadScreenPictures() {
  MENUBG = loadImage("Images\\farm1.jpg");
  GUNIMG[0] = loadImage("Images\\gun_shot.png");
  GUNIMG[1] = loadImage("Images\\Gun_ak-47.png");
  SCOREBOARD = loadImage("Images\\score_board.png");
}

std::int16_t newAnimatedSprite(std::int16_t sheet, std::int16_t lastCell) {
  const std::int16_t handle = sprite::SPRITENEW(sheet, 1, sprite::SAVE);
  sprite::SPRITEANIMATESET(handle, 1, lastCell);
  return handle;
}

}  // namespace

namespace shell {

void loadSpriteSheets() {
  using sprite::SPRITESHEETLOAD;
  BLOOD_SHEET = SPRITESHEETLOAD("Images\\blood.png", 64, 62, kBlackTransparent);
  JET1_SHEET = SPRITESHEETLOAD("Images\\Jet.png", 120, 122, kBlackTransparent);
  JET2_SHEET = SPRITESHEETLOAD("Images\\Jet_2.png", 120, 122, kBlackTransparent);
  JET3_SHEET = SPRITESHEETLOAD("Images\\Jet_3.png", 150, 122, kBlackTransparent);
  EAGLE_SHEET = SPRITESHEETLOAD("Images\\eagle.png", 40, 40, kBlackTransparent);
  CROW_SHEET = SPRITESHEETLOAD("Images\\crow.png", 97, 120, kBlackTransparent);
  BIRD_SHEET = SPRITESHEETLOAD("Images\\bird.png", 180, 170, kBlackTransparent);
  EXPLOSION_SHEET = SPRITESHEETLOAD("Images\\explosion.png", 100, 100, kBlackTransparent);
}

// Created in a fixed order (the results screen's explosions, then the pools interleaved, then the menu's
// blood mark), so the enemies' sprites of every stage come after them.
void createEffectSprites() {
  constexpr std::int16_t kBloodCells = 6, kExplosionCells = 81;
  for (EffectRecord& explosion : EXPLOSIONSZ) {
    explosion.SPRITE = newAnimatedSprite(EXPLOSION_SHEET, kExplosionCells);
    explosion.Y = 300;
  }
  EXPLOSIONSZ[0].X = 100;
  EXPLOSIONSZ[1].X = 700;
  for (std::size_t i = 0; i < EXPLOSIONS.size(); ++i) {
    BLOODS[i].SPRITE = newAnimatedSprite(BLOOD_SHEET, kBloodCells);
    EXPLOSIONS[i].SPRITE = newAnimatedSprite(EXPLOSION_SHEET, kExplosionCells);
    BLOODS[i].FRAMES = kBloodCells;
    BLOODS[i].DELAY = 5;
    EXPLOSIONS[i].FRAMES = kExplosionCells;
    EXPLOSIONS[i].DELAY = 4;
  }
  MENUBLOOD = newAnimatedSprite(BLOOD_SHEET, kBloodCells);
}

void loadResources() {
  loadPointers();
  loadFonts();
  loadScorePictures();
  loadWeatherPictures();
  buildLifeBars();
  setUpStartingWeapon();
  loadScreenPictures();
  loadSpriteSheets();
  createEffectSprites();
}

}  // namespace shell

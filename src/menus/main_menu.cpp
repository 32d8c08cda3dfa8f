// The main menu: its handler draws every frame, its loop only polls the pointer and waits for a choice.
#include "menus/main_menu.h"

#include <array>
#include <string_view>

#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "sprite/sprite.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/settings.h"

using namespace platform;

namespace {

enum class ItemFont { Large, Medium };
constexpr int kCentred = -1;  // the text is centred in its picture

// While GAMEMENU runs: its handler has presented a menu frame. Until then the player has seen no menu, so
// nothing pressed can be a choice.
bool menuShown = false;

struct ItemLayout {
  std::string_view text;  // trailing blanks are part of the text
  int width, height;
  ItemFont font;
  int textX;
};

// Rows 0-4 the main menu, 5-15 the options screen, 16-19 the pause menu.
constexpr std::array<ItemLayout, 20> kItems{{
    {"Play", 400, 60, ItemFont::Large, kCentred},
    {"Options", 400, 60, ItemFont::Large, kCentred},
    {"Help", 400, 60, ItemFont::Large, kCentred},
    {"Credits", 400, 60, ItemFont::Large, kCentred},
    {"Exit", 400, 60, ItemFont::Large, kCentred},
    {"Fullscreen", 400, 30, ItemFont::Medium, 20},
    {"Fullscreen Method ", 400, 30, ItemFont::Medium, 20},
    {"Music ", 400, 30, ItemFont::Medium, 20},
    {"SFX ", 400, 30, ItemFont::Medium, 20},
    {"Music Volume ", 400, 30, ItemFont::Medium, 20},
    {"SFX Volume", 400, 30, ItemFont::Medium, 20},
    {"3D Sound Effect", 400, 30, ItemFont::Medium, 20},
    {"Frame Rate ", 400, 30, ItemFont::Medium, 20},
    {"Default Settings", 500, 30, ItemFont::Medium, kCentred},
    {"Apply Settings", 500, 200, ItemFont::Medium, kCentred},
    {"Go Back To Main Menu", 500, 200, ItemFont::Medium, kCentred},
    {"Fullscreen", 500, 200, ItemFont::Medium, 20},
    {"Music Volume", 500, 200, ItemFont::Medium, 20},
    {"SFX Volume", 500, 200, ItemFont::Medium, 20},
    {"Exit to Main Menu", 500, 200, ItemFont::Medium, kCentred},
}};

constexpr int kMainItems = 5;
constexpr int kFirstOptionsItem = 5;
constexpr int kFirstPauseItem = 16;
constexpr int kMainTop = 150, kMainStep = 60;
constexpr int kOptionsTop = 113, kPauseTop = 232, kOtherStep = 34;

// The menu's panel and hover bands: the middle 400 columns of the screen.
constexpr int kLeft = 200, kRight = 600;
constexpr int kPanelTop = 130, kPanelBottom = 450;
constexpr int kBandAbove = 20;      // a band starts this far above its item's row
constexpr int kBloodX = 150;
constexpr int kPointerHotSpot = 16;
constexpr double kFrameInterval = 0.01;  // seconds between menu frames

std::int16_t itemRow(int index) {
  if (index == 0) return kMainTop;
  if (index == kFirstOptionsItem) return kOptionsTop;
  if (index == kFirstPauseItem) return kPauseTop;
  const int step = index < kMainItems ? kMainStep : kOtherStep;
  return static_cast<std::int16_t>(GAMEMENUS[static_cast<std::size_t>(index - 1)].Y + step);
}

}  // namespace

void renderMenuItems() {
  for (int i = 0; i < static_cast<int>(kItems.size()); ++i) {
    const ItemLayout& item = kItems[static_cast<std::size_t>(i)];
    MenuItem& menuItem = GAMEMENUS[static_cast<std::size_t>(i)];
    TMP = createImage(item.width, item.height);
    setDestination(TMP);
    selectFont(TMP, item.font == ItemFont::Large ? FONTS.LARGE : FONTS.MEDIUM);
    setBackground(TMP, rgba(0, 0, 0, 0));
    const float x = item.textX == kCentred ? CENTERPRINTX(item.text) : static_cast<float>(item.textX);
    drawText(roundToInt(x), 0, item.text);
    setDestination(screenImage());
    menuItem.IMAGE = copyImage(TMP, ImageKind::Hardware);
    menuItem.SOFTIMAGE = copyImage(TMP, ImageKind::Software);
    freeImage(TMP);
    menuItem.Y = itemRow(i);
  }
}

void GAMEMENU() {
  drawImageFull(MENUBG);
  if (W.MUSIC != 0) {
    // Rounding a value from [0, 2) favours the middle track: 0 and 2 about a quarter each, 1 about half.
    const int track = roundToInt(P5RANDOM(0.0f, 2.0f));
    const bool anyPlaying = soundPlaying(MUSICS[0]) || soundPlaying(MUSICS[1]) || soundPlaying(MUSICS[2]);
    // A track still playing from an earlier visit goes on; none is ever looped.
    if (!anyPlaying) playSound(MUSICS[static_cast<std::size_t>(track)]);
  }
  setupTimer(static_cast<int>(GLOBALEVENT), kFrameInterval, GAMEMENU2);
  timerOn(static_cast<int>(GLOBALEVENT));
  menuShown = false;
  for (;;) {
    // Presses made before the menu's first frame (clicks on the splash or the loading screen, the click
    // that chose "Play" when the stage could not start) are dropped, and a button still held from them
    // counts from its next press; from the first frame on every press counts, however quick.
    if (menuShown) {
      drainMouseEvents();
    } else {
      forgetClicks();
    }
    // The menu reads no keys: one typed here is used up, not kept for the screen chosen next.
    forgetKeys();
    MOUSE.X = static_cast<std::int16_t>(roundToInt(mouseX()));
    MOUSE.Y = static_cast<std::int16_t>(roundToInt(mouseY()));
    // Here the button's held state counts, not a completed click: holding it while moving onto an
    // entry chooses that entry.
    MOUSE.LEFTCLICK = mouseButton(1) ? -1 : 0;
    limitFrames(W.FRAMERATE);
    if (MENUCHOICE > 0) break;
  }
  timerOff(static_cast<int>(GLOBALEVENT));
}

void GAMEMENU2() {
  if (windowMinimised()) return;
  const ImageHandle screen = screenImage();
  drawImageFull(MENUBG);
  fillBox(kLeft, kPanelTop, imageWidth(screen) - kLeft, kPanelBottom, rgba(0, 0, 0, 150));
  for (int i = 0; i < kMainItems; ++i) {
    const MenuItem& item = GAMEMENUS[static_cast<std::size_t>(i)];
    setForeground(screen, rgb(255, 255, 255));
    setBackground(screen, rgba(0, 0, 0, 0));
    const int y = item.Y;
    const int height = fontHeight(FONTS.LARGE);
    // Strict on every side: the row y - 20 belongs to no entry (it is the row y + 40 of the one above).
    const bool hovered = MOUSE.X > kLeft && MOUSE.X < kRight && MOUSE.Y > y - kBandAbove && MOUSE.Y < y + height;
    if (hovered) {
      fillBox(kLeft, y - kBandAbove, kRight, y + height, rgba(255, 100, 0, 100));
      // The blood mark steps only while an entry is hovered and keeps its cell in between.
      sprite::SPRITEPUT(kBloodX, static_cast<float>(y + kBandAbove), MENUBLOOD);
      sprite::SPRITENEXT(MENUBLOOD);
      drawImage(item.IMAGE, kLeft, y);
      if (MOUSE.LEFTCLICK != 0) {
        timerOff(static_cast<int>(GLOBALEVENT));
        MENUCHOICE = static_cast<float>(i + 1);
      }
    } else {
      drawImage(item.IMAGE, kLeft, y);
    }
  }
  drawImage(MOUSE.ONTARGET != 0 ? MOUSE.AIMCURSOR : MOUSE.CURSOR, MOUSE.X - kPointerHotSpot, MOUSE.Y - kPointerHotSpot);
  present();
  menuShown = true;
}

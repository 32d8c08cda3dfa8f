// The options screen: the panel of settings rolls down over the blurred menu, changes W on each click, and
// rolls up again when the player goes back.
#include "menus/options_menu.h"

#include <string>

#include "menus/apply_settings.h"
#include "menus/notify.h"
#include "menus/overlay_screens.h"
#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/settings.h"

using namespace platform;

namespace {

constexpr int kPanelX = 150;       // the panel's left edge, so a 500-pixel picture is centred
constexpr int kPanelY = 103;       // its top row: ten rows above the first item's band
constexpr int kPanelWidth = 500;
constexpr int kPanelHeight = 340;  // the rolled-down picture holds items 5 … 14
constexpr int kFirstItem = 5;
constexpr int kApplyItem = 14;
constexpr int kBackItem = 15;
constexpr int kValueRight = 630;   // value texts end here
constexpr int kSwitchX = 580;

// One frame of the roll-down or roll-up at strength a (0 … 255): the sharp menu blending into the blurred
// one under a growing black veil, and the first rows of the panel picture unrolled from its top.
void drawRollFrame(int a) {
  setImageAlpha(CJ, a);
  drawImageFull(BD);
  drawImageFull(CJ);
  fillBox(0, 0, kScreenWidth, kScreenHeight, rgba(0, 0, 0, roundToInt(a / 3.0)));
  const int lastRow = roundToInt(P5MAP(float(a), 0, 255, 0, kPanelHeight));
  drawRegion(GFX, 0, 0, kPanelWidth - 1, lastRow, kPanelX, kPanelY);
  present();
}

// The panel as it unrolls: a dark translucent card with the texts of items 5 … 14.
void buildPanel() {
  GFX = createImage(kPanelWidth, kPanelHeight);
  setDestination(GFX);
  clearImage(GFX, rgba(0, 0, 0, 0));
  fillBox(0, 0, kPanelWidth, kPanelHeight, rgba(0, 0, 0, 150));
  for (int i = kFirstItem; i <= kApplyItem; ++i) {
    const MenuItem& item = GAMEMENUS[std::size_t(i)];
    if (isImage(item.SOFTIMAGE)) drawImage(item.SOFTIMAGE, 0, item.Y - kPanelY);
  }
  setDestination(screenImage());
}

bool hovered(int y) { return MOUSE.X > kPanelX && MOUSE.X < kPanelX + kPanelWidth && MOUSE.Y > y - 10 && MOUSE.Y < y + 24; }

void drawSwitch(bool on, int y) {
  const std::int32_t picture = on ? ON_SWITCH : OFF_SWITCH;
  if (picture != kNoImage) drawImage(picture, kSwitchX, y - 3);
}

// A value text with its right end at x = 630; `measured` is the part whose width places it.
void drawValue(std::string_view text, int y, std::string_view measured) {
  drawText(roundToInt(kValueRight - TXTWIDTH(measured)), y, text);
}
void drawValue(std::string_view text, int y) { drawValue(text, y, text); }

void drawItemValue(int item, int y) {
  switch (item) {
    case 5: drawSwitch(W.FULLSCREEN > 0, y); break;
    case 6: drawValue(W.FULLSCREEN == 1 ? "Stretch" : W.FULLSCREEN == 2 ? "Square Pixels" : "Disable", y); break;
    case 7: drawSwitch(W.MUSIC != 0, y); break;
    case 8: drawSwitch(W.SFX != 0, y); break;
    case 9: menus::drawVolume(W.MUSICVOLUME, y); break;
    case 10: menus::drawVolume(W.SFXVOLUME, y); break;
    case 11: drawSwitch(W.SOUND3D != 0, y); break;
    case 12: drawValue(numberText(W.FRAMERATE), y); break;
    default: break;
  }
}

// A volume step of 0.1 on the 64-bit value; past full (as a 32-bit float) it wraps to the quietest.
void stepVolume(double& volume) {
  volume += 0.1;
  if (float(volume) > 1.0f) volume = 0.1;
}

std::int8_t toggled(std::int8_t flag) { return flag != 0 ? 0 : -1; }

}  // namespace

namespace menus {

void applyOptionClick(int item) {
  switch (item) {
    case 5: W.FULLSCREEN = W.FULLSCREEN > 0 ? 0 : 1; break;
    case 6: W.FULLSCREEN = W.FULLSCREEN + 1 > 2 ? 1 : std::int8_t(W.FULLSCREEN + 1); break;
    case 7: W.MUSIC = toggled(W.MUSIC); break;
    case 8: W.SFX = toggled(W.SFX); break;
    case 9: stepVolume(W.MUSICVOLUME); break;
    case 10: stepVolume(W.SFXVOLUME); break;
    case 11: W.SOUND3D = toggled(W.SOUND3D); break;
    case 12: W.FRAMERATE = W.FRAMERATE + 30 > 240 ? 30 : std::int16_t(W.FRAMERATE + 30); break;
    case 13:
      // The defaults of the settings file, except that the screen offers the lowest frame rate.
      W = defaultSettings();
      W.FRAMERATE = 30;
      break;
    case 14:
      WRITECONFIG();
      LOADCOMPONENTS();
      SHOWNOTIFICATION("Settings have been applied.");
      break;
    default: break;
  }
}

std::string volumeText(double volume) {
  if (float(volume) > 0.9f) return " 10 ";
  // Rounded as a 64-bit float: a hand-edited volume far below 0 must not overflow a 32-bit integer.
  return numberText(roundHalfEven(volume * 10));
}

void drawVolume(double volume, int y) {
  const std::string text = volumeText(volume);
  // Full volume is measured without its trailing blank, so " 10 " ends one blank right of the others.
  drawValue(text, y, text == " 10 " ? std::string_view(" 10") : text);
}

void openOptionsScreen() {
  OVERLAY = {};
  MENUCHOICE = 0;
  ON_SWITCH = loadScreenPicture("Images/on.png", ImageKind::Hardware);
  OFF_SWITCH = loadScreenPicture("Images/off.png", ImageKind::Hardware);
  composeMenuTexts();
  BD = copyScreen();
  CJ = copyImage(BD);
  BLURIMAGE(CJ, 5);
  buildPanel();

  // The panel unrolls as fast as frames can be drawn.
  for (int a = 0; a <= 250; a += 10) drawRollFrame(a);
  // The backdrop of every frame: the blurred menu at alpha 250, darkened once more.
  AC = copyImage(CJ);
  setDestination(AC);
  fillBox(0, 0, kScreenWidth, kScreenHeight, rgba(0, 0, 0, 85));
  setDestination(screenImage());
  selectFont(screenImage(), FONTS.MEDIUM);
}

bool optionsFrame() {
  bool leaving = false;
  MOUSE.LEFTCLICK = 0;
  MOUSE.RIGHTCLICK = 0;
  pollClicks();
  // Not quite opaque: a faint trace of the previous frame shows through.
  drawImageFull(AC);
  fillBox(kPanelX, kPanelY, kPanelX + kPanelWidth, 477, rgba(0, 0, 0, 150));
  for (int i = kFirstItem; i <= kBackItem; ++i) {
    const MenuItem& item = GAMEMENUS[std::size_t(i)];
    if (hovered(item.Y)) {
      fillBox(kPanelX, item.Y - 10, kPanelX + kPanelWidth, item.Y + 24, rgba(255, 100, 0, 100));
      if (MOUSE.LEFTCLICK != 0) {
        if (i == kBackItem) leaving = true;
        applyOptionClick(i);
      }
    }
    drawImage(item.IMAGE, kPanelX, item.Y);
    drawItemValue(i, item.Y);  // after a click the new value shows in this very frame
  }
  limitFrames(W.FRAMERATE);
  drawImage(MOUSE.ONTARGET != 0 ? MOUSE.AIMCURSOR : MOUSE.CURSOR, MOUSE.X - 16, MOUSE.Y - 16);
  present();
  return leaving;
}

void closeOptionsScreen() {
  for (int a = 255; a >= 5; a -= 10) drawRollFrame(a);
  for (std::int32_t* image : {&BD, &CJ, &AC, &GFX, &ON_SWITCH, &OFF_SWITCH}) freeScreenImage(*image);
}

}  // namespace menus

void OPTIONSMENU() {
  menus::openOptionsScreen();
  menus::letGoOfTheMenusPress();
  while (!menus::optionsFrame()) {
  }
  menus::closeOptionsScreen();
}

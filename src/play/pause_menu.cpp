// The pause menu: the panel rolling open over the blurred stage, its four items, and rolling shut again.
#include "play/pause_menu.h"

#include <algorithm>
#include <string>

#include "menus/apply_settings.h"
#include "menus/options_menu.h"
#include "menus/text_helpers.h"
#include "menus/volume.h"
#include "platform/runtime.h"
#include "play/stage_sounds.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/pointer_input.h"
#include "world/settings.h"

namespace {

constexpr int kEsc = 27;

// The pause menu's entries in GAMEMENUS.
constexpr int kFullscreenItem = 16;
constexpr int kMusicVolumeItem = 17;
constexpr int kSfxVolumeItem = 18;
constexpr int kExitItem = 19;

// The panel: 500 x 156 at (150, 222), the items drawn into it at their rows less 222.
constexpr int kPanelX = 150;
constexpr int kPanelY = 222;
constexpr int kPanelWidth = 500;
constexpr int kPanelHeight = 156;

// The pictures the menu makes when it opens and frees when it closes.
struct PausePictures {
  platform::ImageHandle on = platform::kNoImage;
  platform::ImageHandle off = platform::kNoImage;
  platform::ImageHandle plain = platform::kNoImage;     // the stage as it was
  platform::ImageHandle blurred = platform::kNoImage;   // the same, blurred, faded in over it
  platform::ImageHandle panel = platform::kNoImage;
  platform::ImageHandle backdrop = platform::kNoImage;  // the screen with the panel open
};

platform::ImageHandle makePanel() {
  const platform::ImageHandle panel = platform::createImage(kPanelWidth, kPanelHeight);
  platform::clearImage(panel, platform::rgba(0, 0, 0, 0));
  platform::setDestination(panel);
  platform::fillBox(0, 0, kPanelWidth - 1, kPanelHeight - 1, platform::rgba(0, 0, 0, 150));
  for (int item = kFullscreenItem; item <= kExitItem; ++item) {
    platform::drawImage(GAMEMENUS[item].SOFTIMAGE, 0, GAMEMENUS[item].Y - kPanelY);
  }
  platform::setDestination(platform::screenImage());
  return panel;
}

// One step of the opening or closing: the blur at alpha a over the stage, darkened by a third of a, and
// the panel's rows 0 to lastRow.
void drawFadeStep(const PausePictures& p, int a, int lastRow) {
  platform::setImageAlpha(p.blurred, a);
  platform::drawImageFull(p.plain);
  platform::drawImageFull(p.blurred);
  platform::fillBox(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1,
                    platform::rgba(0, 0, 0, platform::roundToInt(a / 3.0)));
  platform::drawRegion(p.panel, 0, 0, kPanelWidth - 1, lastRow, kPanelX, kPanelY);
  platform::present();
}

// A volume steps by a tenth and wraps back to a tenth once past full, judged as the 32-bit value the
// sounds are given (as the options screen does), so a sum that is full as such stays full.
void stepVolume(double& volume) {
  volume += 0.1;
  if (static_cast<float>(volume) > 1.0f) volume = 0.1;
}

// The menu until Esc, the middle button or "Exit to Main Menu".
void runMenu(const PausePictures& p) {
  for (;;) {
    world::pollPointer();
    MOUSE.LEFTCLICK = 0;
    MOUSE.RIGHTCLICK = 0;
    if (world::clickedOnRelease(1)) MOUSE.LEFTCLICK = -1;
    if (world::clickedOnRelease(2)) MOUSE.RIGHTCLICK = -1;

    platform::drawImageFull(p.backdrop);
    platform::fillBox(kPanelX, kPanelY, kPanelX + kPanelWidth - 1, kPanelY + 136 - 1, platform::rgba(0, 0, 0, 50));
    for (int item = kFullscreenItem; item <= kExitItem; ++item) {
      const int y = GAMEMENUS[item].Y;
      const bool hovered = MOUSE.X > 150 && MOUSE.X < 650 && MOUSE.Y > y - 10 && MOUSE.Y < y + 24;
      if (hovered) {
        if (MOUSE.LEFTCLICK != 0) {
          switch (item) {
            case kFullscreenItem: W.FULLSCREEN = W.FULLSCREEN > 0 ? 0 : 1; break;
            case kMusicVolumeItem: stepVolume(W.MUSICVOLUME); break;
            case kSfxVolumeItem: stepVolume(W.SFXVOLUME); break;
            case kExitItem: LEVEL.QUIT = -1; return;
          }
        }
        platform::fillBox(150, y - 10, 650, y + 24, platform::rgba(255, 100, 0, 100));
      }
      platform::drawImage(GAMEMENUS[item].IMAGE, 150, y);
      switch (item) {
        case kFullscreenItem: platform::drawImage(W.FULLSCREEN > 0 ? p.on : p.off, 580, y - 3); break;
        case kMusicVolumeItem:
          platform::selectFont(platform::destination(), FONTS.MEDIUM);
          menus::drawVolume(W.MUSICVOLUME, y);
          break;
        case kSfxVolumeItem:
          platform::selectFont(platform::destination(), FONTS.MEDIUM);
          menus::drawVolume(W.SFXVOLUME, y);
          break;
        default: break;
      }
    }
    // The key is read every time, so an Esc pressed with the middle button down is used up here and
    // does not open the menu again once play resumes.
    const int key = platform::readKey();
    if (platform::mouseButton(3) || key == kEsc) return;
    platform::limitFrames(W.FRAMERATE);
    platform::drawImage(MOUSE.CURSOR, MOUSE.X - 8, MOUSE.Y - 8);
    platform::present();
  }
}

}  // namespace

void PAUSEMENU() {
  // The game is frozen while the menu is open: no frame, no clock tick, no sound.
  const int frameSlot = static_cast<int>(GAMERENDERINGEVENT);
  const int clockSlot = static_cast<int>(TIMEREVENT);
  platform::timerOff(frameSlot);
  platform::timerOff(clockSlot);
  if (W.SFX != 0) PAUSESOUND();

  PausePictures p;
  p.on = platform::loadImage("Images/on.png", platform::ImageKind::Hardware);
  p.off = platform::loadImage("Images/off.png", platform::ImageKind::Hardware);
  p.plain = platform::copyScreen();
  p.blurred = platform::copyScreen();
  BLURIMAGE(p.blurred, 5);
  p.panel = makePanel();

  // The panel unrolls downwards while the stage behind it blurs and darkens.
  for (int a = 0; a <= 250; a += 10) drawFadeStep(p, a, platform::roundToInt(P5MAP(a, 0, 255, 0, 136)));
  p.backdrop = platform::copyScreen();

  runMenu(p);

  // Rolling up: whole for the first steps, then shorter.
  for (int a = 255; a >= 5; a -= 10) {
    drawFadeStep(p, a, std::min(platform::roundToInt(P5MAP(a, 0, 255, 0, 222)), kPanelHeight - 1));
  }
  platform::drawImageFull(p.plain);
  for (const platform::ImageHandle image : {p.on, p.off, p.plain, p.blurred, p.panel, p.backdrop}) {
    if (image != platform::kNoImage) platform::freeImage(image);
  }

  LOADCOMPONENTS();
  if (W.SFX != 0) {
    UPDATESFXVOLUME();
    if (LEVEL.QUIT != -1) PLAYPAUSEDSOUND();
  }
  platform::timerOn(frameSlot);
  platform::timerOn(clockSlot);
  // The middle click that closed the menu is still held after the quick roll-up: its release must not
  // open the menu again.
  world::takeOverInput();
}

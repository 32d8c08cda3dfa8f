// The help screen: the menu blurs and darkens while the help picture fades in; a click or Escape fades back.
#include "menus/help_screen.h"

#include "menus/overlay_screens.h"
#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace {

constexpr int kEscape = 27;

// One frame of the fade at strength i (0 … 255): the sharp menu blending into the blurred one, the help
// picture at four fifths of that, and a light veil of black.
void drawHelpFade(int i) {
  setImageAlpha(CJ, i);
  drawImageFull(BD);
  drawImageFull(CJ);
  if (K != kNoImage) setImageAlpha(K, roundToInt(i / 1.25));
  fillBox(0, 0, kScreenWidth, kScreenHeight, rgba(0, 0, 0, roundToInt(i / 5.0)));
  if (K != kNoImage) CENTERIMAGE(K);
  present();
}

}  // namespace

void HELPSCREEN() {
  OVERLAY = {};
  MENUCHOICE = 0;
  menus::composeMenuTexts();
  BD = copyScreen();
  CJ = copyImage(BD);
  BLURIMAGE(CJ, 5);
  K = menus::loadScreenPicture("Images\\help.png", ImageKind::Software);

  // The fades run as fast as frames can be drawn.
  for (int i = 0; i <= 250; i += 10) drawHelpFade(i);

  // The last fade frame stays on screen: nothing is redrawn, not even the pointer.
  menus::letGoOfTheMenusPress();
  for (;;) {
    menus::pollClicks();
    limitFrames(W.FRAMERATE);
    present();
    // One queued key per pass, so Escape leaves even behind other keys; every other key is ignored.
    const bool escape = readKey() == kEscape;
    if (MOUSE.LEFTCLICK != 0 || MOUSE.RIGHTCLICK != 0 || escape) break;
  }

  for (int i = 255; i >= 5; i -= 10) drawHelpFade(i);

  // The sharp menu is what the next frame shows, until the menu's own frames take over.
  drawImageFull(BD);
  menus::freeScreenImage(BD);
  menus::freeScreenImage(CJ);
  menus::freeScreenImage(K);
}

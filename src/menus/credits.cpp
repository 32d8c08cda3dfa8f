// The credits: a fade to black from the menu, the scrolling credits picture, and the fade back.
#include "menus/credits.h"

#include "menus/overlay_screens.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

using namespace platform;

namespace {

// A mask as large as the credits picture: black rising to opaque over the top 256 rows and the bottom 255.
// Scaled over the screen, it fades the picture in at the bottom edge and out at the top. On a picture
// under 512 rows the two gradients overlap and darken the same rows twice.
ImageHandle buildGradientMask(int width, int height) {
  const ImageHandle mask = createImage(width, height);
  if (mask == kNoImage) return mask;
  setDestination(mask);
  for (int i = 0; i <= 255; ++i) {
    const int bottomRow = height + i - 255;  // the line for i = 255 falls just below the picture
    drawLine(0, bottomRow, width - 1, bottomRow, rgba(0, 0, 0, i));
    drawLine(0, 255 - i, width - 1, 255 - i, rgba(0, 0, 0, i));
  }
  setDestination(screenImage());
  return mask;
}

// One frame of the fade between the menu snapshot and black.
void drawBlackFade(int alpha) {
  drawImageFull(BD);
  fillBox(0, 0, kScreenWidth, kScreenHeight, rgba(0, 0, 0, alpha));
  present();
}

}  // namespace

void SHOWCREDITS() {
  ImageHandle picture = menus::loadScreenPicture("Images/credits.png", ImageKind::Hardware);
  if (picture == kNoImage) return;
  const int width = imageWidth(picture), height = imageHeight(picture);

  const ImageHandle softMask = buildGradientMask(width, height);
  ImageHandle mask = kNoImage;
  if (softMask != kNoImage) {
    mask = copyImage(softMask, ImageKind::Hardware);
    freeImage(softMask);
  }

  // One pixel per frame from just below the screen until the picture's last row has passed the top:
  // 651 + height frames, however fast the frame rate. (Counted in 32 bits: a picture taller than 32767
  // rows still ends.)
  int y = kScreenHeight + 50;
  do {
    drawImage(picture, 50, y);
    if (mask != kNoImage) drawImageFull(mask);
    --y;
    present();
    limitFrames(W.FRAMERATE);
  } while (y >= -height);

  menus::freeScreenImage(mask);
  menus::freeScreenImage(picture);
}

void CREDITSSCREEN() {
  menus::composeMenuTexts();
  BD = copyScreen();
  for (int i = 0; i <= 255; i += 5) drawBlackFade(i);  // as fast as frames can be drawn
  SHOWCREDITS();
  for (int i = 255; i >= 0; i -= 5) drawBlackFade(i);
  menus::freeScreenImage(BD);
  MENUCHOICE = 0;
}

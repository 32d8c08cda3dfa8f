// The splash screen: stars drift left behind the title, the ground pulses and leaves trails behind them.
#include "menus/splash.h"

#include "menus/fps_overlay.h"
#include "menus/overlay_screens.h"
#include "platform/runtime.h"
#include "world/game_state.h"

using namespace platform;

namespace {
constexpr int kFrames = 361;
constexpr double kFramesPerSecond = 60;
constexpr int kStars = 701;
constexpr Colour kStar = rgb(255, 255, 255);
constexpr Colour kGround = rgb(0, 0, 50);
constexpr int kGroundStep = 6;      // alpha added per frame while the ground pulses in
constexpr int kGroundTurn = 250;    // above this the pulse turns back
}  // namespace

void SPLASH() {
  const ImageHandle screen = screenImage();
  clearImage(screen, background(screen));

  // Twice the screen's width, so the field can drift for a long way before it would wrap.
  const int fieldWidth = imageWidth(screen) * 2;
  const int fieldHeight = imageHeight(screen);
  const ImageHandle stars = createImage(fieldWidth, fieldHeight);
  for (int i = 0; i < kStars; ++i) {
    const auto x = static_cast<int>(static_cast<float>(fieldWidth) * rnd());
    const auto y = static_cast<int>(static_cast<float>(fieldHeight) * rnd());
    setPixel(stars, x, y, kStar);
  }

  // A missing title is named once and left out; the stars and the ground still play.
  ImageHandle picture = menus::loadScreenPicture("Images\\splash.png", ImageKind::Software);
  ImageHandle title = kNoImage;
  if (picture != kNoImage) {
    makeColourTransparent(picture, rgb(0, 0, 0));
    title = copyImage(picture, ImageKind::Hardware);
  }

  const ImageHandle ground = createImage(800, 600);
  clearImage(ground, kGround);

  int alpha = 0;
  int step = kGroundStep;
  int offset = 0;
  FPSSTART();
  for (int frame = 1; frame <= kFrames; ++frame) {
    // The screen is never cleared between frames: what the ground lets through of the last frame is
    // the stars' trail, long while the ground is faint and short while it is strong.
    setImageAlpha(ground, alpha);
    drawImageFull(ground);
    drawImage(stars, offset, 0);
    if (title != kNoImage) drawImageFull(title);
    offset -= 1;
    if (offset < -imageWidth(screen) - 2) offset = 0;
    limitFrames(kFramesPerSecond);
    alpha += step;
    if (alpha > kGroundTurn) step = -step;
    if (alpha < kGroundStep) step = kGroundStep;
    present();
    FPSCURRENT = static_cast<std::int16_t>(FPSCURRENT + 1);
  }
  FPSEND();
  clearImage(screen, background(screen));
  freeImage(stars);
  menus::freeScreenImage(picture);
  menus::freeScreenImage(title);
  freeImage(ground);
}

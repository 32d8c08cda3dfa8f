// The loading indicator: 8 frames of 48 x 48 pixels side by side, turned by a periodic handler.
#include "menus/loader.h"

#include "menus/overlay_screens.h"
#include "platform/runtime.h"
#include "world/game_state.h"

using namespace platform;

namespace {
constexpr int kFrameSize = 48;
constexpr int kFrames = 8;
constexpr double kInterval = 0.1;  // seconds per indicator frame
}  // namespace

void LOADERSTART() {
  // A missing picture is named once; the ticks then present without it rather than report every 0.1 s.
  LOADER = menus::loadScreenPicture("Images\\loader.gif", ImageKind::Hardware);
  LOADEREVT = static_cast<float>(allocateTimer());
  setupTimer(static_cast<int>(LOADEREVT), kInterval, SHOWLOADER);
  timerOn(static_cast<int>(LOADEREVT));
}

void LOADEREND() {
  timerOff(static_cast<int>(LOADEREVT));
  menus::freeScreenImage(LOADER);
}

void SHOWLOADER() {
  if (LOADERCF == 0) LOADERCF = 1;
  // Row 48 lies below the 48-pixel picture and is clipped away.
  if (LOADER != kNoImage) {
    drawRegion(LOADER, (LOADERCF - 1) * kFrameSize, 0, LOADERCF * kFrameSize - 1, kFrameSize, LOADERX, LOADERY);
  }
  LOADERCF = static_cast<std::int16_t>(LOADERCF + 1);
  if (LOADERCF > kFrames) LOADERCF = 1;
  present();
}

// The frame-rate overlay: a once-a-second count and a text drawn over whatever the host loop shows.
#include "menus/fps_overlay.h"

#include "platform/runtime.h"
#include "world/game_state.h"

using namespace platform;

void FPSSTART() {
  setupTimer(static_cast<int>(FPSEVENT), 1.0, FPS);
  setupTimer(static_cast<int>(FPSEVT), 0.01, FPSSHOW);
  timerOn(static_cast<int>(FPSEVENT));
  timerOn(static_cast<int>(FPSEVT));
}

void FPSEND() {
  timerOff(static_cast<int>(FPSEVENT));
  timerOff(static_cast<int>(FPSEVT));
}

void FPS() {
  FPSRATE = FPSCURRENT;
  FPSCURRENT = 0;
}

void FPSSHOW() {
  setForeground(destination(), rgb(255, 255, 255));
  drawText(720, 0, numberText(FPSRATE) + " FPS");
}

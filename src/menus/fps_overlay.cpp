// The frame-rate overlay: a once-a-second count and a text drawn over whatever the host loop shows.
#include "menus/fps_overlay.h"

#include "platform/runtime.h"
#include "world/handlers.h"
#include "world/menu_state.h"
#include "world/shell_state.h"

using namespace platform;

void FPSSTART() {
  world::setupHandler(FPSEVENT, 1.0, world::Handler::Fps);
  world::setupHandler(FPSEVT, 0.01, world::Handler::FpsShow);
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

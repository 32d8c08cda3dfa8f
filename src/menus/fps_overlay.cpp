// The frame-rate overlay: a once-a-second count and a text drawn over whatever the host loop shows.
#include "menus/fps_overlay.h"

#include "menus/menu_state.h"
#include "platform/runtime.h"
#include "shell/handlers.h"
#include "shell/shell_state.h"

using namespace platform;

void FPSSTART() {
  shell::setupHandler(FPSEVENT, 1.0, shell::Handler::Fps);
  shell::setupHandler(FPSEVT, 0.01, shell::Handler::FpsShow);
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

// The stage clock's handler and its switch.
#include "play/stage_clock.h"

#include "platform/runtime.h"
#include "world/game_state.h"

void UPDATETIME() {
  SECONDS = static_cast<std::int16_t>(SECONDS - 1);
  MINUTES = static_cast<std::int16_t>((SECONDS - SECONDS % 60) / 60);
}

void CLOSETIME() { platform::timerOff(static_cast<int>(TIMEREVENT)); }

// The periodic handlers by number, and setting one up on a timer slot. Screens below the shell name their
// handlers by number through this header; the table from numbers to routines (shell/handlers.cpp) knows
// every screen's routine, so it lives at the top, in the shell.
#pragma once

#include "platform/timers.h"

namespace world {

// The seven routines the game runs from timer slots, numbered as the runtime knows them.
enum class Handler {
  Notify = 1,        // NOTIFY, the notification card
  Fps = 2,           // FPS, the frame-rate count
  FpsShow = 3,       // FPSSHOW, the frame-rate text
  ShowLoader = 4,    // SHOWLOADER, the loading indicator
  GameMenu2 = 5,     // GAMEMENU2, one main-menu frame
  UpdateStatus = 6,  // UPDATESTATUS, one stage frame
  UpdateTime = 7,    // UPDATETIME, the stage clock
};

// The routine behind a handler number.
platform::TimerHandler handlerRoutine(Handler handler);
// Sets a slot (its number held in a float, as the game keeps them) up to run the handler every
// `intervalSeconds`; whether it is on is unchanged.
void setupHandler(float slot, double intervalSeconds, Handler handler);

}  // namespace world

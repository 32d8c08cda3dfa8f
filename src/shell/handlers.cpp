// The handler table: handler numbers to the game's routines.
#include "world/handlers.h"

#include "menus/fps_overlay.h"
#include "menus/loader.h"
#include "menus/main_menu.h"
#include "menus/notify.h"
#include "play/frame_update.h"
#include "play/stage_clock.h"

namespace world {

// The switch has no default label, so a compiler's switch warning can name an enumerator that was
// given no routine here.
platform::TimerHandler handlerRoutine(Handler handler) {
  switch (handler) {
    case Handler::Notify: return NOTIFY;
    case Handler::Fps: return FPS;
    case Handler::FpsShow: return FPSSHOW;
    case Handler::ShowLoader: return SHOWLOADER;
    case Handler::GameMenu2: return GAMEMENU2;
    case Handler::UpdateStatus: return UPDATESTATUS;
    case Handler::UpdateTime: return UPDATETIME;
  }
  // Reached when the value matches no case above: the caller gets an empty-initialised
  // TimerHandler instead of one of the routines.
  return {};
}

// Sets the timer up without calling timerOn; start-up does that as a separate step for its own
// NEVENT timer.
void setupHandler(float slot, double intervalSeconds, Handler handler) {
  // Slot numbers are stored as floats, and the cast drops any fraction, so 3.0 gives slot 3.
  platform::setupTimer(static_cast<int>(slot), intervalSeconds, handlerRoutine(handler));
}

}  // namespace world

// The backend in force, and the reset of the runtime's run-wide state when one is installed.
#include "platform/backend.h"

#include <cassert>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/pacing.h"
#include "platform/present.h"
#include "platform/text_screen.h"
#include "platform/timers.h"

namespace platform {
namespace {
Backend current;  // whole run: set once by the entry point, or by each test
}

void installBackend(const Backend& installed) {
  assert(installed.clock && installed.errors);
  current = installed;
  resetTimers();
  resetFrameLimiter();
  closeAllFiles();
  resetImages();
  resetPresentation();
  resetFonts();
  resetTextScreen();
  resetMouse();
}

Backend& backend() { return current; }

}  // namespace platform

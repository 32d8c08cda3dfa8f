// The backend in force, and the reset of the runtime's run-wide state when one is installed.
#include "platform/backend.h"

#include <cassert>

#include "platform/files.h"
#include "platform/random.h"

namespace platform {
namespace {
Backend current;  // whole run: set by the entry point or by each test, cleared by the backend's destructor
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
  seedRandomFromTimeOfDay();
}

void uninstallBackend(const Clock* clock) {
  if (current.clock == clock) current = Backend{};
}

Backend& backend() {
  if (!current.clock) throw NoBackend();
  return current;
}

bool backendInstalled() { return current.clock != nullptr; }

}  // namespace platform

// Window requests passed to the backend's window; without one they change nothing.
#include "platform/window.h"

#include "platform/backend.h"
#include "platform/timers.h"

namespace platform {

void setScreenMode(ScreenMode mode) {
  // May run due handlers, or unwind when the program is ending, before the mode is compared; a
  // handler's own mode change is therefore taken into account.
  checkPoint();
  if (WindowControl* w = backend().window; w && w->mode() != mode) w->setMode(mode);
}

ScreenMode screenMode() {
  WindowControl* w = backend().window;
  return w ? w->mode() : ScreenMode::Windowed;
}

void setWindowTitle(std::string_view title) {
  if (WindowControl* w = backend().window) w->setTitle(title);
}

// The pixels stay locked while the window reads them. A failed lock returns early with nothing to
// unlock, whereas a missing window still reaches the unlock.
void setWindowIcon(ImageHandle image, Here where) {
  const PixelAccess access = lockPixels(image, where);
  if (!access.pixels) return;
  if (WindowControl* w = backend().window) w->setIcon(access.pixels, access.width, access.height);
  unlockPixels(image, where);
}

void showSystemPointer(bool shown) {
  if (WindowControl* w = backend().window) w->showPointer(shown);
}

bool windowMinimised() {
  // Lets a loop that polls this while minimised keep running handlers and notice a quit.
  checkPoint();
  WindowControl* w = backend().window;
  return w && w->minimised();
}

void waitForWindow() {
  if (WindowControl* w = backend().window) w->waitUntilExists();
}

void waitForScreenShown() {
  if (WindowControl* w = backend().window) w->waitUntilShown();
}

}  // namespace platform

// The little the window needs from X directly (kept apart: Xlib's macros clash with ordinary names).
#pragma once

#include <cstdint>

namespace platform::real {

// A connection to the X display, held while the window opens its own: an X server with no client left
// resets itself, and a connection attempted during that reset fails.
class XDisplayProbe {
 public:
  XDisplayProbe();
  ~XDisplayProbe();
  XDisplayProbe(const XDisplayProbe&) = delete;
  XDisplayProbe& operator=(const XDisplayProbe&) = delete;
  // True when the display (DISPLAY) could be opened.
  bool ok() const { return display_ != nullptr; }

 private:
  void* display_ = nullptr;
};
// Sets the icon of the window whose GL context is current on this thread (_NET_WM_ICON, ARGB pixels).
void setCurrentWindowIcon(const std::uint32_t* pixels, int width, int height);
// Swaps without waiting for the monitor, so the window can show more frames than its refresh rate.
void presentWithoutVsync();

}  // namespace platform::real

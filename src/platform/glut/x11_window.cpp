// X display check and window icon through Xlib.
#include "platform/glut/x11_window.h"

#include <GL/glew.h>
#include <GL/glxew.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace platform::real {

// A null name makes Xlib take the display from the environment; a failed open leaves a null
// pointer, which the destructor has to skip.
XDisplayProbe::XDisplayProbe() : display_(XOpenDisplay(nullptr)) {}

XDisplayProbe::~XDisplayProbe() {
  if (display_) XCloseDisplay(static_cast<::Display*>(display_));
}

void setCurrentWindowIcon(const std::uint32_t* pixels, int width, int height) {
  ::Display* display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (!display || !window) return;
  // The icon property holds width, height, then one ARGB pixel per long: our pixel layout exactly.
  std::vector<unsigned long> data;
  // The casts come before the product so that it is computed in std::size_t and not in int.
  data.reserve(2 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  data.push_back(static_cast<unsigned long>(width));
  data.push_back(static_cast<unsigned long>(height));
  for (int i = 0; i < width * height; ++i) data.push_back(pixels[i]);
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  // Format 32 means an array of C longs to Xlib, even where a long has 64 bits, hence the widened
  // copy. The last argument counts elements, not bytes: a 32 x 32 icon passes 2 + 1024 = 1026.
  XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  // Xlib only queues the request; the flush sends it without waiting for a later call.
  XFlush(display);
}

void presentWithoutVsync() {
  ::Display* display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (!display || !window) return;
  if (GLXEW_EXT_swap_control) {
    glXSwapIntervalEXT(display, window, 0);
  } else if (GLXEW_MESA_swap_control) {
    glXSwapIntervalMESA(0);
  } else if (GLXEW_SGI_swap_control) {
    glXSwapIntervalSGI(0);
  }
}

}  // namespace platform::real

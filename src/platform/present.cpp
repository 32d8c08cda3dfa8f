// Presentation: hardware-image placements queued per frame, explicit and automatic presents.
#include "platform/present.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_kernels.h"
#include "platform/image_table.h"
#include "platform/timers.h"

namespace platform {
namespace {

// Whole run: reset when a backend is installed.
struct Presentation {
  std::vector<Placement> placements;  // this frame's, in placement order; capacity kept between frames
  bool automatic = true;              // until the game's first present
  std::int64_t lastPresentMs = 0;     // clock time of the last presentation of either kind
  bool presentedOnce = false;
};
Presentation state;

constexpr std::int64_t kAutomaticIntervalMs = 16;

void handOver() {
  detail::Image* screen = detail::peekImage(screenImage());
  if (backend().display && screen) {
    const PresentedFrame frame{screen->pixels.get(), screen->width, screen->height, state.placements};
    backend().display->present(frame);
  }
  state.placements.clear();
  state.lastPresentMs = backend().clock ? backend().clock->nowMs() : 0;
  state.presentedOnce = true;
}

}  // namespace

void present() {
  checkPoint();
  state.automatic = false;
  handOver();
}

void setAutomaticPresentation(bool on) { state.automatic = on; }
bool automaticPresentation() { return state.automatic; }

void presentAutomatically(bool force) {
  if (!state.automatic) return;
  const std::int64_t now = backend().clock ? backend().clock->nowMs() : 0;
  if (force || !state.presentedOnce || now - state.lastPresentMs >= kAutomaticIntervalMs) handOver();
}

void placeImage(ImageHandle handle, int sx1, int sy1, int sx2, int sy2, int x1, int y1, int x2, int y2, Here where) {
  const detail::Image* image = detail::findImage(handle, where);
  if (!image) return;
  Placement placement;
  // Locked pixels may change under the game's hands at any moment: such a placement keeps a copy.
  placement.pixels = image->locks > 0 ? image->copyOfPixels() : image->pixels;
  placement.width = image->width;
  placement.height = image->height;
  placement.serial = image->serial;
  placement.revision = image->revision;
  placement.sx1 = sx1;
  placement.sy1 = sy1;
  placement.sx2 = sx2;
  placement.sy2 = sy2;
  placement.dx1 = x1;
  placement.dy1 = y1;
  placement.dx2 = x2;
  placement.dy2 = y2;
  state.placements.push_back(std::move(placement));
}

std::span<const Placement> pendingPlacements() { return state.placements; }

void composeFrame(const PresentedFrame& frame, Colour* pixels) {
  const detail::Surface target{pixels, frame.width, frame.height};
  for (const Placement& p : frame.placements) {
    detail::copyRegion(target, {p.pixels.get(), p.width, p.height}, p.sx1, p.sy1, p.sx2, p.sy2, p.dx1, p.dy1, p.dx2,
                       p.dy2);
  }
}

void resetPresentation() { state = Presentation{}; }

}  // namespace platform

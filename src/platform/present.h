// Presentation: the screen image with the hardware images placed since the last present, handed to the display.
#pragma once

#include "platform/image.h"

namespace platform {

// ---- Presenting frames --------------------------------------------------------------------------

// Hands the screen and this frame's placements (in placement order) to the display, then forgets
// the placements. The first call switches automatic presentation off.
void present();
// Automatic presentation: while on (from the start of a run until the first present), the runtime
// presents by itself, at most every 16 ms, whenever presentAutomatically() is called (text screen
// output, key waits, and the backend's own idle points).
void setAutomaticPresentation(bool on);
bool automaticPresentation();
// Presents if automatic presentation is on and 16 ms have passed since the last presentation;
// `force` skips the 16 ms wait. Does not switch automatic presentation off.
void presentAutomatically(bool force = false);

// ---- Placements ------------------------------------------------------------------------------------

// Queues a hardware image's source rectangle scaled into a screen rectangle for the next frame
// (draw.h's copies of hardware images come here). Corners as in draw.h.
void placeImage(ImageHandle image, int sx1, int sy1, int sx2, int sy2, int x1, int y1, int x2, int y2,
                Here where = Here::current());

}  // namespace platform

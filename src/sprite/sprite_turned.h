// Drawing a sprite's picture turned: its quadrilateral as two textured triangles, straight onto pixels.
#pragma once

#include <array>

#include "platform/image.h"
#include "sprite/sprite_pixels.h"

namespace sprite::detail {

// A corner of the turned picture: a whole pixel of the target and the picture pixel it shows.
struct TurnedCorner {
  int x = 0, y = 0;
  float u = 0, v = 0;
};

// The quadrilateral's two triangles (a, b, c) and (a, d, c) blended onto `target`, their shared edge once,
// pixel for pixel as the runtime's textured quad draws them (the same covered pixels, the same nearest
// picture pixel of the affine map), reading the picture from the library's memory.
void drawTurnedPicture(PictureView picture, const std::array<TurnedCorner, 4>& corners, platform::ImageHandle target);

}  // namespace sprite::detail

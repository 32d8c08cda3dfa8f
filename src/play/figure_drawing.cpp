// Figures on frames composed afresh, through the sprite library's own hide, put and show.
#include "play/figure_drawing.h"

#include "sprite/sprite.h"

namespace play {

void liftFigure(std::int16_t handle) { sprite::SPRITEHIDE(handle); }

void drawFigure(float x, float y, std::int16_t handle) {
  // A hidden sprite only moves; shown, it is drawn there as at its first put, with nothing put back.
  sprite::SPRITEPUT(x, y, handle);
  sprite::SPRITESHOW(handle);
}

}  // namespace play

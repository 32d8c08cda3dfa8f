// Figures on frames composed afresh: sprites taken off without putting back what they covered.
#pragma once

#include <cstdint>

namespace play {

// Takes a sprite off ahead of a frame that is composed again from a clean picture: what it saved under
// its last place is dropped with it. Whatever the library puts back lands on the old frame, so call it
// before the clean picture goes down.
void liftFigure(std::int16_t handle);
// Draws a lifted (or never drawn) sprite at (x, y): it saves what lies under its new place only, so
// hiding it later in the same frame takes it off cleanly.
void drawFigure(float x, float y, std::int16_t handle);

}  // namespace play

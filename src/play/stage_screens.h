// Drawing steps the stage sequence's screens share: centred text lines and the stage background's release.
#pragma once

#include <string_view>

namespace play {

// The text centred across the destination in its current font, its top at row y.
void drawCentred(std::string_view text, int y);
// Frees the stage's background picture and the frames' layer made from it once the stage is over (a failed
// load has nothing to free).
void releaseBackground();

}  // namespace play

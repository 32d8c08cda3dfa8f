// The stage screens' shared drawing steps.
#include "play/stage_screens.h"

#include "menus/text_helpers.h"
#include "platform/runtime.h"
#include "play/stage_layer.h"
#include "world/game_state.h"

namespace play {

void drawCentred(std::string_view text, int y) {
  platform::drawText(platform::roundToInt(CENTERPRINTX(text)), y, text);
}

void releaseBackground() {
  // The screen's own handle is skipped, since later screens still draw on it.
  if (platform::isImage(LEVEL.BGIMAGE) && LEVEL.BGIMAGE != platform::screenImage()) platform::freeImage(LEVEL.BGIMAGE);
  // Handles are given out again, so a stale one kept here could free another picture on a later
  // call.
  LEVEL.BGIMAGE = platform::kNoImage;
  releaseStageLayer();
}

}  // namespace play

// The picture every stage frame starts from: the stage's background with the display as last drawn.
#pragma once

#include "platform/image.h"

namespace play {

// The screen as the stage opens (its background and first display, no figures yet) becomes the layer.
void keepStageLayer();
// The stage's background drawn afresh over the whole layer, as the clock ticks or the score rises.
void refreshStageLayer();
// Copies the layer over the whole screen: nothing of the last frame is left to take off.
void startFrameFromStageLayer();
// The layer's image, made the first time a stage asks for it.
platform::ImageHandle stageLayerImage();
// Frees the layer as the stage's pictures go (the next stage makes its own).
void releaseStageLayer();

// Runs `draw` with the layer as the destination, so what it draws lies under the figures of the
// frames to come; the destination is put back afterwards.
template <typename Draw>
void drawOnStageLayer(Draw draw) {
  const platform::ImageHandle previous = platform::destination();
  platform::setDestination(stageLayerImage());
  draw();
  platform::setDestination(previous);
}

}  // namespace play

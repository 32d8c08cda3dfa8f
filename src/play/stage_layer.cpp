// The stage layer: one 800 x 600 picture of background and display, copied under every stage frame.
#include "play/stage_layer.h"

#include <cstdint>
#include <cstring>

#include "platform/runtime.h"
#include "world/game_state.h"

namespace play {

namespace {

// The layer lives while a stage does. Its serial tells a live layer from a handle a finished run left
// behind (handles are given out again; serials never are).
struct Layer {
  platform::ImageHandle image = platform::kNoImage;
  std::uint64_t serial = 0;
  bool live() const { return serial != 0 && platform::imageSerial(image) == serial; }
};
Layer layer;

// Whole pictures of the screen's size, pixel for pixel: no blending, so the copy is exact whatever the
// alpha of the background picture.
void copyWhole(platform::ImageHandle from, platform::ImageHandle to) {
  const platform::PixelAccess source = platform::lockPixels(from);
  const platform::PixelAccess target = platform::lockPixels(to);
  if (source.pixels != nullptr && target.pixels != nullptr && source.width == target.width &&
      source.height == target.height) {
    std::memcpy(target.pixels, source.pixels,
                sizeof(platform::Colour) * static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height));
  }
  platform::unlockPixels(to);
  platform::unlockPixels(from);
}

}  // namespace

platform::ImageHandle stageLayerImage() {
  if (!layer.live()) {
    layer.image = platform::createImage(platform::kScreenWidth, platform::kScreenHeight);
    layer.serial = platform::imageSerial(layer.image);
  }
  return layer.image;
}

void keepStageLayer() {
  const platform::ImageHandle screen = platform::screenImage();
  const platform::ImageHandle image = stageLayerImage();
  copyWhole(screen, image);
  // The display's text goes down on the layer as it does on the screen.
  platform::setBackground(image, platform::background(screen));
}

void refreshStageLayer() {
  drawOnStageLayer([] {
    platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, platform::kScreenWidth, platform::kScreenHeight);
  });
}

void releaseStageLayer() {
  if (layer.live()) platform::freeImage(layer.image);
  layer = {};
}

void startFrameFromStageLayer() {
  // A frame handler run without a kept layer (no stage opening before it) starts from the screen it finds.
  if (!layer.live()) keepStageLayer();
  copyWhole(layer.image, platform::screenImage());
}

}  // namespace play

// The stage frame judge: its background layer, the composition of each frame and the comparison.
#include "frame_judge.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime.h"
#include "play/hud.h"
#include "sprite/sprite.h"
#include "world/game_state.h"

namespace stage_test {

namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr int kDisplayTop = 520;  // the display lies below this row; above it the opening screen is background
constexpr std::size_t kEffectSlots = 21;

void copyPixels(platform::ImageHandle from, platform::ImageHandle to) {
  const platform::PixelAccess source = platform::lockPixels(from);
  const platform::PixelAccess target = platform::lockPixels(to);
  std::memcpy(target.pixels, source.pixels, sizeof(platform::Colour) * kWidth * kHeight);
  platform::unlockPixels(to);
  platform::unlockPixels(from);
}

platform::ImageHandle newPicture() {
  const platform::ImageHandle image = platform::createImage(kWidth, kHeight);
  // Text goes down as on the screen: the display leaves the background colour as the screen has it.
  platform::setBackground(image, platform::background(platform::screenImage()));
  return image;
}

// Draws into `image` with the runtime's own routines, the screen the destination again afterwards.
template <typename Draw>
void drawInto(platform::ImageHandle image, Draw draw) {
  platform::setDestination(image);
  draw();
  platform::setDestination(platform::screenImage());
}

// Every figure the frame update drew this frame, in its order: the current scene's live enemies, then
// the playing blood splashes, then the playing explosions, each at the place it was drawn.
int stampFigures() {
  int figures = 0;
  const auto stamp = [&](std::int16_t handle) {
    const sprite::SpriteRecord& figure = sprite::SPRITE[handle];
    sprite::SPRITESTAMP(figure.X, figure.Y, handle);
    ++figures;
  };
  for (std::size_t i = 1; i < ENEMIE.size() && i <= static_cast<std::size_t>(std::max<int>(LEVEL.ENEMYCOUNT, 0)); ++i) {
    const EnemyRecord& e = ENEMIE[i];
    if (e.ACTIVE != 0 && e.SCENE == LEVEL.SCENE && e.SPRITE != 0) stamp(e.SPRITE);
  }
  for (std::size_t k = 0; k < kEffectSlots; ++k) {
    if (BLOODS[k].ACTIVE != 0) stamp(BLOODS[k].SPRITE);
  }
  for (std::size_t k = 0; k < kEffectSlots; ++k) {
    if (EXPLOSIONS[k].ACTIVE != 0) stamp(EXPLOSIONS[k].SPRITE);
  }
  return figures;
}

// A lightning flash shows the frame brightened by one amount: the frame being presented is a flash
// while the lightning counter has passed the next event.
bool flashShown() {
  return (LEVEL.WEATHER == 3 || LEVEL.WEATHER == 11) && THUNDEREVENT != 0 && THUNDERCOUNT > THUNDEREVENT;
}

struct Difference {
  long pixels = 0;
  int x1 = kWidth, y1 = kHeight, x2 = -1, y2 = -1;
};

// Where `shown` differs from `expected` brightened by `amount` (0: as it is), over rows [top, bottom).
Difference compare(const platform::Colour* shown, const platform::Colour* expected, int amount, int top = 0,
                   int bottom = kHeight) {
  const auto brighten = [amount](platform::Colour c) {
    if (amount == 0) return c;
    const auto up = [amount](int v) { return std::min(v + amount, 255); };
    return platform::rgba(up(platform::redOf(c)), up(platform::greenOf(c)), up(platform::blueOf(c)), platform::alphaOf(c));
  };
  Difference d;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
      if (shown[k] == brighten(expected[k])) continue;
      ++d.pixels;
      d.x1 = std::min(d.x1, x);
      d.y1 = std::min(d.y1, y);
      d.x2 = std::max(d.x2, x);
      d.y2 = std::max(d.y2, y);
    }
  }
  return d;
}

// The amount a flash added, read at the first pixel dark enough not to have been clamped.
int flashAmount(const platform::Colour* shown, const platform::Colour* expected) {
  for (std::size_t k = 0; k < static_cast<std::size_t>(kWidth) * kHeight; ++k) {
    if (platform::redOf(expected[k]) <= 255 - 120) return platform::redOf(shown[k]) - platform::redOf(expected[k]);
  }
  return 0;
}

std::string describe(const Difference& d) {
  return std::to_string(d.pixels) + " pixels in (" + std::to_string(d.x1) + ", " + std::to_string(d.y1) + ")-(" +
         std::to_string(d.x2) + ", " + std::to_string(d.y2) + ")";
}

}  // namespace

void FrameJudge::open() {
  background_ = newPicture();
  drawInto(background_, [] { platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, kWidth, kHeight); });
  layer_ = newPicture();
  copyPixels(platform::screenImage(), layer_);
  composed_ = newPicture();
  lastOldSeconds_ = OLDSECONDS;
  lastOldScore_ = OLDSCORE;
  lastScore_ = CURRENTSCORE;

  const platform::PixelAccess layer = platform::lockPixels(layer_);
  const platform::PixelAccess background = platform::lockPixels(background_);
  const Difference d = compare(layer.pixels, background.pixels, 0, 0, kDisplayTop);
  platform::unlockPixels(background_);
  platform::unlockPixels(layer_);
  if (d.pixels != 0) fault("the opening screen is not the background above the display: " + describe(d));
}

void FrameJudge::judge() {
  if (!opened()) return;
  ++frames_;
  // The display was redrawn this frame when the clock or score it shows moved on; the background went
  // down first when the clock had ticked or the score had risen before the frame began.
  const bool redrawn = OLDSECONDS != lastOldSeconds_ || OLDSCORE != lastOldScore_;
  const bool refreshed = redrawn && (OLDSECONDS != lastOldSeconds_ || lastScore_ > lastOldScore_);
  lastOldSeconds_ = OLDSECONDS;
  lastOldScore_ = OLDSCORE;
  lastScore_ = CURRENTSCORE;

  if (refreshed) copyPixels(background_, layer_);
  copyPixels(layer_, composed_);
  int figures = 0;
  drawInto(composed_, [&] {
    figures = stampFigures();
    if (redrawn) drawHeadUpDisplay();
  });
  if (redrawn) drawInto(layer_, [] { drawHeadUpDisplay(); });
  if (SECONDS < 11) drawInto(composed_, [] { drawCountdown(); });
  if (figures > busiestFigures_) {
    busiestFigures_ = figures;
    busiestFrame_ = frames_;
  }

  const platform::PixelAccess screen = platform::lockPixels(platform::screenImage());
  const platform::PixelAccess composed = platform::lockPixels(composed_);
  const int amount = flashShown() ? flashAmount(screen.pixels, composed.pixels) : 0;
  const Difference d = compare(screen.pixels, composed.pixels, amount);
  platform::unlockPixels(composed_);
  platform::unlockPixels(platform::screenImage());
  if (d.pixels == 0) return;
  ++faulty_;
  worstPixels_ = std::max(worstPixels_, d.pixels);
  fault("stage frame " + std::to_string(frames_) + ": " + describe(d));
}

void FrameJudge::close() {
  for (platform::ImageHandle* image : {&background_, &layer_, &composed_}) {
    if (*image != platform::kNoImage && platform::isImage(*image)) platform::freeImage(*image);
    *image = platform::kNoImage;
  }
}

void FrameJudge::fault(const std::string& what) {
  if (faults_.size() < 600) faults_ += what + "\n";
}

}  // namespace stage_test

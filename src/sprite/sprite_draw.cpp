// Drawing sprites: the put with its saved background, stamps, show and hide, zoom, rotation and mirroring.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/rounding.h"
#include "sprite/sprite.h"
#include "sprite/sprite_internal.h"
#include "sprite/sprite_pixels.h"

namespace sprite {

using namespace detail;

namespace {

constexpr double kDegreesPerRadian = 57.2957795131;

// ---- Working images ----------------------------------------------------------------------------------
// Every draw holds its picture in a working image of the drawn size. The game draws every figure
// every frame, mostly with the cell, zoom and mirroring of its previous frame, so working images are
// kept with the picture they hold: a draw whose picture is already held uses it as it is, and
// otherwise the least recently used one is refilled (the sheets do not change once loaded).
// Handles are reused after an image is freed, and every image goes when the runtime starts a new run,
// so a kept image counts only while the sheet and the image are the very ones it was made with.

struct WorkingImage {
  CellPicture picture;             // what the image holds
  std::uint64_t sheetSerial = 0;   // the sheet picture it was filled from
  platform::ImageHandle image = platform::kNoImage;
  std::uint64_t imageSerial = 0;
  unsigned lastUse = 0;
};

std::uint64_t serialOf(platform::ImageHandle image) { return platform::imageSerial(image); }

constexpr std::size_t kWorkingImages = 32;  // more pictures than the game draws in one frame
std::array<WorkingImage, kWorkingImages> workingImages;
unsigned drawCount = 0;

// The working image holding the picture.
platform::ImageHandle pictureImage(const CellPicture& picture) {
  ++drawCount;
  const std::uint64_t sheetSerial = serialOf(picture.sheet);
  WorkingImage* oldest = &workingImages[0];
  for (WorkingImage& slot : workingImages) {
    if (slot.image != platform::kNoImage && serialOf(slot.image) != slot.imageSerial) slot = WorkingImage{};
    if (slot.image != platform::kNoImage && slot.picture == picture && slot.sheetSerial == sheetSerial) {
      slot.lastUse = drawCount;
      return slot.image;
    }
    if (slot.lastUse < oldest->lastUse) oldest = &slot;
  }
  if (oldest->image != platform::kNoImage &&
      (oldest->picture.width != picture.width || oldest->picture.height != picture.height)) {
    platform::freeImage(oldest->image);
    oldest->image = platform::kNoImage;
  }
  if (oldest->image == platform::kNoImage) {
    oldest->image = platform::createImage(picture.width, picture.height);
    oldest->imageSerial = serialOf(oldest->image);
  }
  oldest->picture = picture;
  oldest->sheetSerial = sheetSerial;
  oldest->lastUse = drawCount;
  picture.fill(oldest->image);
  return oldest->image;
}

// ---- The picture of one draw -------------------------------------------------------------------------

// The drawn size of the sprite's cell: the sheet's cell size at the sprite's zoom.
void drawnSize(const SpriteRecord& s, int& width, int& height) {
  const SheetRecord& sheet = SHEET[s.SHEET];
  width = sheet.CELLWIDTH;
  height = sheet.CELLHEIGHT;
  if (s.ZOOM != 100) {
    const float scale = static_cast<float>(s.ZOOM) / 100.0f;
    width = platform::roundToInt(static_cast<float>(width) * scale);
    height = platform::roundToInt(static_cast<float>(height) * scale);
  }
}

// The corners of a width × height picture around its centre, exact halves: top-left, bottom-left,
// bottom-right, top-right.
struct Corners {
  std::array<float, 4> x{};
  std::array<float, 4> y{};
};
Corners cornersOf(int width, int height) {
  const float halfWidth = static_cast<float>(width) / 2;
  const float halfHeight = static_cast<float>(height) / 2;
  return {{-halfWidth, -halfWidth, halfWidth, halfWidth}, {-halfHeight, halfHeight, halfHeight, -halfHeight}};
}

// The corners turned clockwise on the screen by `rotation` degrees, each rounded to a whole pixel.
struct TurnedCorners {
  std::array<int, 4> x{};
  std::array<int, 4> y{};
  int left = 0, top = 0, right = 0, bottom = 0;  // bounds, which always take in the centre
};

TurnedCorners turnCorners(const Corners& corners, float rotation) {
  const float sine = static_cast<float>(std::sin(-static_cast<double>(rotation) / kDegreesPerRadian));
  const float cosine = static_cast<float>(std::cos(-static_cast<double>(rotation) / kDegreesPerRadian));
  TurnedCorners turned;
  for (std::size_t k = 0; k < 4; ++k) {
    const float px = corners.x[k];
    const float py = corners.y[k];
    turned.x[k] = platform::roundToInt(px * cosine + py * sine);
    turned.y[k] = platform::roundToInt(py * cosine - px * sine);
    turned.left = std::min(turned.left, turned.x[k]);
    turned.right = std::max(turned.right, turned.x[k]);
    turned.top = std::min(turned.top, turned.y[k]);
    turned.bottom = std::max(turned.bottom, turned.y[k]);
  }
  return turned;
}

// The picture's two triangles onto the destination with the turned corners moved to (x, y).
void drawTurned(platform::ImageHandle picture, int width, int height, const TurnedCorners& turned, int x, int y) {
  const float u = static_cast<float>(width - 1);
  const float v = static_cast<float>(height - 1);
  const std::array<float, 4> us{0, 0, u, u};
  const std::array<float, 4> vs{0, v, v, 0};
  std::array<platform::TexturedVertex, 4> corner;
  for (std::size_t k = 0; k < 4; ++k) {
    corner[k] = {static_cast<float>(turned.x[k] + x), static_cast<float>(turned.y[k] + y), us[k], vs[k]};
  }
  platform::drawQuad(picture, corner[0], corner[1], corner[2], corner[3]);
}

// ---- Held images -------------------------------------------------------------------------------------

// An image of the size for a record field: the `spare` one when it has that size (its pixels are
// the caller's to overwrite), else a new cleared one.
platform::ImageHandle imageOfSize(platform::ImageHandle& spare, int width, int height) {
  if (spare != platform::kNoImage) {
    if (platform::imageWidth(spare) == width && platform::imageHeight(spare) == height) {
      const platform::ImageHandle image = spare;
      spare = platform::kNoImage;
      return image;
    }
    platform::freeImage(spare);
    spare = platform::kNoImage;
  }
  return platform::createImage(width, height);
}

// Saves the destination's rectangle (x1, y1)–(x2, y2) as the sprite's background; parts outside the
// destination stay transparent, so putting it back leaves them alone.
void saveBackground(SpriteRecord& s, platform::ImageHandle& spare, int x1, int y1, int x2, int y2) {
  const platform::ImageHandle background = imageOfSize(spare, x2 - x1 + 1, y2 - y1 + 1);
  s.BACKGROUND = background;
  copyFromDestination(background, x1, y1);
  s.BACKX = fit16(x1, s.BACKX);
  s.BACKY = fit16(y1, s.BACKY);
}

void setBox(SpriteRecord& s, int x1, int y1, int x2, int y2) {
  s.CURRENTWIDTH = fit16(x2 - x1 + 1, s.CURRENTWIDTH);
  s.CURRENTHEIGHT = fit16(y2 - y1 + 1, s.CURRENTHEIGHT);
  s.X1 = fit16(x1, s.X1);
  s.Y1 = fit16(y1, s.Y1);
  s.X2 = fit16(x2, s.X2);
  s.Y2 = fit16(y2, s.Y2);
}

// The mask of an unrotated sprite: its picture pixel for pixel.
void copyIntoMask(SpriteRecord& s, platform::ImageHandle picture, int width, int height) {
  const platform::ImageHandle old = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  if (old != platform::kNoImage && platform::imageWidth(old) == width && platform::imageHeight(old) == height) {
    const platform::PixelAccess from = platform::lockPixels(picture);
    const platform::PixelAccess to = platform::lockPixels(old);
    std::memcpy(to.pixels, from.pixels, sizeof(platform::Colour) * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    platform::unlockPixels(old);
    return;
  }
  releaseHeld(s.MASK);
  s.MASK = platform::copyImage(picture);
}

// The mask of a rotated sprite: the turned picture, centred in a cleared image of the box's size.
void drawIntoMask(SpriteRecord& s, platform::ImageHandle picture, int width, int height, const TurnedCorners& turned) {
  platform::ImageHandle old = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  s.MASK = NOIMAGE;
  const platform::ImageHandle mask = imageOfSize(old, s.CURRENTWIDTH, s.CURRENTHEIGHT);
  platform::clearImage(mask, 0);
  s.MASK = mask;
  const int cx = platform::roundToInt(static_cast<float>(s.CURRENTWIDTH) / 2);
  const int cy = platform::roundToInt(static_cast<float>(s.CURRENTHEIGHT) / 2);
  const platform::ImageHandle target = platform::destination();
  platform::setDestination(mask);
  drawTurned(picture, width, height, turned, cx, cy);
  platform::setDestination(target);
}

void put(float x, float y, SpriteRecord& s) {
  // Take the sprite off the destination: its saved background goes back, and the image is kept as a
  // spare for this draw's save.
  platform::ImageHandle spare = platform::kNoImage;
  if (s.DRAWN != 0 && s.BEHAVIOUR != 0) {
    if (s.BACKGROUND != NOIMAGE) {
      spare = imageIn(s.BACKGROUND);
      platform::drawImage(spare, s.BACKX, s.BACKY);
    }
    s.BACKGROUND = NOIMAGE;
  } else if (s.VISIBLE != 0 && s.DRAWN == 0) {
    s.DRAWN = -1;
  }
  const auto dropSpare = [&spare] {
    if (spare != platform::kNoImage) platform::freeImage(spare);
  };

  if (s.MOTION != 0) {
    s.AX += s.XDIR;
    s.AY += s.YDIR;
  } else {
    s.AX = x;
    s.AY = y;
  }
  s.X = fit16(std::floor(s.AX), s.X);
  s.Y = fit16(std::floor(s.AY), s.Y);
  if (s.VISIBLE != -1) return dropSpare();  // a hidden sprite only moves

  if (s.AUTOANIMATE != 0) stepForward(s);
  int width, height;
  drawnSize(s, width, height);
  if (width < 1 || height < 1) {
    platform::createImage(width, height);  // the runtime reports the size it cannot make
    return dropSpare();
  }
  const CellPicture picture(SHEET[s.SHEET], s.CELL, s.FLIP, width, height);
  const Corners corners = cornersOf(width, height);

  if (s.MOTION != 0 && s.SPIN != 0) {
    s.ROTATION += s.SPIN;
    if (s.ROTATION < 0) s.ROTATION += 360;
    if (s.ROTATION >= 360) s.ROTATION -= 360;
  }
  const bool saves = s.DRAWN != 0 && s.BEHAVIOUR != 0;
  if (s.ROTATION != 0) {
    const platform::ImageHandle image = pictureImage(picture);
    const TurnedCorners turned = turnCorners(corners, s.ROTATION);
    const int x1 = s.X + turned.left;
    const int y1 = s.Y + turned.top;
    const int x2 = s.X + turned.right;
    const int y2 = s.Y + turned.bottom;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    drawTurned(image, width, height, turned, s.X, s.Y);
    if (s.COLLIDETYPE == PIXELDETECT) drawIntoMask(s, image, width, height, turned);
  } else {
    // Not centred symmetrically: width 5 at X = 100 covers columns 97 to 101, width 6 97 to 102.
    const int x1 = s.X + static_cast<int>(std::floor(corners.x[0]));
    const int y1 = s.Y + static_cast<int>(std::floor(corners.y[0]));
    const int x2 = s.X + static_cast<int>(std::floor(corners.x[2])) - 1;
    const int y2 = s.Y + static_cast<int>(std::floor(corners.y[2])) - 1;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    const platform::ImageHandle image = pictureImage(picture);
    platform::drawImage(image, x1, y1);
    if (s.COLLIDETYPE == PIXELDETECT) copyIntoMask(s, image, width, height);
  }
  dropSpare();
}

}  // namespace

namespace detail {

void forgetWorkingImages() {
  workingImages = {};
  drawCount = 0;
}

}  // namespace detail

void SPRITEPUT(float x, float y, std::int16_t handle) {
  if (SpriteRecord* s = checkedSprite("SPRITEPUT", handle)) put(x, y, *s);
}

void SPRITESTAMP(std::int16_t x, std::int16_t y, std::int16_t handle) {
  const SpriteRecord* s = checkedSprite("SPRITESTAMP", handle);
  if (s == nullptr) return;
  int width, height;
  drawnSize(*s, width, height);
  if (width < 1 || height < 1) {
    platform::createImage(width, height);  // the runtime reports the size it cannot make
    return;
  }
  const CellPicture picture(SHEET[s->SHEET], s->CELL, s->FLIP, width, height);
  const Corners corners = cornersOf(width, height);
  if (s->ROTATION != 0) {
    drawTurned(pictureImage(picture), width, height, turnCorners(corners, s->ROTATION), x, y);
    return;
  }
  const int x1 = x + static_cast<int>(std::floor(corners.x[0]));
  const int y1 = y + static_cast<int>(std::floor(corners.y[0]));
  platform::drawImage(pictureImage(picture), x1, y1);
}

void SPRITESHOW(std::int16_t handle) {
  SpriteRecord* s = checkedSprite("SPRITESHOW", handle);
  if (s == nullptr || s->VISIBLE == -1) return;
  s->VISIBLE = -1;
  put(s->X, s->Y, *s);
}

void SPRITEHIDE(std::int16_t handle) {
  SpriteRecord* s = checkedSprite("SPRITEHIDE", handle);
  if (s == nullptr) return;
  if (s->BEHAVIOUR != -1) SPRITEERROR("SPRITEHIDE", kCannotHide);
  if (s->DRAWN != 0) {
    if (s->BACKGROUND != NOIMAGE) platform::drawImage(imageIn(s->BACKGROUND), s->BACKX, s->BACKY);
    releaseHeld(s->BACKGROUND);
    s->DRAWN = 0;
  }
  s->VISIBLE = 0;
}

void SPRITEZOOM(std::int16_t handle, std::int16_t zoom) {
  SpriteRecord* s = checkedSprite("SPRITEZOOM", handle);
  if (s == nullptr) return;
  if (zoom <= 0) SPRITEERROR("SPRITEZOOM", kBadZoom);
  s->ZOOM = zoom;
}

void SPRITEROTATE(std::int16_t handle, float angle) {
  SpriteRecord* s = checkedSprite("SPRITEROTATE", handle);
  if (s == nullptr) return;
  if (angle < 0 || angle > 360) SPRITEERROR("SPRITEROTATE", kBadAngle);
  s->ROTATION = angle;
}

void SPRITEFLIP(std::int16_t handle, std::int16_t flip) {
  SpriteRecord* s = checkedSprite("SPRITEFLIP", handle);
  if (s == nullptr) return;
  if (flip < 0 || flip > 3) SPRITEERROR("SPRITEFLIP", kBadFlip);
  s->FLIP = flip;
}

}  // namespace sprite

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
#include "sprite/sprite_picture_cache.h"
#include "sprite/sprite_pixels.h"
#include "sprite/sprite_turned.h"

namespace sprite {

using namespace detail;

namespace {

constexpr double kDegreesPerRadian = 57.2957795131;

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

// The picture's two triangles onto `target` with the turned corners moved to (x, y).
void drawTurned(PictureView picture, const TurnedCorners& turned, int x, int y,
                platform::ImageHandle target = platform::destination()) {
  const float u = static_cast<float>(picture.width - 1);
  const float v = static_cast<float>(picture.height - 1);
  const std::array<float, 4> us{0, 0, u, u};
  const std::array<float, 4> vs{0, v, v, 0};
  std::array<TurnedCorner, 4> corners;
  for (std::size_t k = 0; k < 4; ++k) corners[k] = {turned.x[k] + x, turned.y[k] + y, us[k], vs[k]};
  drawTurnedPicture(picture, corners, target);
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
void copyIntoMask(SpriteRecord& s, PictureView picture) {
  if (picture.pixels == nullptr) return;
  platform::ImageHandle mask = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  if (mask == platform::kNoImage || platform::imageWidth(mask) != picture.width || platform::imageHeight(mask) != picture.height) {
    releaseHeld(s.MASK);
    mask = platform::createImage(picture.width, picture.height);
    if (mask == platform::kNoImage) return;
    s.MASK = mask;
  }
  const platform::PixelAccess to = platform::lockPixels(mask);
  std::memcpy(to.pixels, picture.pixels, sizeof(platform::Colour) * static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  platform::unlockPixels(mask);
}

// The mask of a rotated sprite: the turned picture, centred in a cleared image of the box's size.
void drawIntoMask(SpriteRecord& s, PictureView picture, const TurnedCorners& turned) {
  platform::ImageHandle old = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  s.MASK = NOIMAGE;
  const platform::ImageHandle mask = imageOfSize(old, s.CURRENTWIDTH, s.CURRENTHEIGHT);
  platform::clearImage(mask, 0);
  s.MASK = mask;
  const int cx = platform::roundToInt(static_cast<float>(s.CURRENTWIDTH) / 2);
  const int cy = platform::roundToInt(static_cast<float>(s.CURRENTHEIGHT) / 2);
  drawTurned(picture, turned, cx, cy, mask);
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
    const PictureView image = keptPicture(picture);
    const TurnedCorners turned = turnCorners(corners, s.ROTATION);
    const int x1 = s.X + turned.left;
    const int y1 = s.Y + turned.top;
    const int x2 = s.X + turned.right;
    const int y2 = s.Y + turned.bottom;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    drawTurned(image, turned, s.X, s.Y);
    if (s.COLLIDETYPE == PIXELDETECT) drawIntoMask(s, image, turned);
  } else {
    // Not centred symmetrically: width 5 at X = 100 covers columns 97 to 101, width 6 97 to 102.
    const int x1 = s.X + static_cast<int>(std::floor(corners.x[0]));
    const int y1 = s.Y + static_cast<int>(std::floor(corners.y[0]));
    const int x2 = s.X + static_cast<int>(std::floor(corners.x[2])) - 1;
    const int y2 = s.Y + static_cast<int>(std::floor(corners.y[2])) - 1;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    const PictureView image = keptPicture(picture);
    blendOntoDestination(image, x1, y1);
    if (s.COLLIDETYPE == PIXELDETECT) copyIntoMask(s, image);
  }
  dropSpare();
}

}  // namespace

namespace detail {

void forgetWorkingImages() { forgetKeptPictures(); }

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
    drawTurned(keptPicture(picture), turnCorners(corners, s->ROTATION), x, y);
    return;
  }
  const int x1 = x + static_cast<int>(std::floor(corners.x[0]));
  const int y1 = y + static_cast<int>(std::floor(corners.y[0]));
  blendOntoDestination(keptPicture(picture), x1, y1);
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

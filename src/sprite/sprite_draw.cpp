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

namespace sprite {

using namespace detail;

namespace {

constexpr double kDegreesPerRadian = 57.2957795131;

// ---- Working images ----------------------------------------------------------------------------------
// Every draw builds the sprite's picture (its cell, zoomed and mirrored) in a cleared image of the
// drawn size. The game draws every figure every frame, so those images are kept by size and cleared
// for the next draw instead of being made anew: the picture is the same either way.

struct WorkingImage {
  int width = 0;
  int height = 0;
  platform::ImageHandle image = platform::kNoImage;
  unsigned lastUse = 0;
};

constexpr std::size_t kWorkingImages = 24;  // more sizes than the game draws in one frame
std::array<WorkingImage, kWorkingImages> workingImages;
unsigned drawCount = 0;

// A cleared image of the size, or kNoImage after the runtime reported a size it cannot make.
platform::ImageHandle workingImage(int width, int height) {
  if (width < 1 || height < 1) return platform::createImage(width, height);  // reports the bad size
  ++drawCount;
  WorkingImage* oldest = &workingImages[0];
  for (WorkingImage& slot : workingImages) {
    if (slot.width == width && slot.height == height && platform::isImage(slot.image)) {
      slot.lastUse = drawCount;
      platform::clearImage(slot.image, 0);
      return slot.image;
    }
    if (slot.lastUse < oldest->lastUse) oldest = &slot;
  }
  if (platform::isImage(oldest->image)) platform::freeImage(oldest->image);
  *oldest = WorkingImage{width, height, platform::createImage(width, height), drawCount};
  return oldest->image;
}

// ---- The picture of one draw -------------------------------------------------------------------------

// The current cell at the sprite's zoom and mirroring, with the corners of the picture around its centre.
struct Picture {
  platform::ImageHandle image = platform::kNoImage;  // a working image, kept for later draws
  int width = 0;
  int height = 0;
  std::array<float, 4> cornerX{};  // top-left, bottom-left, bottom-right, top-right
  std::array<float, 4> cornerY{};
};

// Top-left pixel of a cell: cells count from 1, row by row, `columns` to a row.
void cellOrigin(int cell, int columns, int cellWidth, int cellHeight, int& sx, int& sy) {
  if (cell % columns == 0) {  // the last cell of a row
    sx = (columns - 1) * cellWidth;
    sy = cellHeight * (cell / columns - 1);
  } else {
    sx = cellWidth * (cell % columns - 1);
    sy = cellHeight * (cell / columns);
  }
}

Picture buildPicture(const SpriteRecord& s) {
  Picture picture;
  const SheetRecord& sheet = SHEET[s.SHEET];
  const int cellWidth = sheet.CELLWIDTH;
  const int cellHeight = sheet.CELLHEIGHT;
  int sx = 0;
  int sy = 0;
  // A sheet narrower than half a cell rounds to no columns; it still has its one, partly outside.
  cellOrigin(s.CELL, std::max<int>(sheet.COLUMNS, 1), cellWidth, cellHeight, sx, sy);
  int width = cellWidth;
  int height = cellHeight;
  if (s.ZOOM != 100) {
    const float scale = static_cast<float>(s.ZOOM) / 100.0f;
    width = platform::roundToInt(static_cast<float>(width) * scale);
    height = platform::roundToInt(static_cast<float>(height) * scale);
  }
  picture.image = workingImage(width, height);
  if (picture.image == platform::kNoImage) return picture;
  picture.width = width;
  picture.height = height;

  // Corners given right to left or bottom to top mirror the cell; cells past the sheet's edge
  // leave their outside part transparent.
  const int left = sx;
  const int right = sx + cellWidth - 1;
  const int top = sy;
  const int bottom = sy + cellHeight - 1;
  const bool mirrorX = s.FLIP == HORIZONTAL || s.FLIP == BOTH;
  const bool mirrorY = s.FLIP == VERTICAL || s.FLIP == BOTH;
  const platform::ImageHandle target = platform::destination();
  platform::setDestination(picture.image);
  platform::drawRegionFull(imageIn(sheet.IMAGE), mirrorX ? right : left, mirrorY ? bottom : top,
                           mirrorX ? left : right, mirrorY ? top : bottom);
  platform::setDestination(target);

  const float halfWidth = static_cast<float>(width) / 2;
  const float halfHeight = static_cast<float>(height) / 2;
  picture.cornerX = {-halfWidth, -halfWidth, halfWidth, halfWidth};
  picture.cornerY = {-halfHeight, halfHeight, halfHeight, -halfHeight};
  return picture;
}

// The corners turned clockwise on the screen by `rotation` degrees, each rounded to a whole pixel.
struct TurnedCorners {
  std::array<int, 4> x{};
  std::array<int, 4> y{};
  int left = 0, top = 0, right = 0, bottom = 0;  // bounds, which always take in the centre
};

TurnedCorners turnCorners(const Picture& picture, float rotation) {
  const float sine = static_cast<float>(std::sin(-static_cast<double>(rotation) / kDegreesPerRadian));
  const float cosine = static_cast<float>(std::cos(-static_cast<double>(rotation) / kDegreesPerRadian));
  TurnedCorners turned;
  for (std::size_t k = 0; k < 4; ++k) {
    const float px = picture.cornerX[k];
    const float py = picture.cornerY[k];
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
void drawTurned(const Picture& picture, const TurnedCorners& turned, int x, int y) {
  const float u = static_cast<float>(picture.width - 1);
  const float v = static_cast<float>(picture.height - 1);
  const std::array<float, 4> us{0, 0, u, u};
  const std::array<float, 4> vs{0, v, v, 0};
  std::array<platform::TexturedVertex, 4> corner;
  for (std::size_t k = 0; k < 4; ++k) {
    corner[k] = {static_cast<float>(turned.x[k] + x), static_cast<float>(turned.y[k] + y), us[k], vs[k]};
  }
  platform::drawQuad(picture.image, corner[0], corner[1], corner[2], corner[3]);
}

// ---- Held images -------------------------------------------------------------------------------------

// An image of the size for a record field: the `spare` one cleared when it has that size, else a new one.
platform::ImageHandle clearedImage(platform::ImageHandle& spare, int width, int height) {
  if (spare != platform::kNoImage) {
    if (platform::imageWidth(spare) == width && platform::imageHeight(spare) == height) {
      const platform::ImageHandle image = spare;
      spare = platform::kNoImage;
      platform::clearImage(image, 0);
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
  const platform::ImageHandle target = platform::destination();
  const platform::ImageHandle background = clearedImage(spare, x2 - x1 + 1, y2 - y1 + 1);
  s.BACKGROUND = background;
  platform::setDestination(background);
  platform::drawRegionFull(target, x1, y1, x2, y2);
  platform::setDestination(target);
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
void copyIntoMask(SpriteRecord& s, const Picture& picture) {
  const platform::ImageHandle old = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  if (old != platform::kNoImage && platform::imageWidth(old) == picture.width &&
      platform::imageHeight(old) == picture.height) {
    const platform::PixelAccess from = platform::lockPixels(picture.image);
    const platform::PixelAccess to = platform::lockPixels(old);
    std::memcpy(to.pixels, from.pixels, sizeof(platform::Colour) * static_cast<std::size_t>(from.width * from.height));
    platform::unlockPixels(old);
    platform::unlockPixels(picture.image);
    return;
  }
  releaseHeld(s.MASK);
  s.MASK = platform::copyImage(picture.image);
}

// The mask of a rotated sprite: the turned picture in an image of the box's size, centred.
void drawIntoMask(SpriteRecord& s, const Picture& picture, const TurnedCorners& turned) {
  platform::ImageHandle old = s.MASK == NOIMAGE ? platform::kNoImage : imageIn(s.MASK);
  s.MASK = NOIMAGE;
  const platform::ImageHandle mask = clearedImage(old, s.CURRENTWIDTH, s.CURRENTHEIGHT);
  s.MASK = mask;
  const int cx = platform::roundToInt(static_cast<float>(s.CURRENTWIDTH) / 2);
  const int cy = platform::roundToInt(static_cast<float>(s.CURRENTHEIGHT) / 2);
  const platform::ImageHandle target = platform::destination();
  platform::setDestination(mask);
  drawTurned(picture, turned, cx, cy);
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
  const Picture picture = buildPicture(s);
  if (picture.image == platform::kNoImage) return dropSpare();  // the runtime reported the size

  if (s.MOTION != 0 && s.SPIN != 0) {
    s.ROTATION += s.SPIN;
    if (s.ROTATION < 0) s.ROTATION += 360;
    if (s.ROTATION >= 360) s.ROTATION -= 360;
  }
  const bool saves = s.DRAWN != 0 && s.BEHAVIOUR != 0;
  if (s.ROTATION != 0) {
    const TurnedCorners turned = turnCorners(picture, s.ROTATION);
    const int x1 = s.X + turned.left;
    const int y1 = s.Y + turned.top;
    const int x2 = s.X + turned.right;
    const int y2 = s.Y + turned.bottom;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    drawTurned(picture, turned, s.X, s.Y);
    if (s.COLLIDETYPE == PIXELDETECT) drawIntoMask(s, picture, turned);
  } else {
    // Not centred symmetrically: width 5 at X = 100 covers columns 97 to 101, width 6 97 to 102.
    const int left = static_cast<int>(std::floor(picture.cornerX[0]));
    const int top = static_cast<int>(std::floor(picture.cornerY[0]));
    const int right = static_cast<int>(std::floor(picture.cornerX[2]));
    const int bottom = static_cast<int>(std::floor(picture.cornerY[2]));
    const int x1 = s.X + left;
    const int y1 = s.Y + top;
    const int x2 = s.X + right - 1;
    const int y2 = s.Y + bottom - 1;
    if (saves) saveBackground(s, spare, x1, y1, x2, y2);
    setBox(s, x1, y1, x2, y2);
    platform::drawImage(picture.image, x1, y1);
    if (s.COLLIDETYPE == PIXELDETECT) copyIntoMask(s, picture);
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
  const Picture picture = buildPicture(*s);
  if (picture.image == platform::kNoImage) return;
  if (s->ROTATION != 0) {
    drawTurned(picture, turnCorners(picture, s->ROTATION), x, y);
  } else {
    platform::drawImage(picture.image, x + static_cast<int>(std::floor(picture.cornerX[0])),
                        y + static_cast<int>(std::floor(picture.cornerY[0])));
  }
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

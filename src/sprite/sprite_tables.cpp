// Sheets and sprites by handle: loading sheets, creating, copying and freeing sprites, the handle check.
#include <limits>
#include <string>

#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/rounding.h"
#include "sprite/sprite.h"
#include "sprite/sprite_internal.h"
#include "sprite/sprite_picture_cache.h"
#include "sprite/sprite_pixels.h"

namespace sprite {

namespace detail {

SpriteRecord* checkedSprite(std::string_view routine, std::int16_t handle) {
  if (handle > SPRITE.top()) SPRITEERROR(routine, kNoSuchSprite);
  if (handle < 0) {
    platform::raiseError(platform::kSubscriptOutOfRange, "sprite handle " + std::to_string(handle));
    return nullptr;
  }
  SpriteRecord& record = SPRITE[handle];
  if (record.INUSE != -1) SPRITEERROR(routine, kSpriteNotInUse);
  return &record;
}

std::int16_t fit16(double value, std::int16_t fallback) {
  if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())) {
    platform::raiseError(platform::kOverflow);
    return fallback;
  }
  return static_cast<std::int16_t>(value);
}

platform::ImageHandle imageIn(double field) { return platform::roundToInt(field); }

void releaseHeld(double& field) {
  if (field != NOIMAGE) platform::freeImage(imageIn(field));
  field = NOIMAGE;
}

}  // namespace detail

using namespace detail;

namespace {

// The colour of the first fully transparent pixel, row by row from the top, or -1 if there is none.
double firstClearColour(platform::ImageHandle image) {
  const platform::PixelAccess access = platform::lockPixels(image);
  double colour = -1;
  const std::size_t count = static_cast<std::size_t>(access.width) * static_cast<std::size_t>(access.height);
  for (std::size_t i = 0; access.pixels != nullptr && i < count; ++i) {
    if (platform::alphaOf(access.pixels[i]) == 0) {
      colour = access.pixels[i];
      break;
    }
  }
  platform::unlockPixels(image);
  return colour;
}

}  // namespace

std::int16_t SPRITESHEETLOAD(const std::string& file, std::int16_t cellWidth, std::int16_t cellHeight,
                             std::int32_t transparency) {
  if (!platform::fileExists(file)) SPRITEERROR("SPRITESHEETLOAD", kNoSuchSheet);
  const int handle = SHEET.findSlot();
  SheetRecord& sheet = SHEET[handle];
  const platform::ImageHandle image = platform::loadImage(file);
  sheet.IMAGE = image;
  sheet.INUSE = -1;
  sheet.SHEETWIDTH = fit16(platform::imageWidth(image), 0);
  sheet.SHEETHEIGHT = fit16(platform::imageHeight(image), 0);
  sheet.CELLWIDTH = cellWidth;
  sheet.CELLHEIGHT = cellHeight;
  // A 250-pixel sheet of 100-pixel cells has 2 columns, a 350-pixel one 4.
  const float columns = static_cast<float>(sheet.SHEETWIDTH) / static_cast<float>(cellWidth);
  sheet.COLUMNS = fit16(platform::roundHalfEven(columns), 0);
  if (transparency == AUTOTRANSPARENCY) {
    sheet.TRANSPARENT = firstClearColour(image);
  } else if (transparency == NOTRANSPARENCY) {
    sheet.TRANSPARENT = -1;
  } else {
    sheet.TRANSPARENT = transparency;
  }
  keepAsDrawn(image);
  forgetKeptPicturesOf(platform::imageSerial(image));
  return static_cast<std::int16_t>(handle);
}

std::int16_t SPRITENEW(std::int16_t sheet, std::int16_t cell, std::int16_t behaviour) {
  if (sheet > SHEET.top()) SPRITEERROR("SPRITENEW", kNoSuchSheet);
  if (sheet < 0) {
    platform::raiseError(platform::kSubscriptOutOfRange, "sheet handle " + std::to_string(sheet));
    return 0;
  }
  if (SHEET[sheet].INUSE != -1) SPRITEERROR("SPRITENEW", kSheetNotInUse);
  const int handle = SPRITE.findSlot();
  SpriteRecord fresh;
  fresh.INUSE = -1;
  fresh.SHEET = sheet;
  fresh.VISIBLE = -1;
  fresh.BEHAVIOUR = behaviour;
  fresh.MASK = NOIMAGE;  // a freed slot's images were released with it
  fresh.BACKGROUND = NOIMAGE;
  fresh.CELL = cell;
  fresh.ANIDIR = 1;
  fresh.ANISTART = 1;
  fresh.ANIEND = 1;
  fresh.TRANSPARENT = SHEET[sheet].TRANSPARENT;
  fresh.ZOOM = 100;
  fresh.LAYER = 1;
  fresh.MOUSEAX = fresh.MOUSEAY = fresh.MOUSEX = fresh.MOUSEY = NOMOUSEPOSITION;
  SPRITE[handle] = fresh;
  return static_cast<std::int16_t>(handle);
}

std::int16_t SPRITECOPY(std::int16_t handle) {
  if (checkedSprite("SPRITECOPY", handle) == nullptr) return 0;
  const int copy = SPRITE.findSlot();  // may grow the table: take the source record after it
  SpriteRecord& record = SPRITE[copy];
  record = SPRITE[handle];
  // Each sprite releases its own images, so the copy shares none: it starts undrawn, and a copy that
  // tests pixels starts with a placeholder mask of its own, as choosing pixel collision gives.
  record.DRAWN = 0;
  record.BACKGROUND = NOIMAGE;
  record.MASK = record.COLLIDETYPE == PIXELDETECT ? platform::createImage(1, 1) : NOIMAGE;
  return static_cast<std::int16_t>(copy);
}

void SPRITEFREE(std::int16_t handle) {
  SpriteRecord* record = checkedSprite("SPRITEFREE", handle);
  if (record == nullptr) return;
  if (record->BEHAVIOUR != 0 && record->DRAWN == -1 && record->BACKGROUND != NOIMAGE) {
    platform::drawImage(imageIn(record->BACKGROUND), record->BACKX, record->BACKY);
  }
  releaseHeld(record->BACKGROUND);
  releaseHeld(record->MASK);  // nothing of a freed sprite outlives it
  if (handle == SPRITE.top() && handle != 1) {
    SPRITE.shrink();
  } else {
    record->INUSE = 0;
  }
}

void resetSpriteLibrary() {
  SPRITE.reset();
  SHEET.reset();
  forgetWorkingImages();
}

}  // namespace sprite

// The pixel work of a draw, on the images' memory: the picture of a cell, its unturned copy onto the
// destination, and the saved background.
#pragma once

#include <vector>

#include "platform/image.h"
#include "sprite/spritetop.h"

namespace sprite::detail {

// Turns a freshly loaded sheet picture into the form every draw reads it in: each pixel as it lands
// when blended over transparent black (clear ones transparent black, every other one unchanged).
// Drawing reads this form only, so it is worked out once per sheet instead of once per pixel per draw;
// nothing outside the library sees a sheet's picture.
void keepAsDrawn(platform::ImageHandle sheetImage);

// The picture of one draw: a cell of a sheet scaled to the drawn size by nearest pixel and mirrored,
// exactly as the runtime's rectangle copy lays it into a cleared image (the sheet being in the form
// keepAsDrawn leaves it in): nothing where the cell lies off the sheet.
struct CellPicture {
  platform::ImageHandle sheet = platform::kNoImage;
  int sx = 0, sy = 0;                  // the cell's top-left pixel on the sheet
  int cellWidth = 0, cellHeight = 0;
  int width = 0, height = 0;           // drawn size
  bool mirrorX = false, mirrorY = false;

  CellPicture() = default;
  CellPicture(const SheetRecord& record, int cell, int flip, int drawnWidth, int drawnHeight);
  bool operator==(const CellPicture&) const = default;

  // Writes the picture's width × height pixels, row by row, every pixel.
  void fill(platform::Colour* out) const;
};

// A picture in the library's own memory: rows top to bottom, no padding.
struct PictureView {
  const platform::Colour* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Blends the picture onto the destination with its top-left pixel at (x, y), clipped to the destination:
// what the runtime's image copy does with an image of these pixels.
void blendOntoDestination(PictureView picture, int x, int y);

// Fills `image` with the destination's rectangle from (x, y) of the image's size, each pixel blended
// over transparent black, transparent where the rectangle leaves the destination.
void copyFromDestination(platform::ImageHandle image, int x, int y);

}  // namespace sprite::detail

// What the library's routines share among themselves: the handle check, number conversions, the
// images held in record fields, the animation step and the lines of the error report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "sprite/spritetop.h"

namespace sprite::detail {

// Error numbers of the library's own report.
enum SpriteErrorCode : int {
  kNoSuchSprite = 100,
  kSpriteNotInUse = 101,
  kCannotHide = 102,
  kBadZoom = 103,
  kBadAngle = 104,
  kBadFlip = 105,
  kNoSuchSheet = 106,
  kSheetNotInUse = 107,
};

// The check every routine makes on a sprite handle before anything else: a handle past the table's
// top or a free slot stops the program with the library's report. A negative handle is outside the
// table: that goes to the runtime's error report, and when the player continues the result is
// nullptr and the routine does nothing.
SpriteRecord* checkedSprite(std::string_view routine, std::int16_t handle);

// Stores a computed value in a 16-bit field; a value that does not fit is the runtime's overflow
// error, after which the field keeps `fallback`.
std::int16_t fit16(double value, std::int16_t fallback);

// ---- Images held in record fields (stored as floats, NOIMAGE when none) ----------------------------

platform::ImageHandle imageIn(double field);
// Releases the image a field holds, if any, and marks the field empty.
void releaseHeld(double& field);

// ---- Animation -----------------------------------------------------------------------------------

// One forward step in the sprite's mode (SPRITENEXT, and every draw with automatic animation).
void stepForward(SpriteRecord& s);

// ---- Drawing state -------------------------------------------------------------------------------

// Forgets the pictures the drawing code keeps between draws (their run is over).
void forgetWorkingImages();

// ---- Error report --------------------------------------------------------------------------------

// The lines of the library's error report for a routine and an error number.
std::vector<std::string> errorReportLines(std::string_view routine, int code);

}  // namespace sprite::detail

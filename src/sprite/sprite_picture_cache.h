// The pictures of earlier draws, kept by sheet, cell, drawn size and mirroring while the sheet is unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sprite/sprite_pixels.h"

namespace sprite::detail {

// At most this many bytes of pictures are kept: every cell of a flock of birds in both directions,
// the other kinds of a stage beside them, and room for the explosions running through their cells.
// A single picture larger than that is kept only until the next one is made.
inline constexpr std::size_t kKeptPictureBytes = std::size_t{2} << 20;

// The pixels of the picture: kept from an earlier draw when the sheet image is the same one with the same
// pixels, made now otherwise. Valid until the next call. A picture the runtime could not hold as an
// image (a sprite zoomed to thousands of percent) is refused with the runtime's error and comes back
// without pixels.
PictureView keptPicture(const CellPicture& picture);

// Forgets every kept picture (a new run or a fresh library).
void forgetKeptPictures();
// Forgets the pictures made from a sheet of this serial: a sheet just loaded. Serials start anew with
// every run, so a picture kept from the last run's sheet could otherwise pass for the new one's.
void forgetKeptPicturesOf(std::uint64_t sheetSerial);

// How many pictures and bytes are kept now (tests and measurements).
std::size_t keptPictureCount();
std::size_t keptPictureBytes();

}  // namespace sprite::detail

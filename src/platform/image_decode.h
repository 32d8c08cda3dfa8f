// Pictures recognised by content (PNG, JPEG, GIF, BMP) decoded to 32-bit pixels within the runtime's limits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/image.h"

namespace platform {

// A picture file declares its size before any pixel: larger ones are refused before anything is allocated.
// The game draws nothing larger than its 800 x 600 screen; 2^24 pixels (64 MB decoded) leave ample room for
// sheets and backgrounds many times that, while a hostile header cannot take the game to gigabytes.
constexpr int kMaxPictureSide = 32767;
constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 24;

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::shared_ptr<Colour[]> pixels;  // width × height, rows top to bottom
};

// The first frame of a PNG, JPEG, GIF or BMP file. Nothing for any other content, a damaged or cut-off
// file, or one over the size limits; never an exception or an end of the program.
std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes);

}  // namespace platform

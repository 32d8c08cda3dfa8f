// Inside picture decoding: one decoder per format, and the pixel buffer they all decode into.
#pragma once

#include <optional>
#include <span>

#include "platform/image_decode.h"

namespace platform::detail {

// A zeroed (fully transparent) picture of this size, or nothing when it is over the limits or the memory
// is not there. Pages no decoder writes are never touched, so a damaged file that stops early costs little.
std::optional<DecodedPicture> newPicture(std::int64_t width, std::int64_t height);
bool withinPictureLimits(std::int64_t width, std::int64_t height);

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes);
std::optional<DecodedPicture> decodeJpeg(std::span<const std::uint8_t> bytes);
std::optional<DecodedPicture> decodeGif(std::span<const std::uint8_t> bytes);
std::optional<DecodedPicture> decodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace platform::detail

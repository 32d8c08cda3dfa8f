// Picture files by content: the format is told by the first bytes, never by the name.
#include "platform/image_decode.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/image_formats.h"

namespace platform {

// The decoders write blue, green, red, alpha bytes straight into the pixels.
static_assert(std::endian::native == std::endian::little, "Colour is stored as blue, green, red, alpha bytes");

namespace detail {

bool withinPictureLimits(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

std::optional<DecodedPicture> newPicture(std::int64_t width, std::int64_t height) {
  if (!withinPictureLimits(width, height)) return std::nullopt;
  // calloc: large blocks come zeroed from the system without being written, unlike a value-initialised array.
  auto* memory = static_cast<Colour*>(std::calloc(std::size_t(width) * std::size_t(height), sizeof(Colour)));
  if (!memory) return std::nullopt;
  DecodedPicture picture;
  picture.width = int(width);
  picture.height = int(height);
  picture.pixels = std::shared_ptr<Colour[]>(memory, [](Colour* p) { std::free(p); });
  return picture;
}

}  // namespace detail

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view tag) {
  return bytes.size() >= tag.size() && std::memcmp(bytes.data(), tag.data(), tag.size()) == 0;
}

}  // namespace

std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes) {
  using namespace std::string_view_literals;
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n"sv)) return detail::decodePng(bytes);
  if (startsWith(bytes, "\xff\xd8\xff"sv)) return detail::decodeJpeg(bytes);
  if (startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv)) return detail::decodeGif(bytes);
  if (startsWith(bytes, "BM"sv)) return detail::decodeBmp(bytes);
  return std::nullopt;
}

}  // namespace platform

// PNG pictures through libpng: every colour type and depth to 8-bit blue, green, red, alpha.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/image_formats.h"

namespace platform::detail {
namespace {

// Text and colour-profile chunks can hold compressed data of their own; the runtime shows none of it.
constexpr std::size_t kMaxChunkBytes = std::size_t(8) << 20;
constexpr png_byte kIgnoredChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0hIST\0pCAL\0sCAL\0";
constexpr int kIgnoredChunkCount = 9;

struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

void readSource(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "cut off");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

// libpng's own handlers print to the terminal; a damaged picture is only a failed load.
[[noreturn]] void fail(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Everything that longjmp may leave lives in the caller: only plain values are local here.
bool read(png_structp png, png_infop info, Source& source, std::optional<DecodedPicture>& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, readSource);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, kIgnoredChunkCount);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!withinPictureLimits(width, height)) return false;
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);  // the high byte, as the game's pictures have always been read
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(width) * sizeof(Colour)) return false;

  picture = newPicture(width, height);
  if (!picture) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y)
      png_read_row(png, reinterpret_cast<png_bytep>(picture->pixels.get() + std::size_t(y) * width), nullptr);
  return true;
}

}  // namespace

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  Source source{bytes};
  std::optional<DecodedPicture> picture;
  const bool ok = info && read(png, info, source, picture);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return std::nullopt;
  return picture;
}

}  // namespace platform::detail

// JPEG pictures through libjpeg-turbo: grey, colour and CMYK files to blue, green, red, alpha.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "platform/image_formats.h"

namespace platform::detail {
namespace {

// A progressive file is held whole as coefficients while it decodes: this covers 40 million colour pixels,
// and a tiny file that declares a vast picture stops here instead of taking gigabytes.
constexpr long kMaxWorkingMemory = 256L << 20;
// Every scan of a progressive file walks the whole picture: ordinary files have about ten.
constexpr int kMaxScans = 100;

struct Failure {
  jpeg_error_mgr manager;  // first: libjpeg hands this back as the error manager
  std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Failure*>(cinfo->err)->jump, 1); }

// Picture data that ends before the last row (the file is cut off, or a marker comes early) is damage:
// the decoder would paint the rest grey and call it done, even for a tiny file that declares a vast
// picture. Other warnings (stray bytes between markers) are common in real files and harmless.
void onMessage(j_common_ptr cinfo, int level) {
  const int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) fail(cinfo);
}

void onProgress(j_common_ptr cinfo) {
  const auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (decoder->input_scan_number > kMaxScans) fail(cinfo);
}

// Adobe CMYK (stored inverted): each colour channel scaled by the black channel.
std::uint8_t scaled(int value, int black) {
  const int product = value * black + 128;
  return std::uint8_t((product + (product >> 8)) >> 8);
}

void cmykToBgra(const std::uint8_t* in, std::uint8_t* out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, in += 4, out += 4) {
    out[0] = scaled(in[2], in[3]);
    out[1] = scaled(in[1], in[3]);
    out[2] = scaled(in[0], in[3]);
    out[3] = 255;
  }
}

// Everything that longjmp may leave lives in the caller: only plain values are local here.
bool read(jpeg_decompress_struct& cinfo, Failure& failure, jpeg_progress_mgr& progress,
          std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& row,
          std::optional<DecodedPicture>& picture) {
  if (setjmp(failure.jump)) return false;
  jpeg_create_decompress(&cinfo);  // clears everything but the error manager
  cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!withinPictureLimits(cinfo.image_width, cinfo.image_height)) return false;
  // Grey, colour and RGB files come out as blue, green, red, alpha directly; CMYK through a row of its own.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&cinfo);
  if (!withinPictureLimits(cinfo.output_width, cinfo.output_height)) return false;

  picture = newPicture(cinfo.output_width, cinfo.output_height);
  if (!picture) return false;
  const std::size_t width = cinfo.output_width;
  const bool direct = cinfo.out_color_space == JCS_EXT_BGRA;
  if (!direct) row.resize(width * std::size_t(cinfo.output_components));
  while (cinfo.output_scanline < cinfo.output_height) {
    auto* out = reinterpret_cast<std::uint8_t*>(picture->pixels.get() + std::size_t(cinfo.output_scanline) * width);
    JSAMPROW target = direct ? out : row.data();
    if (jpeg_read_scanlines(&cinfo, &target, 1) != 1) return false;
    if (cmyk) cmykToBgra(row.data(), out, width);
  }
  return true;
}

}  // namespace

std::optional<DecodedPicture> decodeJpeg(std::span<const std::uint8_t> bytes) {
  jpeg_decompress_struct cinfo{};
  Failure failure{};
  cinfo.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = fail;
  failure.manager.emit_message = onMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = onProgress;
  std::vector<std::uint8_t> row;
  std::optional<DecodedPicture> picture;
  const bool ok = read(cinfo, failure, progress, bytes, row, picture);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return std::nullopt;
  return picture;
}

}  // namespace platform::detail

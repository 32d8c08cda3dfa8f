// GIF pictures through giflib: the first frame on the picture's see-through canvas, with its transparent colour.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/image_formats.h"

namespace platform::detail {
namespace {

struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int readSource(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<Source*>(gif->UserData);
  const std::size_t n = std::min(std::size_t(std::max(count, 0)), source->bytes.size() - source->at);
  if (n > 0) std::memcpy(out, source->bytes.data() + source->at, n);
  source->at += n;
  return int(n);
}

struct Closer {
  GifFileType* gif;
  ~Closer() {
    int ignored = 0;
    if (gif) DGifCloseFile(gif, &ignored);
  }
};

// The transparent colour index of a graphic control block, or -1.
int transparentIndex(const GifByteType* block) {
  if (block[0] != 4) return -1;  // a block of another length is skipped whole
  return (block[1] & 1) ? block[4] : -1;
}

// Interlaced frames store every eighth row from 0, every eighth from 4, every fourth from 2, then the odd rows.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(std::size_t(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  return order;
}

}  // namespace

std::optional<DecodedPicture> decodeGif(std::span<const std::uint8_t> bytes) {
  Source source{bytes};
  int error = 0;
  Closer file{DGifOpen(&source, readSource, &error)};
  GifFileType* gif = file.gif;
  if (!gif || !withinPictureLimits(gif->SWidth, gif->SHeight)) return std::nullopt;

  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return std::nullopt;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return std::nullopt;
      if (code == GRAPHICS_EXT_FUNC_CODE && block) transparent = transparentIndex(block);
      while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return std::nullopt;
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) return std::nullopt;  // the end before any frame, or junk
    break;
  }

  if (DGifGetImageDesc(gif) == GIF_ERROR) return std::nullopt;
  const GifImageDesc& frame = gif->Image;
  if (frame.Left < 0 || frame.Top < 0 || frame.Width < 0 || frame.Height < 0 ||
      std::int64_t(frame.Left) + frame.Width > gif->SWidth || std::int64_t(frame.Top) + frame.Height > gif->SHeight)
    return std::nullopt;
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colours) return std::nullopt;

  auto picture = newPicture(gif->SWidth, gif->SHeight);
  if (!picture) return std::nullopt;
  Colour* canvas = picture->pixels.get();
  const std::size_t canvasWidth = std::size_t(gif->SWidth);
  if (frame.Width > 0) {
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
      if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return std::nullopt;
      Colour* out = canvas + std::size_t(frame.Top + y) * canvasWidth + std::size_t(frame.Left);
      for (std::size_t x = 0; x < line.size(); ++x) {
        // The transparent colour, and an index past the colour table, leave the canvas see-through.
        const int index = line[x];
        if (index == transparent || index >= colours->ColorCount) continue;
        const GifColorType& c = colours->Colors[index];
        out[x] = rgb(c.Red, c.Green, c.Blue);
      }
    }
  }

  // Outside the first frame the canvas stays see-through, whatever background colour the file names (as
  // picture viewers show it); those pixels are never written, so a vast canvas around a small frame
  // costs no memory until it is drawn into.
  return picture;
}

}  // namespace platform::detail

// Inside the image table: what an image holds, and the handle check every image operation starts with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/image.h"

namespace platform::detail {

struct Image {
  std::shared_ptr<Colour[]> pixels;  // width × height, shared with placements queued for presentation
  int width = 0;
  int height = 0;
  ImageKind kind = ImageKind::Software;
  Colour foreground = rgb(255, 255, 255);
  Colour background = rgb(0, 0, 0);
  FontHandle font = 0;               // the built-in font
  std::uint64_t serial = 0;          // unique for the whole run, never reused (the display caches by it)
  std::uint64_t revision = 0;        // grows at every change of the pixels

  Colour* row(int y) { return pixels.get() + std::size_t(y) * std::size_t(width); }
  void changed() { ++revision; }
};

// The live image of a handle, or null after raising error kInvalidHandle.
Image* findImage(ImageHandle handle, const Here& where);
// The live image of a handle, or null; no error.
Image* peekImage(ImageHandle handle);

}  // namespace platform::detail

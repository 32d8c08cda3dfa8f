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
  int locks = 0;                     // lockPixels calls not yet matched by unlockPixels

  Colour* row(int y) { return pixels.get() + std::size_t(y) * std::size_t(width); }
  void changed() { ++revision; }
  // Call before changing pixels in place. Placements of a hardware image share its pixels until the
  // window thread has uploaded them; while any does, the image goes on in a copy of its own and the
  // placements keep what was placed (copy on write). Costs one count test when nothing is shared.
  void prepareToWrite() {
    if (pixels.use_count() > 1) pixels = copyOfPixels();
  }
  // A fresh copy of the pixels (placements of a locked image take one: its memory may change any time).
  std::shared_ptr<Colour[]> copyOfPixels() const;
};

// The live image of a handle, or null after raising error kInvalidHandle.
Image* findImage(ImageHandle handle, const Here& where);
// The live image of a handle, or null; no error.
Image* peekImage(ImageHandle handle);

}  // namespace platform::detail

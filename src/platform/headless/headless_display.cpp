// Composing presented frames in memory, and writing pictures to PNG for looking at them.
#include "platform/headless/headless_display.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/present.h"

namespace platform::headless {

void HeadlessDisplay::present(const PresentedFrame& frame) {
  // Counted before the callback, so the first frame is number 1, and counted even when composing
  // is skipped below.
  ++presents_;
  if (onPresent) onPresent(frame, presents_);
  // Returning here leaves the previously kept picture and its size untouched, so they may be older
  // than the count suggests.
  if (!keepLastFrame) return;
  width_ = frame.width;
  height_ = frame.height;
  // The screen is copied first so that composing works on our own buffer.
  frame_.assign(frame.screen, frame.screen + std::size_t(frame.width) * std::size_t(frame.height));
  composeFrame(frame, frame_.data());
}

bool HeadlessDisplay::writePng(const std::string& path) const {
  // The qualified name is needed because this member hides the free function.
  return !frame_.empty() && headless::writePng(path, frame_.data(), width_, height_, false);
}

bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool keepAlpha) {
  const int channels = keepAlpha ? 4 : 3;
  std::vector<unsigned char> bytes(std::size_t(width) * std::size_t(height) * std::size_t(channels));
  for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i) {
    const std::uint32_t c = pixels[i];
    unsigned char* out = bytes.data() + i * std::size_t(channels);
    // PNG wants the bytes as red, green, blue: 0x00FF8040 gives 255, 128, 64.
    out[0] = (c >> 16) & 255;
    out[1] = (c >> 8) & 255;
    out[2] = c & 255;
    if (keepAlpha) out[3] = c >> 24;
  }
  return stbi_write_png(path.c_str(), width, height, channels, bytes.data(), width * channels) != 0;
}

}  // namespace platform::headless

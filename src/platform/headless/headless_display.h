// The headless display: presented frames composed in memory, the last one kept for tests and PNG dumps.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::headless {

class HeadlessDisplay final : public Display {
 public:
  // Counts the frame, hands it to `onPresent`, then composes the screen and the placements in software
  // and keeps the result (unless `keepLastFrame` is off).
  void present(const PresentedFrame& frame) override;

  // Run at every present with the frame's number (1 for the first) while the frame is still valid.
  std::function<void(const PresentedFrame& frame, int number)> onPresent;
  // Long runs that look only at chosen frames skip composing every one.
  bool keepLastFrame = true;

  // The last presented frame (width × height pixels, empty before the first present).
  const std::vector<std::uint32_t>& lastFrame() const { return frame_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel (x, y) of the last presented frame; a place outside it (or no frame yet) throws
  // std::out_of_range, so a test that looks in the wrong place fails rather than reading a neighbour.
  std::uint32_t pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("no such pixel in the last frame");
    return frame_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  }
  // How many frames were presented.
  int presentCount() const { return presents_; }
  // Writes the last frame as an opaque RGB PNG (the window shows no alpha); false on failure.
  bool writePng(const std::string& path) const;

 private:
  std::vector<std::uint32_t> frame_;
  int width_ = 0;
  int height_ = 0;
  int presents_ = 0;
};

// Writes pixels (alpha·2^24 + red·2^16 + green·2^8 + blue) as a PNG, with alpha when `keepAlpha`.
bool writePng(const std::string& path, const std::uint32_t* pixels, int width, int height, bool keepAlpha);

}  // namespace platform::headless

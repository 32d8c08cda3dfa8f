// The headless window: remembers what the game asked of the window, for tests to check.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::headless {

class HeadlessWindow final : public WindowControl {
 public:
  void setTitle(std::string_view t) override { title = t; }
  void setIcon(const std::uint32_t* pixels, int width, int height) override {
    icon.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    iconWidth = width;
    iconHeight = height;
  }
  void showPointer(bool shown) override { pointerShown = shown; }
  void setMode(ScreenMode m) override {
    current = m;
    ++modeSwitches;
  }
  ScreenMode mode() override { return current; }
  bool minimised() override { return isMinimised; }
  void waitUntilExists() override {}
  void waitUntilShown() override {}

  std::string title;
  std::vector<std::uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  bool pointerShown = true;
  ScreenMode current = ScreenMode::Windowed;
  int modeSwitches = 0;     // how often the mode was actually switched
  bool isMinimised = false;  // a test may minimise the window
};

}  // namespace platform::headless

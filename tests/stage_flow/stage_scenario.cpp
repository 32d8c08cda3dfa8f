// The stage-flow scenarios' screen helpers and clicking player.
#include "stage_scenario.h"

#include <filesystem>

#include "platform/headless/headless_display.h"
#include "platform/runtime.h"

namespace stage_flow_test {

std::vector<std::uint32_t> screenPixels() {
  const auto access = platform::lockPixels(platform::screenImage());
  std::vector<std::uint32_t> pixels(access.pixels, access.pixels + std::size_t(access.width) * std::size_t(access.height));
  platform::unlockPixels(platform::screenImage());
  return pixels;
}

int countColour(const std::vector<std::uint32_t>& pixels, int x1, int y1, int x2, int y2, std::uint32_t colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += pixels[std::size_t(y) * 800 + std::size_t(x)] == colour;
  }
  return count;
}

void dumpPng(const std::vector<std::uint32_t>& pixels, const std::string& name) {
  const char* folder = std::getenv("VORLUNDE_TEST_FRAMES");
  const std::filesystem::path path =
      std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) / (name + ".png");
  platform::headless::writePng(path.string(), pixels.data(), 800, 600, false);
}

void MenuExit::poll(replay::Session& session) {
  if (pressedAtMs_ >= 0 && session.elapsedMs() - pressedAtMs_ < 200) return;
  session.release(1);
  session.moveTo(400, 400);
  session.press(1);
  pressedAtMs_ = session.elapsedMs();
}

void Clicker::clickAt(replay::Session& session, float x, float y) {
  if (phase_ != 0) return;
  session.moveTo(x, y);
  session.press(1);
  phase_ = 1;
  downAtMs_ = -1;
}

void Clicker::poll(replay::Session& session) {
  if (phase_ == 1 && platform::mouseButton(1)) {
    // A real click holds the button for a moment; a release queued at once would be taken by the same
    // drain of the queue as the press, and the game would never see the button down.
    if (downAtMs_ < 0) downAtMs_ = session.elapsedMs();
    if (session.elapsedMs() - downAtMs_ >= kHoldMs) {
      session.release(1);
      phase_ = 2;
    }
  } else if (phase_ == 2 && !platform::mouseButton(1)) {
    phase_ = 0;
    ++clicks_;
  }
}

}  // namespace stage_flow_test

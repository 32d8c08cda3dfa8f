// A temporary game folder for one test: the stage folders, a picture folder and the save folder, with
// helpers that write small stage files and read the save file back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "temporary_folder.h"
#include "world/game_state.h"

namespace stage_flow_test {

using test_support::contents;
using test_support::namesIn;
using test_support::put;

// The save file's bytes as two little-endian 16-bit numbers.
inline std::string saveBytes(std::int16_t highScore, std::int16_t stage) {
  const auto h = static_cast<std::uint16_t>(highScore), s = static_cast<std::uint16_t>(stage);
  return {char(h & 255), char(h >> 8), char(s & 255), char(s >> 8)};
}
// A description file: enemies, scenes, seconds, weather and background, one value a line.
inline std::string description(int enemies, int scenes, int seconds, int weather, const std::string& background) {
  return std::to_string(enemies) + "\r\n" + std::to_string(scenes) + "\r\n" + std::to_string(seconds) + "\r\n" +
         std::to_string(weather) + "\r\n" + background + "\r\n";
}
// One enemy list entry: kind, entry frame, height, speed, scene.
inline std::string entry(const std::string& kind, int appear, int y, const std::string& speed, int scene) {
  return kind + "\r\n" + std::to_string(appear) + "\r\n" + std::to_string(y) + "\r\n" + speed + "\r\n" +
         std::to_string(scene) + "\r\n";
}

class StageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameState();
    for (const char* sub : {"Stages", "stages", "Images", "Save_Game"}) std::filesystem::create_directory(sub);
  }
  void TearDown() override { resetGameState(); }
  // A small opaque picture under Images.
  static void picture(const std::string& name, std::uint32_t colour = 0xff336699u) {
    const std::vector<std::uint32_t> pixels(16 * 12, colour);
    std::filesystem::create_directories(std::filesystem::path("Images/" + name).parent_path());
    ASSERT_TRUE(platform::headless::writePng("Images/" + name, pixels.data(), 16, 12, false));
  }
  std::filesystem::path folder() const { return folder_.path(); }

 private:
  test_support::TemporaryWorkingFolder folder_{"stages"};  // outlives the backend, which may still close files

 protected:
  platform::headless::HeadlessBackend rt;
};

}  // namespace stage_flow_test

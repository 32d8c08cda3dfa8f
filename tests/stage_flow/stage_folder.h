// A temporary game folder for one test: the stage folders, a picture folder and the save folder, with
// helpers that write small stage files and read the save file back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "world/game_state.h"

namespace stage_flow_test {

inline void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The save file's bytes as two little-endian 16-bit numbers.
inline std::string saveBytes(std::int16_t highScore, std::int16_t stage) {
  const auto h = static_cast<std::uint16_t>(highScore), s = static_cast<std::uint16_t>(stage);
  return {char(h & 255), char(h >> 8), char(s & 255), char(s >> 8)};
}
// The names in a folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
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
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlunde-stages-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    for (const char* sub : {"Stages", "stages", "Images", "Save_Game"}) std::filesystem::create_directory(sub);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    resetGameState();
  }
  // A small opaque picture under Images.
  static void picture(const std::string& name, std::uint32_t colour = 0xff336699u) {
    const std::vector<std::uint32_t> pixels(16 * 12, colour);
    std::filesystem::create_directories(std::filesystem::path("Images/" + name).parent_path());
    ASSERT_TRUE(platform::headless::writePng("Images/" + name, pixels.data(), 16, 12, false));
  }
  std::filesystem::path folder() const { return folder_; }

  platform::headless::HeadlessBackend rt;

 private:
  std::filesystem::path previous_, folder_;
};

}  // namespace stage_flow_test

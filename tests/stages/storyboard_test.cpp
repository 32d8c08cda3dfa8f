// The checker's storyboards: each flight drawn at its entry edge and height with its kind's picture, a
// panel per scene, nothing read from outside the game folder, and the program writing one per stage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "temporary_folder.h"
#include "tools/stagecheck/stage_files_check.h"
#include "tools/stagecheck/storyboard.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = VORLUNDE_GAME_FOLDER;

// Which pixels differ between two storyboards of one size, as a bounding box; empty when none do.
struct Changed {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  bool any() const { return x2 >= 0; }
};
Changed changedWithin(const stagecheck::Storyboard& a, const stagecheck::Storyboard& b, int left, int top, int right, int bottom) {
  Changed box;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
      if (a.pixels[i] == b.pixels[i]) continue;
      box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
    }
  }
  return box;
}

// A one-stage game folder: the meadow, the bird and crow sheets, and the font, with stage 1 written
// line by line (each line gets the game's CR LF).
class StoryboardStage : public ::testing::Test {
 protected:
  StoryboardStage() {
    for (const char* sub : {"Stages", "stages", "Images", "Font"}) fs::create_directories(folder_ / sub);
    for (const char* picture : {"meadow.jpg", "bird.png", "crow.png"}) fs::copy_file(kGame / "Images" / picture, folder_ / "Images" / picture);
    fs::copy_file(kGame / "Font/arial.ttf", folder_ / "Font/arial.ttf");
    // Scene 1: a bird from the left at height 200, a crow from the right at 400; scene 3: a bird.
    describe({" 3 ", " 3 ", " 30 ", " 0 ", "meadow.jpg "});
    write("Stages/Stage1.lvl", {"bird ", " 0 ", " 200 ", " 2 ", " 1 ", "crow ", " 45 ", " 400 ", "-3 ", " 1 ",
                                "bird ", " 0 ", " 300 ", " 1 ", " 3 "});
  }

  void write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(folder_ / name, std::ios::binary);
    for (const auto& line : lines) out << line << "\r\n";
  }
  void describe(const std::vector<std::string>& lines) {
    write("Stages/Stage1.dat", lines);
    write("stages/stage1.dat", lines);
  }
  stagecheck::Storyboard draw() {
    stagecheck::StageReport report;
    report.files = stagecheck::checkStageFiles(folder_.string(), 1);
    report.sharp = stagecheck::PlayResult{true, 20, 216};
    return stagecheck::drawStoryboard(folder_.string(), report);
  }

  platform::headless::HeadlessBackend runtime_;
  test_support::TemporaryFolder scratch_{"storyboard"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(StoryboardStage, EachFlightShowsItsKindsPictureAtItsEntryEdgeAndHeight) {
  const auto withPictures = draw();
  fs::remove(folder_ / "Images/bird.png");
  fs::remove(folder_ / "Images/crow.png");
  const auto withoutPictures = draw();
  ASSERT_EQ(withPictures.width, withoutPictures.width);
  ASSERT_EQ(withPictures.height, withoutPictures.height);
  // Three scenes, two to a row: two rows of panels, the third scene under the first.
  const auto first = stagecheck::scenePanel(1), second = stagecheck::scenePanel(2), third = stagecheck::scenePanel(3);
  EXPECT_EQ(second.y, first.y);
  EXPECT_GT(second.x, first.x + first.width);
  EXPECT_EQ(third.x, first.x);
  EXPECT_GT(third.y, first.y + first.height);
  EXPECT_GE(withPictures.height, third.y + third.height);
  EXPECT_LT(withPictures.height, third.y + 2 * third.height);

  // The pictures are drawn at the scene's scale: a half-size bird is 45 × 43, a crow 34 × 42.
  auto onPanel = [](const stagecheck::ScenePanel& panel, int screenY) { return panel.y + screenY * panel.height / 600; };
  const int half = first.width / 2;
  const Changed bird = changedWithin(withPictures, withoutPictures, first.x, first.y, first.x + half, onPanel(first, 300));
  ASSERT_TRUE(bird.any());
  EXPECT_LE(bird.x1, first.x + 8);  // at the left edge it enters by (the cell has a clear margin)
  EXPECT_LE(bird.x2 - bird.x1 + 1, 45);
  EXPECT_GE(bird.x2 - bird.x1 + 1, 30);
  EXPECT_NEAR((bird.y1 + bird.y2) / 2.0, onPanel(first, 200), 6);

  const Changed crow = changedWithin(withPictures, withoutPictures, first.x + half, onPanel(first, 300), first.x + first.width - 1,
                                     first.y + first.height - 1);
  ASSERT_TRUE(crow.any());
  EXPECT_GE(crow.x2, first.x + first.width - 9);  // at the right edge it enters by
  EXPECT_LE(crow.x2 - crow.x1 + 1, 34);
  EXPECT_NEAR((crow.y1 + crow.y2) / 2.0, onPanel(first, 400), 6);

  // Nothing of the crow on the left half, nothing of scene 1 in the empty scene 2; scene 3 has its bird.
  EXPECT_FALSE(changedWithin(withPictures, withoutPictures, first.x, onPanel(first, 330), first.x + half, first.y + first.height - 1).any());
  EXPECT_FALSE(changedWithin(withPictures, withoutPictures, second.x, second.y, second.x + second.width - 1, second.y + second.height - 1).any());
  const Changed third3 = changedWithin(withPictures, withoutPictures, third.x, third.y, third.x + third.width - 1, third.y + third.height - 1);
  EXPECT_NEAR((third3.y1 + third3.y2) / 2.0, onPanel(third, 300), 6);
}

TEST_F(StoryboardStage, FlightLinesCrossTheSceneAtTheirHeightInTheirKindsColour) {
  const auto board = draw();
  const auto panel = stagecheck::scenePanel(1);
  auto at = [&](int x, int screenY) {
    return board.pixels[static_cast<std::size_t>(panel.y + screenY * panel.height / 600) * static_cast<std::size_t>(board.width) +
                        static_cast<std::size_t>(x)];
  };
  const int middle = panel.x + panel.width / 2;
  // The bird's line is yellow, the crow's pale grey; a row between them shows the dimmed meadow.
  const auto bird = at(middle, 200), crow = at(middle, 400), between = at(middle, 300);
  EXPECT_GT(platform::redOf(bird), 200);
  EXPECT_GT(platform::greenOf(bird), 170);
  EXPECT_LT(platform::blueOf(bird), 140);
  EXPECT_GT(platform::blueOf(crow), 170);
  EXPECT_LT(std::abs(platform::redOf(crow) - platform::blueOf(crow)), 40);
  EXPECT_NE(between, bird);
  EXPECT_NE(between, crow);
}

// A background named outside the game folder is never opened: the scenes show the plain panel of a
// background that is missing.
TEST_F(StoryboardStage, ABackgroundOutsideTheGameFolderIsNotRead) {
  const auto meadow = draw();
  describe({" 3 ", " 3 ", " 30 ", " 0 ", "nowhere.jpg "});
  const auto missing = draw();
  const fs::path outside = folder_.parent_path() / ("vorlunde_storyboard_outside_" + std::to_string(::getpid()) + ".jpg");
  fs::copy_file(folder_ / "Images/meadow.jpg", outside, fs::copy_options::overwrite_existing);
  describe({" 3 ", " 3 ", " 30 ", " 0 ", "../../" + outside.filename().string() + " "});
  const auto refused = draw();
  fs::remove(outside);
  // The scenes, below the heading that names the background.
  const auto scenes = [](const stagecheck::Storyboard& board) {
    const auto from = board.pixels.begin() + static_cast<std::ptrdiff_t>(stagecheck::scenePanel(1).y) * board.width;
    return std::vector<std::uint32_t>(from, board.pixels.end());
  };
  EXPECT_NE(scenes(meadow), scenes(missing));
  EXPECT_EQ(scenes(refused), scenes(missing));
}

// The program writes one storyboard per stage it checks, also for a stage too faulty to be played.
TEST_F(StoryboardStage, CheckerProgramWritesAStoryboardPerStage) {
  write("Stages/Stage1.lvl", {"Bird ", " 0 ", " 200 ", " 2 ", " 1 ", "crow ", " 45 ", " 400 ", "-3 ", " 1 ",
                              "bird ", " 0 ", " 300 ", " 1 ", " 3 "});
  const fs::path sheets = folder_ / "sheets";
  const std::string command = std::string(VORLUNDE_STAGECHECK) + " --stage 1 --sheet " + sheets.string() + " " +
                              folder_.string() + " > /dev/null";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the miscased kind fails the stage
  std::ifstream png(sheets / "stage1.png", std::ios::binary);
  ASSERT_TRUE(png) << "no storyboard written";
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  const auto bigEndian = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  const auto panel = stagecheck::scenePanel(3);
  EXPECT_EQ(bigEndian(16), stagecheck::scenePanel(2).x + panel.width + panel.x);
  EXPECT_GE(bigEndian(20), panel.y + panel.height);
}

}  // namespace

// The designed stages: the committed files are exactly what the designs write, the game folder carries them
// with random mode's lower-case copies, and the designs keep the curve a player climbs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "stage_designs.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = VORLUNDE_GAME_FOLDER;
const fs::path kSources = VORLUNDE_STAGE_SOURCES;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " is missing";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder the designs are written into, with its Stages folder.
class ScratchFolder : public test_support::TemporaryFolder {
 public:
  ScratchFolder() : TemporaryFolder("stages") { fs::create_directories(path() / "Stages"); }
};

TEST(StageDesigns, CommittedFilesAreWhatTheDesignsWrite) {
  ScratchFolder scratch;
  const auto& designs = stages::stageDesigns();
  ASSERT_EQ(designs.size(), 14u);
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    ASSERT_TRUE(stages::writeStageFiles(scratch.path().string(), n, designs[i]));
    for (const std::string ext : {".dat", ".lvl"}) {
      const std::string name = "Stages/Stage" + std::to_string(n) + ext;
      EXPECT_EQ(bytesOf(kSources / name), bytesOf(scratch.path() / name))
          << name << " differs from its design: run build/data/vorlunde_stage_writer data and commit the result";
    }
  }
}

TEST(StageDesigns, GameFolderCarriesEveryStageAndRandomModeCopiesEqualTheirSources) {
  for (int n = 1; n <= 14; ++n) {
    const std::string number = std::to_string(n);
    EXPECT_EQ(bytesOf(kGame / ("Stages/Stage" + number + ".dat")), bytesOf(kSources / ("Stages/Stage" + number + ".dat")));
    EXPECT_EQ(bytesOf(kGame / ("Stages/Stage" + number + ".lvl")), bytesOf(kSources / ("Stages/Stage" + number + ".lvl")));
    EXPECT_EQ(bytesOf(kGame / ("stages/stage" + number + ".dat")), bytesOf(kGame / ("Stages/Stage" + number + ".dat")))
        << "stage " << n;
  }
}

TEST(StageDesigns, EveryWeatherAndEveryBackgroundPlaysSomewhere) {
  std::set<int> weathers;
  std::set<std::string> backgrounds;
  for (const auto& design : stages::stageDesigns()) {
    weathers.insert(design.weather);
    backgrounds.insert(std::string(design.background));
  }
  EXPECT_EQ(weathers, (std::set<int>{0, 1, 3, 4, 5, 8, 9, 11}));
  // Each stage has a landscape of its own.
  EXPECT_EQ(backgrounds, (std::set<std::string>{"meadow.jpg", "farm.jpg", "lake.jpg", "autumn.jpg", "mountains.jpg",
                                                "winter.jpg", "dusk.jpg", "moor.jpg", "glacier.jpg", "night.jpg",
                                                "storm.jpg", "coast.jpg", "harbour.jpg", "citadel.jpg"}));
}

// A player meets each kind for the first time on its own: the first scene it flies in holds nothing else,
// and the kinds arrive in the order bird, crow, eagle, jet1, jet2, jet3.
TEST(StageDesigns, EachKindIsIntroducedAloneInItsTurn) {
  const std::vector<std::string> order = {"bird", "crow", "eagle", "jet1", "jet2", "jet3"};
  std::set<std::string> met;
  for (std::size_t s = 0; s < stages::stageDesigns().size(); ++s) {
    const auto& design = stages::stageDesigns()[s];
    for (int scene = 1; scene <= stages::sceneCount(design); ++scene) {
      std::set<std::string> kinds;
      for (const auto& entry : stages::enemyEntries(design))
        if (entry.scene == scene) kinds.insert(entry.kind);
      for (const std::string& kind : kinds) {
        if (met.contains(kind)) continue;
        EXPECT_EQ(kinds.size(), 1u) << kind << " first comes in stage " << s + 1 << " scene " << scene << " with company";
        EXPECT_EQ(kind, order[met.size()]) << "stage " << s + 1;
        met.insert(kind);
      }
    }
  }
  EXPECT_EQ(met.size(), order.size());
}

}  // namespace

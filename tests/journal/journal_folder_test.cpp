// The game folder keeps the journals of the last three runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game_scenario.h"
#include "shell/run_journal.h"

namespace {

namespace fs = std::filesystem;

TEST(JournalFolder, KeepsTheLastThreeRunsRemovingTheOldest) {
  scenario::GameFolder folder;
  fs::create_directory("Journals");
  for (const char* old : {"2026-01-01_10-00-00_1.journal", "2026-01-02_10-00-00_1.journal",
                          "2026-01-03_10-00-00_1.journal", "2026-01-04_10-00-00_1.journal"}) {
    // Made in the order of their dates, so names and write times agree on which is oldest.
    std::ofstream(fs::path("Journals") / old) << "x";
  }
  std::ofstream("Journals/notes.txt") << "the player's own file stays";
  // The removal happens in this call, before the test writes the new file: of four old journals
  // the two newest stay, making three with the new one.
  const std::string path = shell::newJournalPath();
  ASSERT_FALSE(path.empty());
  std::ofstream(path) << "new";
  std::set<std::string> left;
  // Gathered in a set because directory_iterator promises no order.
  for (const auto& entry : fs::directory_iterator("Journals")) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"2026-01-03_10-00-00_1.journal", "2026-01-04_10-00-00_1.journal",
                                         fs::path(path).filename().string(), "notes.txt"}));
  // An absolute path still holds if the working directory changes.
  EXPECT_TRUE(fs::path(path).is_absolute());
}

}  // namespace

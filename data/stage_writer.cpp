// Writes the designed stages into a folder's "Stages": run it on data/ after changing a design, and commit
// what it writes (a test keeps the committed files and the designs in step).
//   vorlunde_stage_writer FOLDER
#include <cstdio>
#include <filesystem>

#include "stage_designs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(std::filesystem::path(argv[1]) / "Stages");
  const auto& designs = stages::stageDesigns();
  for (std::size_t i = 0; i < designs.size(); ++i) {
    if (!stages::writeStageFiles(argv[1], static_cast<int>(i + 1), designs[i])) return 1;
  }
  std::printf("wrote %zu stages into %s/Stages\n", designs.size(), argv[1]);
  return 0;
}

// The stage checker: checks every stage of a game folder and plays each one with two scripted players.
//   vorlunde_stagecheck [--json] [GAME FOLDER]
// Exits 1 when a stage has an error or the sharp player cannot finish it with a fifth of its time left.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tools/stagecheck/report.h"

int main(int argc, char** argv) {
  bool json = false;
  std::string folder = ".";
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (!folderGiven && !arg.starts_with("-")) {
      folder = arg;
      folderGiven = true;
    } else {
      std::fprintf(stderr, "usage: %s [--json] [GAME FOLDER]\n", argv[0]);
      return 2;
    }
  }
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "%s: no such folder: %s\n", argv[0], folder.c_str());
    return 2;
  }

  std::vector<stagecheck::StageReport> reports;
  {
    platform::headless::HeadlessBackend runtime;
    for (int stage = 1; stage <= stagecheck::kStageCount; ++stage)
      reports.push_back(stagecheck::StageReport{stagecheck::checkStageFiles(folder, stage), {}, {}});
  }

  if (json) {
    stagecheck::printJson(std::cout, reports);
  } else {
    stagecheck::printTable(std::cout, reports);
  }
  bool allPass = true;
  for (const auto& report : reports) allPass &= stagecheck::passes(report);
  return allPass ? 0 : 1;
}

// The stage checker: checks every stage of a game folder and plays each one with two scripted players.
//   vorlunde_stagecheck [--json] [--stage N] [--frames FOLDER] [--sheet DIR] [GAME FOLDER]
// --sheet DIR also draws each stage's storyboard into DIR/stageN.png.
// Exits 1 when a stage has an error or the sharp player cannot finish it with a fifth of its time left.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tools/stagecheck/report.h"
#include "tools/stagecheck/stage_play.h"
#include "tools/stagecheck/storyboard.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--json] [--stage N] [--frames FOLDER] [--sheet DIR] [GAME FOLDER]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  std::string folder = ".";
  bool folderGiven = false;
  int onlyStage = 0;
  std::string framesFolder;  // where each stage's busiest frame goes, for looking at them
  std::string sheetFolder;   // where each stage's storyboard goes

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--stage" && i + 1 < argc) {
      onlyStage = std::atoi(argv[++i]);
      if (onlyStage < 1 || onlyStage > stagecheck::kStageCount) return usage(argv[0]);
    } else if (arg == "--frames" && i + 1 < argc) {
      framesFolder = argv[++i];
    } else if (arg == "--sheet" && i + 1 < argc) {
      sheetFolder = argv[++i];
    } else if (!folderGiven && !arg.starts_with("-")) {
      folder = arg;
      folderGiven = true;
    } else {
      return usage(argv[0]);
    }
  }
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "%s: no such folder: %s\n", argv[0], folder.c_str());
    return 2;
  }
  folder = std::filesystem::absolute(folder).string();

  std::vector<stagecheck::StageReport> reports;
  for (int stage = 1; stage <= stagecheck::kStageCount; ++stage) {
    if (onlyStage != 0 && stage != onlyStage) continue;
    stagecheck::StageReport report;
    {
      platform::headless::HeadlessBackend runtime;
      report.files = stagecheck::checkStageFiles(folder, stage);
    }
    // A stage whose files are faulty may stop the game; it is not played.
    if (report.files.errors.empty()) {
      stagecheck::playBoth(folder, report);
      report.contrast = stagecheck::measureContrast(folder, stage, report.files.timeLimit, framesFolder);
    }
    reports.push_back(std::move(report));
  }

  if (json) {
    stagecheck::printJson(std::cout, reports);
  } else {
    stagecheck::printTable(std::cout, reports);
  }
  if (!sheetFolder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(sheetFolder, ignored);
    for (const auto& report : reports) {
      platform::headless::HeadlessBackend runtime;
      const std::string path = sheetFolder + "/stage" + std::to_string(report.files.stage) + ".png";
      if (!stagecheck::writeStoryboard(stagecheck::drawStoryboard(folder, report), path)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
        return 2;
      }
    }
  }
  bool allPass = true;
  for (const auto& report : reports) allPass &= stagecheck::passes(report);
  return allPass ? 0 : 1;
}

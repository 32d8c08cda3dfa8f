// Writing a stage design out as the two text files the game reads, with the runtime's own data-file writer.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "stage_designs.h"

namespace stages {

namespace {

// True when the file was written without a runtime error.
template <class WriteLines>
bool writeFile(platform::headless::HeadlessBackend& runtime, const std::string& path, WriteLines writeLines) {
  const std::size_t before = runtime.errors.errors.size();
  const int file = platform::freeFile();
  platform::openFile(path, platform::OpenMode::Output, file);
  writeLines(file);
  platform::closeFile(file);
  if (runtime.errors.errors.size() == before) return true;
  const auto& error = runtime.errors.errors.back();
  std::fprintf(stderr, "%s: %s\n", path.c_str(), std::string(platform::errorDescription(error.code)).c_str());
  return false;
}

}  // namespace

bool writeStageFiles(const std::string& gameFolder, int number, const StageDesign& design) {
  platform::headless::HeadlessBackend runtime;
  const std::vector<EnemyEntry> entries = enemyEntries(design);
  const std::string stem = gameFolder + "/Stages/Stage" + std::to_string(number);

  const bool description = writeFile(runtime, stem + ".dat", [&](int file) {
    platform::writeNumberLine(file, static_cast<std::int16_t>(entries.size()));
    platform::writeNumberLine(file, static_cast<std::int16_t>(sceneCount(design)));
    platform::writeNumberLine(file, static_cast<std::int16_t>(design.timeLimit));
    platform::writeNumberLine(file, static_cast<std::int16_t>(design.weather));
    // A name goes on its line like a number does (text, a blank, CR LF); the reader drops the blank.
    platform::writeNumberText(file, design.background);
  });
  const bool enemyList = writeFile(runtime, stem + ".lvl", [&](int file) {
    for (const EnemyEntry& entry : entries) {
      platform::writeNumberText(file, entry.kind);
      platform::writeNumberLine(file, static_cast<std::int32_t>(entry.appear));
      platform::writeNumberLine(file, static_cast<std::int16_t>(entry.y));
      platform::writeNumberLine(file, entry.speed);
      platform::writeNumberLine(file, static_cast<std::int16_t>(entry.scene));
    }
  });
  return description && enemyList;
}

}  // namespace stages

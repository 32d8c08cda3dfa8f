// A throw-away copy of a game folder for one headless run of a stage.
#include "tools/stagecheck/scratch_folder.h"

#include <string>
#include <vector>

namespace stagecheck {
namespace {

// High score 0, next stage `stage`: two 16-bit little-endian integers.
std::vector<platform::journal::StartFile> saveNaming(int stage) {
  const char save[4] = {0, 0, static_cast<char>(stage & 0xFF), static_cast<char>((stage >> 8) & 0xFF)};
  return {{"Save_Game/save.dat", std::string(save, sizeof save)}};
}

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& gameFolder, int stage)
    : replay::ReplayFolder(gameFolder, saveNaming(stage)) {}

}  // namespace stagecheck

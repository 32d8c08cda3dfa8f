// A throw-away copy of a game folder for one headless run of a stage: the checked folder's own save and
// settings are never touched.
#pragma once

#include <filesystem>

#include "replay/replay_folder.h"

namespace stagecheck {

// The checked folder's pictures, fonts, sounds and stages linked in, a fresh settings file made by the
// game, and a save file that names the stage; the run works inside it while it lives.
class ScratchFolder : public replay::ReplayFolder {
 public:
  ScratchFolder(const std::filesystem::path& gameFolder, int stage);
};

}  // namespace stagecheck

// A throw-away copy of a game folder for one headless run, and running inside it: the checked folder's own
// save and settings are never touched.
#pragma once

#include <filesystem>

namespace stagecheck {

// A game folder of its own for one run: the checked folder's pictures, fonts, sounds and stages linked in,
// a fresh settings file made by the game, and a save file that names the stage.
class ScratchFolder {
 public:
  ScratchFolder(const std::filesystem::path& gameFolder, int stage);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game reads everything relative to the working directory: the run happens inside the scratch folder.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace stagecheck

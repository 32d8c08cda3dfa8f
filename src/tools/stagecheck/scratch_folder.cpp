// A throw-away copy of a game folder for one headless run, and running inside it.
#include "tools/stagecheck/scratch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace stagecheck {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const fs::path& gameFolder, int stage) {
  std::string pattern = (fs::temp_directory_path() / "vorlunde_stagecheck_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw fs::filesystem_error("no scratch folder", std::error_code(errno, std::generic_category()));
  path_ = pattern;
  for (const char* name : {"Images", "Font", "SFX", "Musics", "Stages", "stages"}) {
    const fs::path source = fs::absolute(gameFolder / name);
    if (fs::exists(source)) fs::create_directory_symlink(source, path_ / name);
  }
  fs::create_directory(path_ / "Settings");  // the game writes its default settings here
  fs::create_directory(path_ / "Save_Game");
  // High score 0, next stage `stage`: two 16-bit little-endian integers.
  const char save[4] = {0, 0, static_cast<char>(stage & 0xFF), static_cast<char>((stage >> 8) & 0xFF)};
  std::ofstream(path_ / "Save_Game" / "save.dat", std::ios::binary).write(save, sizeof save);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const fs::path& path) : previous_(fs::current_path()) { fs::current_path(path); }

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace stagecheck

// Making the replay's game folder and leaving it.
#include "replay/replay_folder.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace replay {

namespace fs = std::filesystem;

// Builds a folder that looks like the game's and makes it the working folder. Data folders that
// exist are linked by absolute path, because a relative target would be resolved from the link's
// own place; the settings and save folders are real, so writes there stay inside. Changing the
// working folder comes last, so a failure before it leaves the process where it was.
ReplayFolder::ReplayFolder(const fs::path& gameFolder, const std::vector<platform::journal::StartFile>& files,
                           const fs::path& keepAt)
    : previous_(fs::current_path()), keep_(!keepAt.empty()) {
  if (keep_) {
    path_ = fs::absolute(keepAt);
    if (!fs::create_directory(path_)) {
      throw fs::filesystem_error("the folder to replay in exists already", path_, std::make_error_code(std::errc::file_exists));
    }
  } else {
    std::string pattern = (fs::temp_directory_path() / "vorlunde_replay_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw fs::filesystem_error("no folder to replay in", std::error_code(errno, std::generic_category()));
    path_ = pattern;
  }
  for (const char* name : {"Images", "Font", "SFX", "Musics", "Stages", "stages"}) {
    const fs::path source = fs::absolute(gameFolder / name);
    if (fs::exists(source)) fs::create_directory_symlink(source, path_ / name);
  }
  fs::create_directory(path_ / "Settings");
  fs::create_directory(path_ / "Save_Game");
  // The caller has checked the names: only the game's own start files are written.
  for (const platform::journal::StartFile& f : files) {
    // A start file without bytes is not created, which differs from an empty one.
    if (f.bytes) std::ofstream(path_ / f.path, std::ios::binary) << *f.bytes;
  }
  fs::current_path(path_);
}

ReplayFolder::~ReplayFolder() {
  std::error_code ignored;
  // Goes back before the removal, so the process is not left in a deleted folder. Removing the
  // tree deletes the links, not the data they point to.
  fs::current_path(previous_, ignored);
  if (!keep_) fs::remove_all(path_, ignored);
}

}  // namespace replay

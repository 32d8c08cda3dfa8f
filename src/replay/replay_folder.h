// A game folder of its own for one headless run (a journal's replay, a stage check): the player's own
// settings and save are never touched.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/journal_format.h"

namespace replay {

// Made at construction: the data folders of `gameFolder` linked in, and the start files given (as a
// journal recorded them, say). A folder made in the temporary directory goes at destruction; one at `keepAt` (which
// must not exist yet) stays, so the files the replay wrote can be looked at. The working folder is the
// replay folder while it lives. Throws std::filesystem::filesystem_error when it cannot be made.
class ReplayFolder {
 public:
  ReplayFolder(const std::filesystem::path& gameFolder, const std::vector<platform::journal::StartFile>& files,
               const std::filesystem::path& keepAt = {});
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool keep_ = false;
};

}  // namespace replay

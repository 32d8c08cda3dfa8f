// The scenario harness: game folders in the temporary directory and whole headless runs in them.
#include "game_scenario.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scenario {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolders[] = {"Images", "Font", "SFX", "Musics", "Stages", "stages"};

// A data folder as links to the built game's files, without the ones left out.
void linkFolder(const fs::path& from, const fs::path& to, const std::set<std::string>& missing, const fs::path& root) {
  fs::create_directory(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    // In the form the missing set uses, such as "SFX/Jet.ogg". Worked out before the link exists,
    // because fs::relative follows links and would then lead to the built file.
    const std::string relative = fs::relative(target, root).generic_string();
    if (missing.contains(relative)) continue;
    fs::create_symlink(entry.path(), target);
  }
}

}  // namespace

// The folder_ member is built first and has already changed the working directory, so the built
// game's path must be absolute; the link targets need that too.
GameFolder::GameFolder(const std::map<std::string, std::string>& files, const std::set<std::string>& missing) {
  const fs::path built = VORLUNDE_GAME_DIR;
  for (const char* folder : kDataFolders) {
    const fs::path source = built / folder;
    if (!fs::exists(source)) continue;
    bool partial = false;
    // The slash keeps a folder from matching a longer name that merely begins with its own.
    for (const std::string& m : missing) partial = partial || m.starts_with(std::string(folder) + "/");
    if (partial) {
      linkFolder(source, path() / folder, missing, path());
    } else {
      fs::create_directory_symlink(source, path() / folder);
    }
  }
  // Real folders, not links, so what is saved here stays out of the built game.
  fs::create_directory(path() / "Settings");
  fs::create_directory(path() / "Save_Game");
  // Written through any link already in place: to replace a data file, name it in `missing` as
  // well, or the built game's own file is overwritten.
  for (const auto& [file, bytes] : files) {
    fs::create_directories((path() / file).parent_path());
    std::ofstream(path() / file, std::ios::binary) << bytes;
  }
}

std::optional<std::string> GameFolder::read(const std::string& file) const {
  std::ifstream in(path() / file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the stream's fail bit here but still gives an empty string, distinct from
  // nullopt.
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> GameFolder::written() const {
  std::map<std::string, std::string> files;
  for (const char* folder : {"Settings", "Save_Game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(path() / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), path()).generic_string();
      files[relative] = *read(relative);
    }
  }
  return files;
}

Outcome play(const Scenario& scenario) {
  std::set<std::string> missing = scenario.missing;
  // Leaves the pipes' names free and makes their folders real ones; otherwise mkfifo would find
  // the name taken.
  missing.insert(scenario.pipes.begin(), scenario.pipes.end());
  GameFolder folder(scenario.files, missing);
  for (const std::string& pipe : scenario.pipes) {
    if (::mkfifo((folder.path() / pipe).c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + pipe);
  }
  Outcome outcome;
  // Fills only the base part of the outcome; `written` follows while the folder still exists.
  static_cast<replay::RunResult&>(outcome) = replay::runHeadless(scenario.run);
  outcome.written = folder.written();
  return outcome;
}

std::uint32_t pixelAt(const std::vector<std::uint32_t>& frame, int x, int y) {
  // Rows are 800 pixels wide: (10, 2) is index 1610. An index past the end throws.
  return frame.at(static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x));
}

}  // namespace scenario

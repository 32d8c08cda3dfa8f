// Finding the game folder at start-up, so a game started from elsewhere still finds its pictures and stages.
#include "shell/game_folder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace shell {
namespace {

namespace fs = std::filesystem;

// The folders the game ships; Settings and Save_Game are made at run time, so they prove nothing.
constexpr std::array<const char*, 6> kDataFolders = {"Images", "Font", "SFX", "Musics", "Stages", "stages"};

bool holdsGameData(const fs::path& folder) {
  std::error_code failed;
  for (const char* name : kDataFolders) {
    if (fs::is_directory(folder / name, failed)) return true;
  }
  return false;
}

// The folder of the running program (links resolved, as the kernel knows it); empty when unknown.
fs::path programFolder() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  return failed ? fs::path() : program.parent_path();
}

}  // namespace

bool enterGameFolder(std::string_view programName) {
  std::error_code failed;
  const fs::path working = fs::current_path(failed);
  if (!failed && holdsGameData(working)) return true;

  const std::string name(programName);
  const fs::path own = programFolder();
  if (!own.empty() && holdsGameData(own)) {
    fs::current_path(own, failed);
    if (!failed) {
      std::fprintf(stderr, "%s: no game data in %s; playing in the program's folder %s\n", name.c_str(),
                   working.c_str(), own.c_str());
      return true;
    }
  }

  std::string folders;
  for (const char* folder : kDataFolders) folders += std::string(folders.empty() ? "" : ", ") + folder;
  std::fprintf(stderr, "%s: cannot find the game's data (the folders %s): looked in the working folder %s and in "
               "the program's folder %s\n", name.c_str(), folders.c_str(), working.empty() ? "(unknown)" : working.c_str(),
               own.empty() ? "(unknown)" : own.c_str());
  return false;
}

}  // namespace shell

// Starting the game from a folder that is not its own: it plays in the program's folder when that holds its
// data, and otherwise ends with one message and status 1 before anything else happens.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_scenario.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string output, errors;
};

// Runs a copy of vorlunde_replay kept in `programFolder` (so the folder it finds is that one) from the
// current folder.
Ran runCopyOfReplay(const fs::path& programFolder, const std::string& arguments) {
  const fs::path program = programFolder / "vorlunde_replay";
  fs::copy_file(VORLUNDE_REPLAY, program, fs::copy_options::overwrite_existing);
  const fs::path errorFile = fs::temp_directory_path() / ("vorlunde_start_folder_" + std::to_string(::getpid()));
  Ran ran;
  std::FILE* pipe = popen((program.string() + " " + arguments + " 2>" + errorFile.string()).c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
  const int raw = pclose(pipe);
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ostringstream errors;
  errors << std::ifstream(errorFile).rdbuf();
  ran.errors = errors.str();
  fs::remove(errorFile);
  return ran;
}

// Started from an empty folder, beside its data elsewhere: the menu comes up, "Exit" gives 1, no error,
// and the settings are written in the game's own folder.
TEST(StartFolder, FromAnEmptyFolderTheGamePlaysInItsOwnFolder) {
  scenario::GameFolder own;
  std::ofstream(own.path() / "exit.script") << "@8000 move 400 400\n@8100 press 1\n";
  fs::create_directory(own.path() / "elsewhere");
  fs::current_path(own.path() / "elsewhere");
  const Ran ran = runCopyOfReplay(own.path(), "--script " + (own.path() / "exit.script").string());
  EXPECT_EQ(ran.status, 1) << ran.errors;
  EXPECT_NE(ran.output.find("\"errors\":[]"), std::string::npos) << ran.output;
  EXPECT_NE(ran.errors.find("playing in the program's folder " + own.path().string()), std::string::npos) << ran.errors;
  EXPECT_TRUE(own.read("Settings/settings.dat"));
  EXPECT_TRUE(fs::is_empty(own.path() / "elsewhere"));
}

// Neither folder holds the data: one message naming what is missing and both places, status 1, no run.
TEST(StartFolder, WithNoDataAnywhereOneMessageAndStatus1) {
  scenario::GameFolder own({}, {});
  for (const char* folder : {"Images", "Font", "SFX", "Musics", "Stages", "stages"}) fs::remove(own.path() / folder);
  fs::create_directory(own.path() / "elsewhere");
  fs::current_path(own.path() / "elsewhere");
  const Ran ran = runCopyOfReplay(own.path(), "");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.output, "") << "the game did not run";
  EXPECT_EQ(std::count(ran.errors.begin(), ran.errors.end(), '\n'), 1) << ran.errors;
  for (const std::string& part : {std::string("Images, Font, SFX, Musics, Stages, stages"),
                                  "working folder " + (own.path() / "elsewhere").string(),
                                  "program's folder " + own.path().string()}) {
    EXPECT_NE(ran.errors.find(part), std::string::npos) << part << " in " << ran.errors;
  }
}

}  // namespace

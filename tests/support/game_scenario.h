// Scenario tests of the whole game: a private game folder over the built content, and a headless run of
// the real game in it, in this process, so a test can read the game's records while it runs and after.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "replay/headless_run.h"
#include "temporary_folder.h"

namespace scenario {

// A temporary game folder the process works in while it lives: the built game's data folders linked in
// (Images, Font, SFX, Musics, Stages, stages), empty Settings and Save_Game, files of the test's own.
// Removed, and the working directory restored, when it goes.
class GameFolder {
 public:
  // `files`: path in the folder → bytes, written before the game starts ("Settings/settings.dat").
  // `missing`: data files left out ("SFX/Jet.ogg"), their folder then made of links to the others.
  explicit GameFolder(const std::map<std::string, std::string>& files = {}, const std::set<std::string>& missing = {});
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }
  // The bytes of a file in the folder; nothing when it does not exist.
  std::optional<std::string> read(const std::string& file) const;
  // Every file under Settings and Save_Game: path in the folder → bytes.
  std::map<std::string, std::string> written() const;

 private:
  test_support::TemporaryWorkingFolder folder_{"scenario"};
};

struct Scenario {
  replay::RunOptions run;                    // arguments, script, seed, time limit, kept frames, callbacks
  std::map<std::string, std::string> files;  // placed in the folder first
  std::set<std::string> missing;             // data files left out
  std::set<std::string> pipes;               // named pipes (FIFOs) made where these files would be
};

struct Outcome : replay::RunResult {
  std::map<std::string, std::string> written;  // Settings and Save_Game after the run
};

// Runs the game once in a fresh game folder. The game's records keep their end-of-run values afterwards.
Outcome play(const Scenario& scenario);

// One pixel of a kept frame.
std::uint32_t pixelAt(const std::vector<std::uint32_t>& frame, int x, int y);

}  // namespace scenario

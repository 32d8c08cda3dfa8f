// The real entry point: the window, the real clock and the sound device, then the game's main flow,
// recorded in a journal.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/glut/real_backend.h"
#include "platform/journal.h"
#include "shell/build_identity.h"
#include "shell/game_folder.h"
#include "shell/run_game.h"
#include "shell/run_journal.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  std::string journalPath;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word != "--record") {
      arguments.push_back(word);
    } else if (i + 1 < argc) {
      // Where the player started the game, before it moves to its game folder.
      journalPath = std::filesystem::absolute(argv[++i]).string();
    } else {
      std::fprintf(stderr, "vorlunde: --record needs the journal's file name\n");
      return 64;
    }
  }
  // Before the window: without its data the game has nothing to show.
  if (!shell::enterGameFolder("vorlunde")) return 1;
  try {
    platform::real::RealBackend backend;
    if (journalPath.empty()) journalPath = shell::newJournalPath();
    std::optional<platform::journal::Recorder> recorder;
    if (!journalPath.empty()) {
      const std::vector<std::string> startFiles(shell::kStartFiles.begin(), shell::kStartFiles.end());
      recorder.emplace(journalPath, std::string(shell::buildIdentity()), arguments, startFiles);
    }
    const int status = shell::runGame(arguments);
    if (recorder) recorder->finish(status);
    return status;
  } catch (const std::exception& failure) {
    // No window could be opened (no X display): one line for the player, nothing else.
    std::fprintf(stderr, "vorlunde: %s\n", failure.what());
    return 1;
  }
}

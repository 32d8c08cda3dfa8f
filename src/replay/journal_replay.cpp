// Checking a journal before its replay and reporting the replay's outcome.
#include "replay/journal_replay.h"

#include <algorithm>
#include <cstdio>

#include "shell/build_identity.h"
#include "shell/run_journal.h"

namespace replay {

// Guards the two ends of a journal's replay. The first function opens the journal, compares its
// build and start file names with this program's, and only then makes the folder, whose
// constructor also moves the process into it. The reader travels to the run through the options,
// and the run's result comes back to the second function, which turns the outcome into an exit
// status.
std::unique_ptr<ReplayFolder> prepareJournalReplay(const std::string& path, const std::filesystem::path& keepAt,
                                                   RunOptions& options) {
  std::string problem;
  std::shared_ptr<platform::journal::Reader> reader = platform::journal::Reader::open(path, problem);
  if (reader && reader->header().build != shell::buildIdentity()) {
    problem = "was recorded by another build (" + reader->header().build + "; this is " +
              std::string(shell::buildIdentity()) + ")";
  }
  if (reader && problem.empty()) {
    for (const platform::journal::StartFile& f : reader->header().files) {
      const bool known = std::ranges::any_of(shell::kStartFiles, [&](const char* name) { return f.path == name; });
      // A later unknown name overwrites an earlier one, so the message names the last.
      if (!known) problem = "names a start file the game does not have (" + f.path + ")";
    }
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "vorlunde_replay: the journal %s %s\n", path.c_str(), problem.c_str());
    return nullptr;
  }
  try {
    auto folder = std::make_unique<ReplayFolder>(std::filesystem::current_path(), reader->header().files, keepAt);
    // Handed over only once the folder exists, so a failed attempt leaves the options without a
    // journal.
    options.journal = std::move(reader);
    return folder;
  } catch (const std::filesystem::filesystem_error& failed) {
    std::fprintf(stderr, "vorlunde_replay: no folder to replay %s in: %s\n", path.c_str(), failed.what());
    return nullptr;
  }
}

// Needs a result whose replay outcome is set, since it is dereferenced unchecked. The tests run in
// order: a match wins, then a divergence, then an early end, and what remains is reported as
// damage.
int journalReplayStatus(const std::string& path, const RunResult& result) {
  const platform::journal::ReplayOutcome& r = *result.replay;
  if (r.matched) return result.exitStatus;
  if (r.divergedAt != 0) {
    std::fprintf(stderr, "vorlunde_replay: diverged at frame %ld of the journal %s\n", r.divergedAt, path.c_str());
    return platform::journal::kExitDiverged;
  }
  if (r.ended) {
    std::fprintf(stderr, "vorlunde_replay: the journal %s ends before the run did (replayed to its last entry)\n",
                 path.c_str());
    return platform::journal::kExitJournalEnded;
  }
  std::fprintf(stderr, "vorlunde_replay: the journal %s %s\n", path.c_str(), r.damage.c_str());
  return platform::journal::kExitBadJournal;
}

}  // namespace replay

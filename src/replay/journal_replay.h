// The runner's side of a journal: checking it before a replay, and saying afterwards how the replay went.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "replay/headless_run.h"
#include "replay/replay_folder.h"

namespace replay {

// Opens the journal at `path` for `options`, checks that this build recorded it and that it names only
// the game's own start files, and makes the folder to replay in (at `keepAt` when given) with those
// files. Nothing, after one line on standard error naming the file and what is wrong with it.
std::unique_ptr<ReplayFolder> prepareJournalReplay(const std::string& path, const std::filesystem::path& keepAt,
                                                   RunOptions& options);

// Says on standard error where a replay parted from its journal, or what stopped it, and returns the
// runner's exit status: the game's own when the journal matched, else the journal's statuses.
int journalReplayStatus(const std::string& path, const RunResult& result);

}  // namespace replay

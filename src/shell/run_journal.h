// Where the real game keeps the journals of its runs, and what a journal starts from.
#pragma once

#include <array>
#include <string>

namespace shell {

// The player's files a run starts from: a journal carries their bytes, and a replay starts from them.
inline constexpr std::array<const char*, 2> kStartFiles = {"Settings/settings.dat", "Save_Game/save.dat"};

// The folder of the game folder that keeps the last runs' journals.
inline constexpr const char* kJournalFolder = "Journals";
inline constexpr int kJournalsKept = 3;

// A new journal's path in the game folder's Journals folder (absolute), named for the time it starts,
// after removing the oldest journals so that this one makes kJournalsKept. "" when the folder cannot be
// made (said on standard error; the game plays on unrecorded).
std::string newJournalPath();

}  // namespace shell

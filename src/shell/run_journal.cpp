// Keeping the last runs' journals in the game folder.
#include "shell/run_journal.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace shell {

namespace fs = std::filesystem;

std::string newJournalPath() {
  std::error_code failed;
  const fs::path folder = fs::absolute(kJournalFolder, failed);
  fs::create_directories(folder, failed);
  if (failed) {
    std::fprintf(stderr, "vorlunde: cannot make the folder %s for the run's journal (%s)\n", folder.c_str(),
                 failed.message().c_str());
    return {};
  }
  // Names sort by the time they were made: the first ones are the oldest.
  std::vector<fs::path> journals;
  for (const auto& entry : fs::directory_iterator(folder, failed)) {
    if (entry.is_regular_file() && entry.path().extension() == ".journal") journals.push_back(entry.path());
  }
  std::sort(journals.begin(), journals.end());
  while (journals.size() >= static_cast<std::size_t>(kJournalsKept)) {
    fs::remove(journals.front(), failed);
    journals.erase(journals.begin());
  }
  char stamp[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // Two runs started in one second still get a journal each.
  return (folder / (std::string(stamp) + "_" + std::to_string(::getpid()) + ".journal")).string();
}

}  // namespace shell

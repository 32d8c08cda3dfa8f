// A folder of a test's own in the temporary directory, and the file helpers tests of game folders share.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace test_support {

// A new, empty folder "vorlunde-<purpose>-XXXXXX", unique even when tests run side by side, removed with
// everything in it when this goes. Throws when none can be made.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view purpose) : path_(make(purpose)) {}
  ~TemporaryFolder() {
    std::error_code ignored;  // a test that failed half-way may leave anything; removing it must not throw
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static std::filesystem::path make(std::string_view purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlunde-").string();
    pattern.append(purpose).append("-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    return pattern;
  }

  std::filesystem::path path_;
};

// A temporary folder that is the working directory while it lives: the game's paths are relative to it.
class TemporaryWorkingFolder : public TemporaryFolder {
 public:
  explicit TemporaryWorkingFolder(std::string_view purpose)
      : TemporaryFolder(purpose), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path());
  }
  // Back where the test started before the folder goes.
  ~TemporaryWorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

// Writes a file of exactly these bytes.
inline void put(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// A file's bytes; empty when it cannot be read.
inline std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The names in a folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support

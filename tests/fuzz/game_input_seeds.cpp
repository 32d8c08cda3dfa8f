// game_input_seeds OUT SCRIPT...: writes each input script as the whole-game input fuzzer's bytes into
// OUT, so the sessions the scenario tests play are the fuzzer's first inputs. A first line
// "# setup FOLDER DETAIL" gives the two header bytes of game_input_bytes.h (0 0 without it).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game_input_bytes.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: game_input_seeds OUT SCRIPT...\n");
    return 64;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int badLine = 0;
    const auto events = platform::parseInputScript(text, &badLine);
    if (!in || !events) {
      std::fprintf(stderr, "game_input_seeds: %s: cannot read line %d\n", argv[i], badLine);
      return 1;
    }
    unsigned folder = 0, detail = 0;
    std::istringstream first(text.substr(0, text.find('\n')));
    std::string hash, word;
    if (first >> hash >> word && hash == "#" && word == "setup") first >> folder >> detail;
    const auto bytes = game_fuzz::encode(*events, static_cast<std::uint8_t>(folder), static_cast<std::uint8_t>(detail));
    std::ofstream(out / std::filesystem::path(argv[i]).stem(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}

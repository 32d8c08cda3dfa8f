// Whatever a player does with the mouse and the keys, the whole game holds: each input is a session played
// from the splash on the real game through the headless runner, over the shipped stages or an odd stage
// folder, and afterwards the program's status, the save file, the settings file and the scores are checked.
//
// The game's pictures, fonts, sounds and music come from a built game folder named by
// VORLUNDE_FUZZ_GAME_FOLDER (their generators are too slow to run under the sanitizers); the game folders
// the sessions play in are made under VORLUNDE_FUZZ_SCRATCH (or a temporary folder).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game_input_bytes.h"
#include "platform/headless/headless_backend.h"
#include "replay/headless_run.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {
namespace fs = std::filesystem;

// Game time a session may run past its last step: enough for a stage's first seconds or a results screen.
constexpr double kAfterLastStepSeconds = 5;
// No session runs longer than this much game time (a stage's clock, a results screen, the credits' start).
constexpr double kLongestSessionSeconds = 75;

constexpr int kStatusExit = 1, kStatusOtherEnd = 0, kStatusRunnerLimit = 3;

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "game_input_fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lines(std::initializer_list<std::string> values) {
  std::string text;
  for (const std::string& v : values) text += v + "\r\n";
  return text;
}

std::string entry(const std::string& kind, int frame, int y, const std::string& speed, int scene) {
  return lines({kind, std::to_string(frame), std::to_string(y), speed, std::to_string(scene)});
}

// Stage n of the odd folders. "quick": stages cleared at once or lost in two seconds, so results, the
// credits after stage 14 and random mode come within reach. "short": the shipped enemies on a two-second
// clock in every weather. "odd": values at and past their limits. "damaged": missing, empty, cut short,
// unreadable and differing files.
void writeOddStage(const fs::path& folder, const std::string& flavour, int n, const fs::path& shipped) {
  const std::string name = "Stage" + std::to_string(n);
  const fs::path dat = folder / "Stages" / (name + ".dat"), lvl = folder / "Stages" / (name + ".lvl");
  const fs::path randomCopy = folder / "stages" / ("stage" + std::to_string(n) + ".dat");
  std::string description, list;
  if (flavour == "quick") {
    if (n % 3 == 0) {
      description = lines({" 2 ", " 1 ", " 2 ", " " + std::to_string(n % 12) + " ", "night.jpg"});
      list = entry("eagle", 0, 300, " 3 ", 1) + entry("jet3", 30, 200, "-4 ", 1);
    } else {
      description = lines({" 0 ", " 1 ", " 20 ", " 0 ", "meadow.jpg"});
    }
  } else if (flavour == "short") {
    description = contents(shipped / "Stages" / (name + ".dat"));
    std::vector<std::string> values;
    for (std::size_t start = 0, end; (end = description.find("\r\n", start)) != std::string::npos; start = end + 2)
      values.push_back(description.substr(start, end - start));
    if (values.size() >= 5) description = lines({values[0], values[1], " 2 ", " " + std::to_string(n % 12) + " ", values[4]});
    list = contents(shipped / "Stages" / (name + ".lvl"));
  } else if (flavour == "odd") {
    const char* const backgrounds[] = {"../Images/farm.jpg", "/etc/passwd", "nothing.jpg", "", "meadow.jpg"};
    const char* const kinds[] = {"Bird", "dragon", "jet1", "crow", ""};
    const char* const speeds[] = {" 3000 ", "-3000 ", " .4 ", "-0 ", " 1E30 "};
    const int counts[] = {3, -1, 40000, 5, 2};
    const int scenes[] = {1, 0, -3, 2, 32767};
    const int seconds[] = {0, -5, 32767, 3, 1};
    const std::size_t i = std::size_t(n) % 5;
    description = lines({" " + std::to_string(counts[i]) + " ", " " + std::to_string(scenes[i]) + " ",
                         " " + std::to_string(seconds[i]) + " ", " " + std::to_string(n * 37 - 200) + " ",
                         backgrounds[i]});
    list = entry(kinds[i], 0, -500, speeds[i], 1) + entry("bird", 32767, 900, " 2 ", 2) +
           entry(kinds[(i + 1) % 5], 1, 300, speeds[(i + 2) % 5], scenes[i]);
  } else {  // damaged
    switch (n % 5) {
      case 0: return;  // neither file
      case 1: description = " 3 \r\n 1"; break;  // cut short
      case 2: fs::create_directories(dat); break;  // a folder in its place
      case 3: description = std::string("\0\xff\r\n\x80garbage", 12); list = "bird\r\n"; break;
      default: description = lines({" 1 ", " 1 ", " 5 ", " 0 ", "meadow.jpg"}); break;  // no enemy list
    }
  }
  if (!fs::exists(dat)) put(dat, description);
  if (!list.empty()) put(lvl, list);
  put(randomCopy, flavour == "damaged" ? description + "x" : description);
}

// The game folders the sessions play in: the built game's pictures, fonts, sounds and music linked in, and
// the shipped stages or one of the odd folders.
std::vector<fs::path> folders;

fs::path makeFolder(const fs::path& scratch, const fs::path& game, const std::string& flavour) {
  const fs::path folder = scratch / flavour;
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* data : {"Images", "Font", "SFX", "Musics"}) fs::create_directory_symlink(game / data, folder / data);
  if (flavour == "shipped") {
    fs::create_directory_symlink(game / "Stages", folder / "Stages");
    fs::create_directory_symlink(game / "stages", folder / "stages");
  } else {
    for (int n = 1; n <= 14; ++n) writeOddStage(folder, flavour, n, game);
  }
  return folder;
}

// Settings files a player may have: their own choices, and damaged ones.
std::string settingsVariant(int variant) {
  const std::string variants[] = {
      lines({" 0 ", " 0 ", " 0 ", " .1 ", " .1 ", " 0 ", " 30 "}),
      lines({" 2 ", "-1 ", "-1 ", " .5 ", " 1 ", "-1 ", " 240 "}),
      lines({" 1 ", "-1 ", " 0 ", " 1 ", " .3 ", " 0 ", " 1 "}),
      lines({" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}),
      lines({"-7 ", " 5 ", " 9 ", "-1 ", " 99 ", " 3 ", "-90 "}),
      " 0 \r\n-1",
      std::string("\xff\xfe garbage\n\n\n", 13),
      "",
  };
  return variants[std::size_t(variant) % std::size(variants)];
}

std::string saveBytes(int highScore, int stage) {
  return {char(highScore & 255), char(highScore >> 8 & 255), char(stage & 255), char(stage >> 8 & 255)};
}

void emptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directory(folder);
}

// The settings file, read by the game's own reader and written again, gives the same bytes without a
// runtime error.
void checkSettingsReadBack(const std::string& written) {
  platform::headless::HeadlessBackend reader;
  READCONFIG();
  WRITECONFIG();
  if (!reader.errors.errors.empty()) fault("the settings file the game wrote does not read back: " + reader.errors.errors.front().detail);
  if (contents("Settings/settings.dat") != written) fault("the settings file the game wrote reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* game = std::getenv("VORLUNDE_FUZZ_GAME_FOLDER");
  if (!game || !fs::exists(fs::path(game) / "Images")) fault("VORLUNDE_FUZZ_GAME_FOLDER must name a built game folder");
  const char* scratchName = std::getenv("VORLUNDE_FUZZ_SCRATCH");
  const fs::path scratch = fs::path(scratchName ? scratchName : fs::temp_directory_path().c_str()) / "game_input_fuzz";
  const fs::path content = fs::absolute(game);
  // Four chances in eight for the shipped stages, one for each odd folder.
  const fs::path shipped = makeFolder(scratch, content, "shipped");
  folders = {shipped, shipped, shipped, shipped};
  for (const char* flavour : {"quick", "short", "odd", "damaged"}) folders.push_back(makeFolder(scratch, content, flavour));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game_fuzz::Session session = game_fuzz::decode(std::span(data, size));
  const game_fuzz::Setup& setup = session.setup;
  fs::current_path(folders[std::size_t(setup.stageFolder)]);
  emptyFolder("Settings");
  emptyFolder("Save_Game");
  std::string settingsBefore;
  if (setup.settings >= 0) put("Settings/settings.dat", settingsBefore = settingsVariant(setup.settings));
  if (setup.saveStage > 0) put("Save_Game/save.dat", saveBytes(setup.highScore, setup.saveStage));

  replay::RunOptions run;
  if (setup.arguments == 2) run.arguments = {"-loadlevel"};
  if (setup.arguments == 3) run.arguments = {"--reset"};
  run.script = game_fuzz::scriptText(session);
  run.seed = setup.seed;
  run.maxSeconds = std::min(double(session.lastMs) / 1000 + kAfterLastStepSeconds, kLongestSessionSeconds);
  bool negativeScore = false;
  run.onPresent = [&](replay::Session&) { negativeScore = negativeScore || CURRENTSCORE < 0 || HIGHSCORE < 0; };
  const replay::RunResult result = replay::runHeadless(run);

  if (result.badScript) fault("the session's script did not parse at line " + std::to_string(result.badScriptLine));
  if (result.gameSeconds > run.maxSeconds + 1) fault("the run went on past its game time");
  if (result.exitStatus != kStatusExit && result.exitStatus != kStatusOtherEnd && result.exitStatus != kStatusRunnerLimit)
    fault("exit status " + std::to_string(result.exitStatus));
  if (negativeScore) fault("a score went below zero");
  if (fs::exists("Save_Game/save.dat")) {
    const std::string save = contents("Save_Game/save.dat");
    if (save.size() != 4) fault("the save file holds " + std::to_string(save.size()) + " bytes");
    const int highScore = std::int16_t(std::uint8_t(save[0]) | std::uint8_t(save[1]) << 8);
    const int stage = std::int16_t(std::uint8_t(save[2]) | std::uint8_t(save[3]) << 8);
    // 15 is the mark the last stage leaves: the next "Play" starts random mode.
    if (stage < 1 || stage > 15) fault("the save file names stage " + std::to_string(stage));
    if (highScore < 0) fault("the save file holds a negative high score");
  }
  // No settings file is left only by a run that never got past the reset prompt.
  if (fs::exists("Settings/settings.dat")) {
    const std::string settings = contents("Settings/settings.dat");
    if (setup.settings < 0 || settings != settingsBefore) checkSettingsReadBack(settings);
  }
  return 0;
}

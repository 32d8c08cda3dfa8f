// Reading one stage's files with the game's data-file readers, and the plain-words report of what would
// go wrong in play: values the game cannot read, enemies it cannot show or never brings on, scenes that
// never end, pictures it cannot load, and files that disagree.
#include "tools/stagecheck/stage_files_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/image.h"
#include "tools/stagecheck/item_lines.h"
#include "world/game_state.h"

namespace stagecheck {

namespace {

namespace fs = std::filesystem;

// The head-up display covers the screen from this row down.
constexpr int kDisplayTop = 520;
// The fastest frame rate the options allow: no scene clock can run further than this many frames a second.
constexpr int kFastestFrameRate = 240;

constexpr std::array<KindSprite, 6> kKinds{{
    {"bird", "bird.png", 180, 170, 1, 50},
    {"crow", "crow.png", 97, 120, 1, 70},
    {"eagle", "eagle.png", 40, 40, 7, 100},
    {"jet1", "Jet.png", 120, 122, 1, 70},
    {"jet2", "Jet_2.png", 120, 122, 1, 70},
    {"jet3", "Jet_3.png", 150, 122, 1, 70},
}};

// The sprite library rounds a zoomed size in single precision, halves to even.
int zoomed(int cellSize, int zoom) {
  return static_cast<int>(std::nearbyint(static_cast<float>(cellSize) * (static_cast<float>(zoom) / 100.0f)));
}

// Runtime errors raised while it is alive are kept here instead of being shown to the player.
class CollectedErrors final : public platform::ErrorReport {
 public:
  CollectedErrors() : previous_(platform::backend().errors) { platform::backend().errors = this; }
  ~CollectedErrors() override { platform::backend().errors = previous_; }
  CollectedErrors(const CollectedErrors&) = delete;
  CollectedErrors& operator=(const CollectedErrors&) = delete;

  platform::ErrorDecision report(const platform::RuntimeError& error) override {
    codes.push_back(error.code);
    return platform::ErrorDecision::Continue;
  }
  void waitForEndKey() override {}

  // The code of the first error raised since the last call, or 0.
  int take() {
    const int code = codes.empty() ? 0 : codes.front();
    codes.clear();
    return code;
  }

 private:
  platform::ErrorReport* previous_;
  std::vector<int> codes;
};

// A stage file whole, as bytes; nothing when it is missing, not a regular file or absurdly large.
std::optional<std::string> readBytes(const fs::path& path) {
  const auto bytes = platform::readWholeFile(path.string());
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

std::string withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string numberShown(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// One problem at a place in a file; the report lists each file's problems in line order.
struct Finding {
  int fileRank;  // the description, its random-mode copy, the enemy list
  int line;
  std::string text;  // "file:line: message"
};

// One open data file read value by value with the game's readers, each value's line known.
class StageFileReader {
 public:
  StageFileReader(std::string label, int rank, const std::string& bytes, const fs::path& path,
                  std::vector<Finding>& findings)
      : label_(std::move(label)), rank_(rank), lines_(bytes), findings_(findings), file_(platform::freeFile()) {
    platform::openFile(path.string(), platform::OpenMode::Input, file_);
  }
  ~StageFileReader() { platform::closeFile(file_); }
  StageFileReader(const StageFileReader&) = delete;
  StageFileReader& operator=(const StageFileReader&) = delete;

  const std::string& label() const { return label_; }
  int line() const { return place_.line; }
  bool ended() const { return ended_; }

  void error(int line, const std::string& message) {
    findings_.push_back({rank_, line, label_ + ":" + std::to_string(line) + ": " + message});
  }

  // Reads the next number into `target` as the game does; false when the value is unusable (the file
  // ended or it overflowed), each reported as `what`.
  template <class T>
  bool number(T& target, const std::string& what) {
    advance(lines_.nextNumber());
    platform::readNumber(file_, target);
    return checked(what, [&] {
      if (!place_.clean) {
        error(place_.line, what + " " + inQuotes(place_.text) + " is not a plain number: the game reads it as " +
                               numberShown(static_cast<double>(target)));
      }
    });
  }

  bool text(std::string& target, const std::string& what) {
    advance(lines_.nextText());
    platform::readText(file_, target);
    return checked(what, [] {});
  }

  // Anything after the values the game reads is never read: a sign that counts and entries disagree.
  void reportLeftOver(const std::string& afterWhat) {
    if (ended_) return;
    if (const int line = lines_.leftOverLine()) error(line, "left over after " + afterWhat + ": the game never reads it");
  }

 private:
  template <class Extra>
  bool checked(const std::string& what, Extra extra) {
    const int code = raised_.take();
    if (code == platform::kInputPastEnd || !place_.present) {
      if (!ended_) error(place_.present ? place_.line : lastLine(), "the file ends before the " + what);
      ended_ = true;
      return false;
    }
    if (code == platform::kOverflow) {
      error(place_.line, what + " " + place_.text + " does not fit the game's field for it (overflow)");
      return false;
    }
    if (code != 0) {
      error(place_.line, what + ": " + std::string(platform::errorDescription(code)));
      return false;
    }
    if (place_.sharesLine) error(place_.line, what + " " + inQuotes(place_.text) + " shares a line with the value before it");
    extra();
    return true;
  }

  void advance(ItemPlace next) {
    place_ = std::move(next);
    if (place_.present) lastLine_ = place_.line;
  }
  int lastLine() const { return std::max(1, lastLine_); }

  std::string label_;
  int rank_;
  ItemLines lines_;
  std::vector<Finding>& findings_;
  CollectedErrors raised_;  // the readers' runtime errors, kept from the player's error report
  int file_;
  ItemPlace place_;
  int lastLine_ = 0;
  bool ended_ = false;
};

// An enemy as read, with the line of each value for the checks that need the whole list.
struct EnemyRead {
  EnemyRecord record;
  std::string kind;  // without trailing blanks, as the game matches it
  bool usable = true;
  int kindLine = 0, appearLine = 0, sceneLine = 0;
};

// Ranks of the three files in the report.
constexpr int kDescriptionRank = 0, kCopyRank = 1, kListRank = 2;

void add(std::vector<Finding>& findings, int rank, const std::string& file, int line, const std::string& message) {
  findings.push_back({rank, line, file + ":" + std::to_string(line) + ": " + message});
}

void checkBackground(StageFileReader& description, const fs::path& folder, const std::string& background) {
  const int line = description.line();
  // The game cuts the name to its 64-character field, drops the trailing blanks and reads "\" as "/".
  const std::string name = platform::gamePath(withoutTrailingBlanks(platform::fixedWidth(background, 64)));
  if (name.empty()) return description.error(line, "no background picture named");
  // The game refuses a name that could lead out of its folder, as it would any file on the machine.
  const auto confined = platform::confinedGamePath(name);
  if (!confined) return description.error(line, "background " + inQuotes(name) + " lies outside Images");
  const fs::path relative(*confined);
  const fs::path picture = folder / "Images" / relative;
  if (!fs::is_regular_file(picture)) {
    return description.error(line, "background " + inQuotes(name) + " is missing from Images");
  }
  const platform::ImageHandle image = platform::loadImage(picture.string());
  if (image < 0) return description.error(line, "background " + inQuotes(name) + " cannot be read as a picture");
  platform::freeImage(image);
}

void checkLowerCaseCopy(std::vector<Finding>& findings, const fs::path& folder, int stage, const std::string& description) {
  const std::string source = "Stages/Stage" + std::to_string(stage) + ".dat";
  const std::string copy = "stages/stage" + std::to_string(stage) + ".dat";
  const auto bytes = readBytes(folder / copy);
  if (!bytes) {
    return add(findings, kCopyRank, copy, 1,
               "missing: random mode reads stage " + std::to_string(stage) + "'s description from here");
  }
  if (*bytes == description) return;
  // Name the first line that differs, as text.
  std::istringstream ours(description), theirs(*bytes);
  std::string a, b;
  auto withoutCarriageReturn = [](std::string text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  };
  for (int line = 1;; ++line) {
    const bool moreOurs = static_cast<bool>(std::getline(ours, a));
    const bool moreTheirs = static_cast<bool>(std::getline(theirs, b));
    if (moreOurs == moreTheirs && a == b) {
      // Every line reads the same, so the files differ only in how the last one ends.
      if (!moreOurs) return add(findings, kCopyRank, copy, std::max(1, line - 1), "differs from " + source + " in its line ends");
      continue;
    }
    if (moreOurs && moreTheirs && withoutCarriageReturn(a) == withoutCarriageReturn(b)) {
      return add(findings, kCopyRank, copy, line, "differs from " + source + " in its line ends");
    }
    auto shown = [&](const std::string& text, bool present) {
      return present ? inQuotes(withoutCarriageReturn(text)) : std::string("the end of the file");
    };
    return add(findings, kCopyRank, copy, line,
               "differs from " + source + ": " + shown(b, moreTheirs) + " where " + source + " has " + shown(a, moreOurs));
  }
}

void checkEnemies(StageFiles& stage, StageFileReader& list, std::vector<EnemyRead>& enemies) {
  for (int i = 1; i <= stage.enemyCount && !list.ended(); ++i) {
    EnemyRead enemy;
    const std::string entry = " of entry " + std::to_string(i);
    std::string kindText;
    if (!list.text(kindText, "kind" + entry)) break;
    enemy.kindLine = list.line();
    enemy.record.KIND = kindText;  // cut to the field's 16 characters, as the game stores it
    enemy.kind = withoutTrailingBlanks(enemy.record.KIND.view());
    if (!kindSprite(enemy.kind)) {
      std::string lower = enemy.kind;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      const std::string consequence = ": the game shows no enemy for this entry";
      if (kindSprite(lower)) {
        list.error(enemy.kindLine,
                   "kind " + inQuotes(enemy.kind) + " must be written in lower case (" + inQuotes(lower) + ")" + consequence);
      } else {
        list.error(enemy.kindLine, "unknown kind " + inQuotes(enemy.kind) +
                                       " (the game knows bird, crow, eagle, jet1, jet2 and jet3)" + consequence);
      }
      enemy.usable = false;
    }

    enemy.usable &= list.number(enemy.record.APPEAR, "entry frame" + entry);
    enemy.appearLine = list.line();
    const bool heightRead = list.number(enemy.record.Y, "height" + entry);
    const int heightLine = list.line();
    const bool speedRead = list.number(enemy.record.SPEED, "speed" + entry);
    const int speedLine = list.line();
    enemy.usable &= list.number(enemy.record.SCENE, "scene" + entry);
    enemy.sceneLine = list.line();
    if (list.ended()) break;

    if (enemy.record.APPEAR < 0) {
      list.error(enemy.appearLine, "entry frame " + std::to_string(enemy.record.APPEAR) +
                                       " is negative: the enemy never comes on and its scene never ends");
      enemy.usable = false;
    }
    if (heightRead) {
      if (const KindSprite* sprite = kindSprite(enemy.kind)) {
        const int height = spriteHeight(enemy.kind);
        const int top = enemy.record.Y + static_cast<int>(std::floor(-height / 2.0));
        const int bottom = enemy.record.Y + static_cast<int>(std::floor(height / 2.0)) - 1;
        const std::string where = "height " + std::to_string(enemy.record.Y) + " puts the " + sprite->name + " (rows " +
                                  std::to_string(top) + " to " + std::to_string(bottom) + ")";
        if (top < 0) {
          list.error(heightLine, where + " above the top of the screen");
        } else if (bottom >= kDisplayTop) {
          list.error(heightLine, where + " under the head-up display, which starts at row " + std::to_string(kDisplayTop));
        }
      }
    }
    // The game moves an enemy by whole pixels from an even column: a step of 0.5 or less rounds back.
    if (speedRead && !(std::fabs(enemy.record.SPEED) > 0.5)) {
      list.error(speedLine, "speed " + numberShown(enemy.record.SPEED) +
                                " never moves the enemy: it needs more than 0.5 pixels a frame in size");
    }
    if (enemy.record.SCENE < 1 || enemy.record.SCENE > stage.scenes) {
      list.error(enemy.sceneLine, "scene " + std::to_string(enemy.record.SCENE) + " is outside 1 to " +
                                      std::to_string(stage.scenes) + ": the enemy never comes on");
      enemy.usable = false;
    }
    stage.enemies.push_back(ListedEnemy{enemy.kind, enemy.record.APPEAR, enemy.record.Y, enemy.record.SPEED, enemy.record.SCENE});
    enemies.push_back(std::move(enemy));
  }
  list.reportLeftOver("the last of the " + std::to_string(stage.enemyCount) + " entries");
}

// A scene ends only when all its enemies are dead, so the earliest it can end is one frame after its
// latest entry; an entry frame beyond what the stage clock allows even at the fastest frame rate never comes.
void checkScenes(const StageFiles& stage, std::vector<Finding>& findings, StageFileReader& list,
                 const std::string& description, int scenesLine, const std::vector<EnemyRead>& enemies) {
  std::map<int, int> latestEntry;  // scene → latest usable entry frame
  for (const EnemyRead& enemy : enemies) {
    if (enemy.record.SCENE < 1 || enemy.record.SCENE > stage.scenes) continue;
    int& latest = latestEntry[enemy.record.SCENE];
    if (enemy.usable) latest = std::max(latest, enemy.record.APPEAR);
  }
  if (!list.ended()) {
    for (int scene = 1; scene <= stage.scenes; ++scene) {
      if (!latestEntry.contains(scene)) {
        add(findings, kDescriptionRank, description, scenesLine, "scene " + std::to_string(scene) + " has no enemies");
      }
    }
  }
  if (stage.timeLimit < 1) return;  // reported with the description
  const std::int64_t lastFrame = std::int64_t{stage.timeLimit} * kFastestFrameRate;
  std::map<int, std::int64_t> sceneStart;
  std::int64_t start = 0;
  for (int scene = 1; scene <= stage.scenes; ++scene) {
    sceneStart[scene] = start;
    const auto latest = latestEntry.find(scene);
    start += (latest == latestEntry.end() ? 0 : std::int64_t{latest->second}) + 1;
  }
  for (const EnemyRead& enemy : enemies) {
    if (!enemy.usable) continue;
    const std::int64_t earliestStart = sceneStart[enemy.record.SCENE];
    if (earliestStart + enemy.record.APPEAR < lastFrame) continue;
    std::string message = "entry frame " + std::to_string(enemy.record.APPEAR) + " comes after scene " +
                          std::to_string(enemy.record.SCENE) + " must have ended: even at " +
                          std::to_string(kFastestFrameRate) + " frames a second the " + std::to_string(stage.timeLimit) +
                          "-second clock stops the stage at frame " + std::to_string(lastFrame);
    if (earliestStart > 0) {
      message += ", and the scene starts at frame " + std::to_string(earliestStart) + " at the earliest";
    }
    list.error(enemy.appearLine, message);
  }
}

}  // namespace

const KindSprite* kindSprite(const std::string& kind) {
  for (const KindSprite& k : kKinds)
    if (kind == k.name) return &k;
  return nullptr;
}

int spriteHeight(const std::string& kind) {
  const KindSprite* sprite = kindSprite(kind);
  return sprite ? zoomed(sprite->cellHeight, sprite->zoom) : 0;
}

int spriteWidth(const std::string& kind) {
  const KindSprite* sprite = kindSprite(kind);
  return sprite ? zoomed(sprite->cellWidth, sprite->zoom) : 0;
}

StageFiles checkStageFiles(const std::string& gameFolder, int stage) {
  StageFiles result;
  result.stage = stage;
  const fs::path folder(gameFolder);
  const std::string n = std::to_string(stage);
  const std::string description = "Stages/Stage" + n + ".dat";
  const std::string enemyList = "Stages/Stage" + n + ".lvl";
  std::vector<Finding> findings;
  auto finish = [&] {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
      return a.fileRank != b.fileRank ? a.fileRank < b.fileRank : a.line < b.line;
    });
    for (Finding& finding : findings) result.errors.push_back(std::move(finding.text));
    return result;
  };

  const auto descriptionBytes = readBytes(folder / description);
  if (!descriptionBytes) {
    add(findings, kDescriptionRank, description, 1, "missing: the game cannot start stage " + n);
    return finish();
  }
  result.described = true;

  StageRecord level;
  int scenesLine = 1;
  {
    StageFileReader reader(description, kDescriptionRank, *descriptionBytes, folder / description, findings);
    if (reader.number(level.ENEMYCOUNT, "enemy count") && level.ENEMYCOUNT < 1) {
      reader.error(reader.line(), "enemy count " + std::to_string(level.ENEMYCOUNT) + ": a stage needs at least one enemy");
    }
    const bool scenes = reader.number(level.SCENES, "scene count");
    scenesLine = reader.line();
    if (scenes && level.SCENES < 1) {
      reader.error(scenesLine, "scene count " + std::to_string(level.SCENES) + ": a stage needs at least one scene");
    }
    if (reader.number(level.TIMELIMIT, "time limit") && level.TIMELIMIT < 1) {
      reader.error(reader.line(), "time limit " + std::to_string(level.TIMELIMIT) + " seconds ends the stage at once");
    }
    reader.number(level.WEATHER, "weather code");
    std::string background;
    if (reader.text(background, "background picture's name")) {
      level.BACKGROUND = background;
      result.background = background;
      checkBackground(reader, folder, background);
    }
    reader.reportLeftOver("the background picture's name");
  }
  result.enemyCount = level.ENEMYCOUNT;
  result.scenes = level.SCENES;
  result.timeLimit = level.TIMELIMIT;
  result.weather = level.WEATHER;

  checkLowerCaseCopy(findings, folder, stage, *descriptionBytes);

  const auto listBytes = readBytes(folder / enemyList);
  if (!listBytes) {
    add(findings, kListRank, enemyList, 1, "missing: the game cannot start stage " + n);
    return finish();
  }
  if (result.enemyCount < 1 || result.scenes < 1) return finish();
  std::vector<EnemyRead> enemies;
  StageFileReader list(enemyList, kListRank, *listBytes, folder / enemyList, findings);
  checkEnemies(result, list, enemies);
  checkScenes(result, findings, list, description, scenesLine, enemies);
  return finish();
}

}  // namespace stagecheck

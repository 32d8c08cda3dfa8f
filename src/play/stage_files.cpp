// Reading stage descriptions and enemy lists, and keeping the player's progress in the save file.
#include "play/stage_files.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "play/enemies.h"
#include "world/game_state.h"
#include "world/mapping.h"

namespace {

constexpr const char* kSaveFile = "Save_Game\\save.dat";
constexpr const char* kSaveFileTest = "Save_Game/save.dat";
constexpr std::int16_t kFirstStage = 1;

// Tells whether a runtime error was reported since it was made. A stage whose files could not be read whole
// does not start, and a damaged enemy list is reported once, not once for every entry its count promises.
class ErrorWatch {
 public:
  bool any() const { return platform::reportedErrors() != start_; }

 private:
  std::uint64_t start_ = platform::reportedErrors();
};

// The stage number as file names carry it: digits only, a minus sign kept ("Stage3", "Stage10").
std::string stageNumber() { return std::to_string(LEVELSTAGE); }

std::string trimBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

// LEVEL.BACKGROUND from "Images". The name comes from a stage file, which anyone may have written: one that
// is absolute or climbs out with ".." would open a file outside the game folder, so it loads nothing (-1)
// and the first draw reports it as for a missing picture.
void loadBackground() {
  const std::string name = trimBlanks(LEVEL.BACKGROUND.view());
  const std::string path = "Images\\" + name;
  LEVEL.BGIMAGE = platform::confinedGamePath(name) ? platform::loadImage(path) : platform::refuseImageLoad(path);
}

// A stage whose description could not be read has no enemies: LEVEL.ENEMYCOUNT always matches ENEMIE.
bool refuseStage() {
  LEVEL.ENEMYCOUNT = 0;
  ENEMIE.assign(1, EnemyRecord{});
  return false;
}

// Opens a stage file for text input. False when it could not be opened (already reported).
bool openStageFile(const std::string& name, int& file) {
  ErrorWatch watch;
  file = platform::freeFile();
  platform::openFile(name, platform::OpenMode::Input, file);
  if (!watch.any()) return true;
  platform::closeFile(file);
  return false;
}

// Reads the items of one open stage file in order, until the first that cannot be read: a damaged file is
// reported once, not once for every value still to come.
class StageFileReader {
 public:
  explicit StageFileReader(int file) : file_(file) {}
  bool operator()(std::string& text) {
    if (!watch_.any()) platform::readText(file_, text);
    return !watch_.any();
  }
  template <class T>
  bool operator()(T& number) {
    if (!watch_.any()) platform::readNumber(file_, number);
    return !watch_.any();
  }
  bool failed() const { return watch_.any(); }

 private:
  int file_;
  ErrorWatch watch_;
};

// The description file the current enemy count came from, for reports about it.
std::string describedBy;

// The five values of a description file: the enemy and scene counts, the clock into `seconds`, the weather
// and the background's name. False when the file is missing or damaged (reported).
bool readDescription(const std::string& name, std::int16_t& seconds) {
  int file = 0;
  if (!openStageFile(name, file)) return false;
  describedBy = name;
  StageFileReader read(file);
  std::string background;
  if (read(LEVEL.ENEMYCOUNT) && read(LEVEL.SCENES) && read(seconds) && read(LEVEL.WEATHER) && read(background)) {
    LEVEL.BACKGROUND = background;
  }
  platform::closeFile(file);
  return !read.failed();
}

// The save file holds its two numbers only when it has all four bytes; a shorter one (cut by a crash of
// another program, or made by hand) means no progress yet.
bool saveFileComplete() {
  const auto bytes = platform::readWholeFile(kSaveFile);
  return bytes && bytes->size() >= 4;
}

}  // namespace

std::int16_t GETCURRENTLEVEL() {
  if (!platform::fileExists(kSaveFileTest)) return kFirstStage;
  if (!saveFileComplete()) return kFirstStage;
  const int file = platform::freeFile();
  platform::openFile(kSaveFile, platform::OpenMode::Binary, file);
  platform::setPosition(file, 3);
  const std::int16_t stage = platform::readInt16(file);
  platform::closeFile(file);
  return stage;
}

bool LOADLEVEL() {
  LEVEL.COMPLETED = 0;
  LEVEL.TIMEUP = 0;

  if (!platform::fileExists(kSaveFile)) {
    LEVELSTAGE = kFirstStage;
    HIGHSCORE = 0;
    const int file = platform::freeFile();
    platform::openFile(kSaveFile, platform::OpenMode::Binary, file, platform::Replace::Atomic);
    platform::writeInt16(file, HIGHSCORE);
    platform::writeInt16(file, LEVELSTAGE);
    platform::closeFile(file);
  } else if (!saveFileComplete()) {
    LEVELSTAGE = kFirstStage;
    HIGHSCORE = 0;
  } else {
    const int file = platform::freeFile();
    platform::openFile(kSaveFile, platform::OpenMode::Binary, file);
    HIGHSCORE = platform::readInt16(file);
    LEVELSTAGE = platform::readInt16(file);
    platform::closeFile(file);
  }

  if (!readDescription("Stages\\Stage" + stageNumber() + ".dat", LEVEL.TIMELIMIT)) return refuseStage();
  loadBackground();
  SECONDS = LEVEL.TIMELIMIT;
  OLDSECONDS = SECONDS;
  return true;
}

bool LOADRANDOMLEVEL() {
  LEVEL.COMPLETED = 0;
  LEVEL.TIMEUP = 0;
  LEVELSTAGE = static_cast<std::int16_t>(platform::roundToInt(P5RANDOM(1, 14)));

  if (!readDescription("stages/stage" + stageNumber() + ".dat", SECONDS)) return refuseStage();
  loadBackground();
  OLDSECONDS = SECONDS;
  return true;
}

bool LOADENEMIES() {
  if (LEVEL.ENEMYCOUNT < 0) {
    // No table has a negative size: the stage is refused rather than played with a count that every
    // loop over the enemies would have to distrust.
    platform::raiseError(platform::kSubscriptOutOfRange,
                         "enemy count " + std::to_string(LEVEL.ENEMYCOUNT) + " in " + describedBy);
    return refuseStage();
  }
  ENEMIE.assign(static_cast<std::size_t>(LEVEL.ENEMYCOUNT) + 1, EnemyRecord{});
  LEVEL.COMPLETED = 0;
  LEVEL.TIMEUP = 0;
  LEVEL.QUIT = 0;
  CURRENTSCORE = 0;
  LEVEL.SCENETIME = 0;
  LEVEL.SCENE = 1;

  int file = 0;
  if (!openStageFile("Stages\\Stage" + stageNumber() + ".lvl", file)) return false;
  StageFileReader read(file);
  for (int entry = 1; entry <= LEVEL.ENEMYCOUNT; ++entry) {
    const auto i = static_cast<std::int16_t>(entry);
    EnemyRecord& enemy = ENEMIE[static_cast<std::size_t>(entry)];
    std::string kind;
    if (!read(kind)) break;
    enemy.KIND = kind;
    createEnemyOfKind(i);
    if (!read(enemy.APPEAR) || !read(enemy.Y) || !read(enemy.SPEED)) break;
    placeEnemyAtEntry(i);
    if (!read(enemy.SCENE)) break;
  }
  platform::closeFile(file);
  return !read.failed();
}

void SAVEGAME() {
  LEVELSTAGE = static_cast<std::int16_t>(LEVELSTAGE + 1);
  const int file = platform::freeFile();
  // The player's progress must survive a crash or a power cut at any moment: the new four bytes replace
  // the old file only once they are complete on the disk. A save file gone since the stage began is
  // simply written again.
  platform::openFile(kSaveFile, platform::OpenMode::Binary, file, platform::Replace::Atomic);
  platform::writeInt16(file, HIGHSCORE >= CURRENTSCORE ? HIGHSCORE : CURRENTSCORE);
  platform::writeInt16(file, LEVELSTAGE);
  platform::closeFile(file);
}

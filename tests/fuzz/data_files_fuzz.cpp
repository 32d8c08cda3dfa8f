// Damaged data files: whatever the bytes, the number reader, the text reader, READCONFIG and the stage and
// save readers end in a value or a runtime error, in bounded time; and every number text reads back as the
// number it shows.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/number_text.h"
#include "play/enemies.h"
#include "play/stage_files.h"
#include "world/game_state.h"
#include "world/settings.h"

// The enemy list reader's kind-dependent steps need the game's sprite sheets and sounds; the fuzzer looks
// at the reader alone.
void createEnemyOfKind(std::int16_t) {}
void placeEnemyAtEntry(std::int16_t) {}

namespace {

class StillClock final : public platform::Clock {
 public:
  std::int64_t nowMs() override { return 0; }
  void sleepMs(std::int64_t) override {}
};

// The player always continues; the fuzzer only counts how often the end of the file was met.
class ContinueAlways final : public platform::ErrorReport {
 public:
  platform::ErrorDecision report(const platform::RuntimeError& error) override {
    if (error.code == platform::kInputPastEnd) ++pastEnd;
    return platform::ErrorDecision::Continue;
  }
  void waitForEndKey() override {}
  int pastEnd = 0;
};

StillClock stillClock;
ContinueAlways errors;

void writeBytes(const char* path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// Reads items of the kinds the plan byte picks, until the file ends; every item moves on by at least
// one byte, so more reads than bytes would mean the reader is stuck.
void readItems(std::uint8_t plan, std::size_t size) {
  const int file = platform::freeFile();
  platform::openFile("Settings/settings.dat", platform::OpenMode::Input, file);
  const int pastEndBefore = errors.pastEnd;
  for (std::size_t i = 0; errors.pastEnd == pastEndBefore; ++i) {
    if (i > size + 1) __builtin_trap();
    std::int8_t small = 0;
    std::int16_t medium = 0;
    std::int32_t large = 0;
    double real = 0;
    std::string text;
    switch ((plan >> (i % 4 * 2)) & 3) {
      case 0: platform::readNumber(file, medium); break;
      case 1: i % 2 ? platform::readNumber(file, small) : platform::readNumber(file, large); break;
      case 2: platform::readNumber(file, real); break;
      default: platform::readText(file, text); break;
    }
  }
  platform::closeFile(file);
}

// The number text of a float, as a number line, reads back as exactly the decimal it shows.
void roundTrip(const std::uint8_t* data) {
  double value;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return;
  const std::string text = platform::numberText(value);
  std::string decimal = text;
  for (char& c : decimal) c = c == 'D' ? 'e' : c;
  const double shown = std::strtod(decimal.c_str(), nullptr);

  const int file = platform::freeFile();
  platform::openFile("number.txt", platform::OpenMode::Output, file);
  platform::writeNumberLine(file, value);
  platform::closeFile(file);
  double back = -1;
  platform::openFile("number.txt", platform::OpenMode::Input, file);
  platform::readNumber(file, back);
  platform::closeFile(file);
  if (std::isinf(shown)) {  // the largest floats round up past the range: the read reports 6 instead
    if (back != -1) __builtin_trap();
    return;
  }
  if (back != shown) __builtin_trap();
  if (std::fabs(shown - value) > std::fabs(value) * 5e-15) __builtin_trap();
}

}  // namespace

// The working directory of the run: $VORLUNDE_FUZZ_SCRATCH when the caller made one (and removes it),
// else a new folder, in memory when the machine has /dev/shm (the runs rewrite the same files thousands
// of times).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::installBackend(platform::Backend{&stillClock, &errors});
  std::string folder = std::getenv("VORLUNDE_FUZZ_SCRATCH") ? std::getenv("VORLUNDE_FUZZ_SCRATCH") : "";
  if (folder.empty()) {
    folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/vorlunde-fuzz-XXXXXX" : "/tmp/vorlunde-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
  }
  if (::chdir(folder.c_str()) != 0) std::abort();
  for (const char* folder : {"Settings", "Stages", "Images", "Save_Game"}) ::mkdir(folder, 0777);
  return 0;
}

// The first byte chooses the kinds of items read; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t plan = size > 0 ? data[0] : 0;
  const std::uint8_t* file = size > 0 ? data + 1 : data;
  const std::size_t fileSize = size > 0 ? size - 1 : 0;

  writeBytes("Settings/settings.dat", file, fileSize);
  READCONFIG();
  readItems(plan, fileSize);

  // Binary reads at a position taken from the data never fail, past the end or not.
  const int binary = platform::freeFile();
  platform::openFile("Settings/settings.dat", platform::OpenMode::Binary, binary);
  platform::setPosition(binary, fileSize >= 2 ? file[0] | file[1] << 8 : 1);
  (void)platform::readInt16(binary);
  platform::closeFile(binary);

  if (fileSize >= 8) roundTrip(file);

  // The same bytes as stage 1's description and enemy list, with a save file taken from the data when the
  // plan says so (any stage, any length): the tables always match the enemy count, and what is saved reads
  // back.
  writeBytes("Stages/Stage1.dat", file, fileSize);
  writeBytes("Stages/Stage1.lvl", file, fileSize);
  const std::uint8_t firstStage[] = {0, 0, 1, 0};
  if (plan & 0x80) {
    writeBytes("Save_Game/save.dat", file, fileSize < 4 ? fileSize : 4);
  } else {
    writeBytes("Save_Game/save.dat", firstStage, sizeof firstStage);
  }
  STAGE = {};  // a fresh stage for every input
  if (LOADLEVEL()) (void)LOADENEMIES();
  if (LEVEL.ENEMYCOUNT < 0 || ENEMIE.size() != static_cast<std::size_t>(LEVEL.ENEMYCOUNT) + 1) __builtin_trap();
  if (platform::isImage(LEVEL.BGIMAGE)) platform::freeImage(LEVEL.BGIMAGE);
  SAVEGAME();
  if (GETCURRENTLEVEL() != LEVELSTAGE) __builtin_trap();
  return 0;
}

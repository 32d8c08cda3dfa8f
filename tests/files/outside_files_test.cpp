// Names and files from outside the game: names from data stay in the game folder, data files are regular
// files, and whole-file reads and data-file readers are bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "scratch_folder.h"

namespace {

using Outside = files_test::ScratchFolder;
using Codes = std::vector<int>;
using platform::OpenMode;
using files_test::contents;
using files_test::namesIn;
using files_test::put;

TEST(ConfinedGamePath, KeepsNamesInsideTheGameFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"Images\\autumn.jpg", "Images/autumn.jpg"},
      {"Images\\Hills\\Autumn\\far.png", "Images/Hills/Autumn/far.png"},
      {"Images\\..hidden..png", "Images/..hidden..png"},  // dots inside a name are no parent folder
      {"Images\\...", "Images/..."},
      {"Images\\.\\a.png", "Images/./a.png"},
      {"Images\\\\etc\\passwd", "Images//etc/passwd"},  // an absolute name after the folder stays under it
      {"Images\\..\\..\\etc\\passwd", std::nullopt},
      {"Images/../Settings/settings.dat", std::nullopt},
      {"..", std::nullopt},
      {"Images\\..", std::nullopt},
      {"\\etc\\passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::confinedGamePath(c.name), c.path) << c.name;
  EXPECT_EQ(platform::confinedGamePath(std::string("Images\\a.png\0/../../x", 21)), std::nullopt);
}

TEST_F(Outside, NamesFromDataLoadInSubFoldersAndFailOutsideTheGameFolder) {
  std::filesystem::create_directories("game/Images/Hills");
  // A one-pixel BMP, written by hand so the test needs no encoder.
  const std::string bmp("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
                        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x30\x20\x10\0",
                        58);
  put("game/Images/Hills/far.bmp", bmp);
  put("secret.bmp", bmp);
  std::filesystem::current_path("game");
  const auto load = [](std::string_view name) {
    const auto path = platform::confinedGamePath(name);
    return path ? platform::loadImage(*path) : platform::kNoImage;
  };
  const platform::ImageHandle inside = load("Images\\Hills\\far.bmp");
  ASSERT_NE(inside, platform::kNoImage);
  EXPECT_EQ(platform::readPixel(inside, 0, 0), platform::rgb(0x10, 0x20, 0x30));
  EXPECT_EQ(load("Images\\..\\..\\secret.bmp"), platform::kNoImage);
  EXPECT_EQ(load(std::filesystem::absolute("../secret.bmp").string()), platform::kNoImage);
  EXPECT_NE(platform::loadImage("../secret.bmp"), platform::kNoImage) << "the game's own names are not confined";
  std::filesystem::current_path("..");
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Outside, WholeFilesAreRegularAndBounded) {
  put("small.bin", "abc");
  put("empty.bin", "");
  EXPECT_EQ(platform::readWholeFile("small.bin"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_EQ(platform::readWholeFile("empty.bin"), std::vector<std::uint8_t>{});
  EXPECT_EQ(platform::readWholeFile("missing.bin"), std::nullopt);
  EXPECT_EQ(platform::readWholeFile("."), std::nullopt);
  // Neither a FIFO without a writer nor an endless device is waited for or read.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  EXPECT_EQ(platform::readWholeFile("pipe"), std::nullopt);
  EXPECT_EQ(platform::readWholeFile("/dev/zero"), std::nullopt);
  // Sparse files: the size is checked before anything is read.
  ASSERT_EQ(::truncate("small.bin", platform::kMaxWholeFile), 0);
  EXPECT_EQ(platform::readWholeFile("small.bin").value_or(std::vector<std::uint8_t>{}).size(), platform::kMaxWholeFile);
  ASSERT_EQ(::truncate("small.bin", platform::kMaxWholeFile + 1), 0);
  EXPECT_EQ(platform::readWholeFile("small.bin"), std::nullopt);
}

// A FIFO, a folder or a device where a data file should be is refused at its open with the mode's usual
// error, in every mode: never waited on (a FIFO without a writer would hold the game for good), read or
// written. The alarm turns such a wait into a failure of this test instead of a hung test program.
TEST_F(Outside, DataFilesOpenOnlyAsRegularFiles) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::filesystem::create_directory("folder");
  struct Mode {
    OpenMode mode;
    platform::Replace replace;
    int code;
  };
  const Mode modes[] = {{OpenMode::Input, platform::Replace::InPlace, platform::kFileNotFound},
                        {OpenMode::Output, platform::Replace::InPlace, platform::kBadFileName},
                        {OpenMode::Output, platform::Replace::Atomic, platform::kBadFileName},
                        {OpenMode::Binary, platform::Replace::InPlace, platform::kBadFileName},
                        {OpenMode::Binary, platform::Replace::Atomic, platform::kBadFileName}};
  ::alarm(60);
  for (const char* path : {"pipe", "folder", "/dev/zero", "/dev/null"}) {
    for (const Mode& m : modes) {
      SCOPED_TRACE(std::string(path) + " in mode " + std::to_string(int(m.mode)));
      rt.errors.errors.clear();
      platform::openFile(path, m.mode, 1, m.replace);
      std::int16_t number = 7;
      if (m.mode == OpenMode::Input) platform::readNumber(1, number);
      if (m.mode == OpenMode::Binary) number = platform::readInt16(1);
      platform::closeFile(1);
      EXPECT_EQ(rt.errors.codes(), Codes{m.code});
      EXPECT_EQ(number, m.mode == OpenMode::Binary ? 0 : 7);
    }
  }
  ::alarm(0);
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"folder", "pipe"}));
}

// A data file of gigabytes (a sparse one costs no disk) is read only up to the data-file bound: text input
// ends there as at the end of the file; a binary file being replaced copies nothing of it and holds
// exactly what was written.
TEST_F(Outside, DataFileReadersStopAtTheirBound) {
  const auto sparse = [](const char* path, const std::string& head, const std::string& tail) {
    put(path, head);
    const off_t size = off_t(3) << 30;
    ASSERT_EQ(::truncate(path, size - off_t(tail.size())), 0);
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
  };
  // The zero bytes after the first line are junk in the second item, skipped to the bound; the line that
  // follows them three gigabytes on is never reached.
  sparse("settings.dat", " 5 \r\n", "\r\n 6 \r\n");
  platform::openFile("settings.dat", OpenMode::Input, 1);
  double first = -1, second = -1, third = -1;
  platform::readNumber(1, first);
  platform::readNumber(1, second);
  platform::readNumber(1, third);
  platform::closeFile(1);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, -1);
  EXPECT_EQ(rt.errors.codes(), Codes{platform::kInputPastEnd});

  std::filesystem::create_directory("Save_Game");
  sparse("Save_Game/save.dat", std::string("\x03\x00", 2), "");
  platform::openFile("Save_Game/save.dat", OpenMode::Binary, 1, platform::Replace::Atomic);
  platform::writeInt16(1, 4);
  platform::writeInt16(1, 2);
  platform::closeFile(1);
  EXPECT_EQ(std::filesystem::file_size("Save_Game/save.dat"), 4u);
  EXPECT_EQ(rt.errors.codes(), Codes{platform::kInputPastEnd});
}

TEST_F(Outside, AReplacementKilledBeforeItsRenameLeavesNothingAfterTheNextWrite) {
  std::filesystem::create_directory("Settings");
  const auto killedWhileWriting = [] {
    platform::openFile("Settings\\settings.dat", platform::OpenMode::Output, 1, platform::Replace::Atomic);
    platform::writeNumberLine(1, 1);
    std::raise(SIGKILL);
  };
  // Each killed write has already cleared the one before it.
  for (int kill = 0; kill < 3; ++kill) EXPECT_EXIT(killedWhileWriting(), testing::KilledBySignal(SIGKILL), "");
  ASSERT_EQ(namesIn("Settings").size(), 1u);

  // Another writer that is still alive holds its temporary file locked: it stays.
  put("Settings/.settings.dat.Live01", "");
  const int live = ::open("Settings/.settings.dat.Live01", O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  // Other names in the folder are not ours, whatever they look like.
  put("Settings/.other.dat.Abc123", "");
  put("Settings/.settings.dat.toolong", "");

  platform::openFile("Settings\\settings.dat", platform::OpenMode::Output, 1, platform::Replace::Atomic);
  platform::writeNumberLine(1, 2);
  platform::closeFile(1);
  ::close(live);
  EXPECT_EQ(contents("Settings/settings.dat"), " 2 \r\n");
  EXPECT_EQ(namesIn("Settings"), (std::vector<std::string>{".other.dat.Abc123", ".settings.dat.Live01",
                                                           ".settings.dat.toolong", "settings.dat"}));
  EXPECT_TRUE(rt.errors.codes().empty());
}

}  // namespace

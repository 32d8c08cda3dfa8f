// Data files: paths, open modes, the number and text readers, number lines and 16-bit binary integers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/files.h"
#include "scratch_folder.h"

namespace {

using platform::OpenMode;
using Files = files_test::ScratchFolder;
using Codes = std::vector<int>;
using files_test::contents;
using files_test::namesIn;
using files_test::put;

TEST_F(Files, BackslashesNameFoldersAndLetterCaseCounts) {
  EXPECT_EQ(platform::gamePath("Stages\\Stage1.lvl"), "Stages/Stage1.lvl");
  std::filesystem::create_directory("Save_Game");
  std::filesystem::create_directory("stages");
  std::filesystem::create_directory("Stages");
  put("stages/stage1.dat", "lower");
  put("Stages/Stage1.dat", "upper");

  const int file = platform::freeFile();
  platform::openFile("Save_Game\\save.dat", OpenMode::Binary, file);
  platform::writeInt16(file, 1234);
  platform::closeFile(file);
  platform::openFile("Save_Game/save.dat", OpenMode::Binary, file);
  EXPECT_EQ(platform::readInt16(file), 1234);
  platform::closeFile(file);

  std::string text;
  platform::openFile("Stages\\Stage1.dat", OpenMode::Input, file);
  platform::readText(file, text);
  platform::closeFile(file);
  EXPECT_EQ(text, "upper");
  EXPECT_TRUE(platform::fileExists("stages\\stage1.dat"));
  EXPECT_FALSE(platform::fileExists("Stages/stage1.dat"));
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Files, ExistsOnlyForRegularFilesAndDeleteReportsWhatIsWrong) {
  std::filesystem::create_directory("Settings");
  put("Settings/settings.dat", "x");
  EXPECT_TRUE(platform::fileExists("Settings\\settings.dat"));
  EXPECT_FALSE(platform::fileExists("Settings"));
  EXPECT_FALSE(platform::fileExists("missing.dat"));

  platform::deleteFile("Settings\\settings.dat");
  EXPECT_FALSE(std::filesystem::exists("Settings/settings.dat"));
  EXPECT_TRUE(rt.errors.codes().empty());
  platform::deleteFile("Settings/settings.dat");  // gone now
  platform::deleteFile("Settings");               // a folder cannot be deleted as a file
  EXPECT_EQ(rt.errors.codes(), (Codes{53, 75}));
  EXPECT_TRUE(std::filesystem::is_directory("Settings"));
}

TEST_F(Files, FileNumbersAreTheLowestFreeOnes) {
  put("a", "");
  EXPECT_EQ(platform::freeFile(), 1);
  platform::openFile("a", OpenMode::Input, 1);
  platform::openFile("b", OpenMode::Output, 2);
  EXPECT_EQ(platform::freeFile(), 3);
  platform::closeFile(1);
  EXPECT_EQ(platform::freeFile(), 1);
  platform::openFile("a", OpenMode::Input, 2);  // already in use
  EXPECT_EQ(rt.errors.codes(), (Codes{5}));
}

TEST_F(Files, OpenModesOnMissingAndExistingFiles) {
  put("old.txt", "old contents that are longer");
  const int file = platform::freeFile();

  platform::openFile("old.txt", OpenMode::Output, file);
  platform::writeNumberLine(file, 7);
  platform::closeFile(file);
  EXPECT_EQ(contents("old.txt"), " 7 \r\n");  // emptied first

  platform::openFile("new.bin", OpenMode::Binary, file);
  platform::closeFile(file);
  EXPECT_TRUE(platform::fileExists("new.bin"));
  EXPECT_EQ(contents("new.bin"), "");

  platform::openFile("old.txt", OpenMode::Binary, file);  // kept, position at the first byte
  EXPECT_EQ(platform::position(file), 1);
  EXPECT_EQ(platform::readInt16(file), 0x3720);  // " 7"
  platform::closeFile(file);
  EXPECT_EQ(contents("old.txt"), " 7 \r\n");
  EXPECT_TRUE(rt.errors.codes().empty());
}

// A failed open is reported once; the game goes on and its reads leave the targets alone.
TEST_F(Files, FailedOpensAreReportedOnceAndLeaveTargetsAlone) {
  const int file = platform::freeFile();
  platform::openFile("missing.dat", OpenMode::Input, file);
  std::int16_t number = 42;
  std::string text = "kept";
  platform::readNumber(file, number);
  platform::readText(file, text);
  platform::closeFile(file);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(text, "kept");

  platform::openFile("No_Folder/file.dat", OpenMode::Output, file);
  platform::writeNumberLine(file, 1);
  platform::closeFile(file);
  platform::openFile("No_Folder/save.dat", OpenMode::Binary, file, platform::Replace::Atomic);
  platform::writeInt16(file, 1);
  EXPECT_EQ(platform::readInt16(file), 0);
  platform::closeFile(file);
  std::filesystem::create_directory("folder.dat");
  platform::openFile("folder.dat", OpenMode::Input, file);
  platform::closeFile(file);
  EXPECT_EQ(rt.errors.codes(), (Codes{53, 64, 64, 53}));
  EXPECT_FALSE(std::filesystem::exists("No_Folder"));
}

// Reads numbers into 64-bit floats until the file ends: the values, then one 62.
void expectNumbers(const std::string& bytes, const std::vector<double>& values) {
  put("items.txt", bytes);
  const int file = platform::freeFile();
  platform::openFile("items.txt", OpenMode::Input, file);
  for (double expected : values) {
    double value = -99;
    platform::readNumber(file, value);
    EXPECT_EQ(value, expected) << "in " << testing::PrintToString(bytes);
  }
  double past = -99;
  platform::readNumber(file, past);
  EXPECT_EQ(past, -99) << "in " << testing::PrintToString(bytes);
  platform::closeFile(file);
}

TEST_F(Files, NumberItemsAndTheirSeparators) {
  struct Case {
    std::string bytes;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"12abc,5\r\n", {12, 5}},
      {"1 2\r\n", {1, 2}},
      {"1,,2\r\n\r\n3", {1, 0, 2, 0, 3}},      // empty items are 0 and take only their separator
      {"   -1.5D2 ,+.5e1\n", {-150, 5}},
      {"1\n\r2\r3\n4", {1, 2, 3, 4}},          // LF CR is one line end; lone CR and LF count too
      {"abc 5,7", {0, 7}},                     // junk is skipped up to the comma
      {"- 5", {0, 5}},
      {"3 \t4\r\n5", {3, 0, 5}},               // blanks separate, a tab does not
      {"1e,2.5.5,3", {1, 2.5, 3}},
      {"&HFF,&hffff,&O17,&H12345", {255, -1, 15, 74565}},
      {"1\x1a" "2\r\n", {1}},                  // byte 26 ends the file wherever it stands
      {"\x1a" "5\r\n", {}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    rt.errors.errors.clear();
    expectNumbers(c.bytes, c.values);
    EXPECT_EQ(rt.errors.codes(), (Codes{62})) << testing::PrintToString(c.bytes);
  }
}

TEST_F(Files, NumbersToIntegersRoundHalvesToEvenAndCheckTheRange) {
  put("items.txt", "2.5,3.5,-2.5,127.5,-128.5,32767.5,-32768.5,2147483647.4,2147483647.5,1e10,-0.5,1e400,1e-400\r\n");
  platform::openFile("items.txt", OpenMode::Input, 1);
  std::int16_t a = 9, b = 9, c = 9, f = 9, g = 9;
  std::int8_t d = 9, e = 9;
  std::int32_t h = 9, i = 9, j = 9;
  std::int16_t k = 9;
  platform::readNumber(1, a);
  platform::readNumber(1, b);
  platform::readNumber(1, c);
  platform::readNumber(1, d);  // 128: too large for 8 bits
  platform::readNumber(1, e);
  platform::readNumber(1, f);  // 32768
  platform::readNumber(1, g);
  platform::readNumber(1, h);
  platform::readNumber(1, i);  // 2147483648
  platform::readNumber(1, j);  // far too large
  platform::readNumber(1, k);
  double huge = 9, tiny = 9;
  platform::readNumber(1, huge);  // beyond the float range: 6 as well
  platform::readNumber(1, tiny);  // below it: 0
  platform::closeFile(1);
  EXPECT_EQ((std::vector<int>{a, b, c, d, e, f, g, h, i, j, k}),
            (std::vector<int>{2, 4, -2, 9, -128, 9, -32768, 2147483647, 9, 9, 0}));
  EXPECT_EQ(huge, 9);
  EXPECT_EQ(tiny, 0);
  EXPECT_EQ(rt.errors.codes(), (Codes{6, 6, 6, 6, 6}));
}

// A million digits cost neither the reader's memory nor its precision.
TEST_F(Files, EndlessNumbersAreReadExactly) {
  const std::string zeros(1000000, '0');
  put("items.txt", "1" + zeros + "D-1000000," +        // exactly 1
                       "9007199254740993." + zeros + "1," +  // just above a halfway point: rounds up
                       "9007199254740993," +                 // the halfway point itself: to even
                       "0." + zeros + "1," + "1" + zeros);   // far below and far above the float range
  platform::openFile("items.txt", OpenMode::Input, 1);
  std::vector<double> values(5, -1);
  for (double& v : values) platform::readNumber(1, v);
  platform::closeFile(1);
  EXPECT_EQ(values, (std::vector<double>{1, 9007199254740994.0, 9007199254740992.0, 0, -1}));
  EXPECT_EQ(rt.errors.codes(), (Codes{6}));
}

TEST_F(Files, TextItems) {
  struct Case {
    std::string bytes;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"  bird  ,x", {"bird", "x"}},
      {"\"a,b\r\nc\" junk,d\r\ne", {"a,b\r\nc", "d", "e"}},  // quotes keep commas and line ends
      {"\t word\t \r\nnext\n", {"word", "next"}},
      {"\"open to the end", {"open to the end"}},
      {",,x", {"", "", "x"}},
      {"12,Forest.jpg\r\n", {"12", "Forest.jpg"}},
      {"a\x1a" "b", {"a"}},
      {"\x1a" "abc", {}},
      {" \t ", {}},
  };
  for (const Case& c : cases) {
    rt.errors.errors.clear();
    put("items.txt", c.bytes);
    platform::openFile("items.txt", OpenMode::Input, 1);
    for (const std::string& expected : c.texts) {
      std::string text = "unread";
      platform::readText(1, text);
      EXPECT_EQ(text, expected) << testing::PrintToString(c.bytes);
    }
    std::string past = "unread";
    platform::readText(1, past);
    platform::closeFile(1);
    EXPECT_EQ(past, "");
    EXPECT_EQ(rt.errors.codes(), (Codes{62})) << testing::PrintToString(c.bytes);
  }
}

TEST_F(Files, AnEndlessTextItemIsCutButFullyConsumed) {
  put("items.txt", std::string(5000000, 'a') + ",7");
  platform::openFile("items.txt", OpenMode::Input, 1);
  std::string text;
  std::int16_t after = 0;
  platform::readText(1, text);
  platform::readNumber(1, after);
  platform::closeFile(1);
  EXPECT_EQ(text, std::string(32767, 'a'));
  EXPECT_EQ(after, 7);
}

TEST_F(Files, BinaryIntegersAtOneBasedPositions) {
  put("one.bin", "\x7f");
  platform::openFile("one.bin", OpenMode::Binary, 1);
  EXPECT_EQ(platform::readInt16(1), 0x7f);  // the byte is the low half, the missing one 0
  EXPECT_EQ(platform::readInt16(1), 0);
  EXPECT_EQ(platform::position(1), 5);
  platform::setPosition(1, 6);
  platform::writeInt16(1, -2);  // extends the file, the gap reads as zeros
  platform::setPosition(1, 2);
  platform::writeInt16(1, 0x1234);
  platform::setPosition(1, 0);  // 63, the position stays
  EXPECT_EQ(platform::position(1), 4);
  platform::closeFile(1);
  EXPECT_EQ(contents("one.bin"), std::string("\x7f\x34\x12\x00\x00\xfe\xff", 7));
  EXPECT_EQ(rt.errors.codes(), (Codes{63}));
}

TEST_F(Files, AtomicReplacementKeepsTheFileUntilItIsClosed) {
  put("save.dat", std::string("\x01\x00\x02\x00", 4));
  platform::openFile("save.dat", OpenMode::Binary, 1, platform::Replace::Atomic);
  platform::setPosition(1, 3);
  platform::writeInt16(1, 3);  // starts empty: bytes 1 and 2 are a gap of zeros
  EXPECT_EQ(contents("save.dat"), std::string("\x01\x00\x02\x00", 4));
  platform::closeFile(1);
  EXPECT_EQ(contents("save.dat"), std::string("\x00\x00\x03\x00", 4));
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"save.dat"}));

  ::chmod("save.dat", 0640);  // the replacement keeps the file's permissions
  platform::openFile("save.dat", OpenMode::Output, 1, platform::Replace::Atomic);
  platform::writeNumberLine(1, 0.5);
  platform::closeFile(1);
  EXPECT_EQ(contents("save.dat"), " .5 \r\n");
  struct stat info{};
  ::stat("save.dat", &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"save.dat"}));
  EXPECT_TRUE(rt.errors.codes().empty());

  // The program ends while the file is open (the player declined after an error): the new data is
  // dropped, the old file stays and no temporary file is left.
  const auto endWhileWriting = [] {
    platform::openFile("save.dat", OpenMode::Output, 1, platform::Replace::Atomic);
    platform::writeNumberLine(1, 99);
    std::exit(0);
  };
  EXPECT_EXIT(endWhileWriting(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(contents("save.dat"), " .5 \r\n");
  EXPECT_EQ(namesIn("."), (std::vector<std::string>{"save.dat"}));
}

// Writes the settings file as the game does (a whole-file replacement); 0 when it went through, else
// the first error raised.
int replaceSettings(platform::headless::HeadlessBackend& rt) {
  const std::size_t before = rt.errors.codes().size();
  platform::openFile("Settings/settings.dat", OpenMode::Output, 1, platform::Replace::Atomic);
  platform::writeNumberLine(1, 7);
  platform::closeFile(1);
  return rt.errors.codes().size() > before ? rt.errors.codes()[before] : 0;
}

constexpr uid_t kNobody = 65534;

// A file that must not be written stays exactly as it was, whoever runs the game: the replacement
// goes through the folder, so it checks the file as an in-place write would.
TEST_F(Files, AReadOnlySettingsFileIsRefusedAndKept) {
  std::filesystem::create_directory("Settings");
  put("Settings/settings.dat", "old\r\n");
  ::chmod("Settings/settings.dat", 0444);
  EXPECT_EQ(replaceSettings(rt), platform::kBadFileName) << "read-only for everyone, root included";
  EXPECT_EQ(contents("Settings/settings.dat"), "old\r\n");
  EXPECT_EQ(namesIn("Settings"), (std::vector<std::string>{"settings.dat"}));

  // The same as an ordinary player, who owns the file and the folder (the check must not lean on
  // root's privileges): run in a child that gives them up.
  const auto asPlayer = [&] {
    if (::geteuid() == 0) {
      if (::chown(".", kNobody, kNobody) != 0 || ::chown("Settings", kNobody, kNobody) != 0 ||
          ::chown("Settings/settings.dat", kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        std::_Exit(10);
    }
    const int error = replaceSettings(rt);
    struct stat info{};
    ::stat("Settings/settings.dat", &info);
    const bool kept = contents("Settings/settings.dat") == "old\r\n" && (info.st_mode & 0777) == 0444 &&
                      info.st_uid == ::geteuid() && namesIn("Settings").size() == 1;
    std::_Exit(error == platform::kBadFileName && kept ? 0 : 1);
  };
  EXPECT_EXIT(asPlayer(), testing::ExitedWithCode(0), "");
}

TEST_F(Files, AReplacedFileKeepsItsOwnerAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  std::filesystem::create_directory("Settings");
  put("Settings/settings.dat", "old\r\n");
  ASSERT_EQ(::chown("Settings/settings.dat", kNobody, kNobody), 0);
  ::chmod("Settings/settings.dat", 0604);
  EXPECT_EQ(replaceSettings(rt), 0);
  EXPECT_EQ(contents("Settings/settings.dat"), " 7 \r\n");
  struct stat info{};
  ::stat("Settings/settings.dat", &info);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 0777, 0604u);
}

TEST_F(Files, AnImmutableSettingsFileIsRefusedAsNotWritable) {
  std::filesystem::create_directory("Settings");
  put("Settings/settings.dat", "old\r\n");
  const int fd = ::open("Settings/settings.dat", O_RDONLY);
  int flags = 0;
  const bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!marked) {
    ::close(fd);
    GTEST_SKIP() << "this filesystem or user cannot mark a file immutable";
  }
  const int error = replaceSettings(rt);
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);  // so the scratch folder can go
  ::close(fd);
  EXPECT_EQ(error, platform::kBadFileName);
  EXPECT_EQ(contents("Settings/settings.dat"), "old\r\n");
}

TEST(FixedText, PadsWithBlanksOrCuts) {
  EXPECT_EQ(platform::fixedWidth("Forest", 8), "Forest  ");
  EXPECT_EQ(platform::fixedWidth("Thunderstorm", 7), "Thunder");
  EXPECT_EQ(platform::fixedWidth("", 3), "   ");
  platform::FixedText<16> name;
  EXPECT_EQ(name.view(), std::string(16, ' '));
  name = "Eagle";
  EXPECT_EQ(name.str(), "Eagle           ");
  EXPECT_EQ(name, platform::FixedText<16>("Eagle"));
}

}  // namespace

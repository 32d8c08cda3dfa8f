// The settings record and "Settings/settings.dat": defaults, the exact lines, damaged files, a lost write.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "scratch_folder.h"
#include "world/settings.h"

namespace {

using Codes = std::vector<int>;
using files_test::contents;
using files_test::namesIn;
using files_test::put;

const std::string kDefaultFile = " 0 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 90 \r\n";

class Settings : public files_test::ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    std::filesystem::create_directory("Settings");
    W = SettingsRecord{};  // as at start-up
  }
  static std::string line(int n) {  // the n-th line of the file, from 1, without its line end
    const std::string file = contents("Settings/settings.dat");
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = file.find("\r\n", start) + 2;
    return file.substr(start, file.find("\r\n", start) - start);
  }
};

TEST_F(Settings, AFreshStartWritesTheDefaultFile) {
  READCONFIG();
  EXPECT_EQ(contents("Settings/settings.dat"), kDefaultFile);
  EXPECT_EQ(kDefaultFile.size(), 36u);
  EXPECT_EQ(W.FULLSCREEN, 0);
  EXPECT_EQ(W.MUSIC, -1);
  EXPECT_EQ(W.SFX, -1);
  EXPECT_EQ(W.MUSICVOLUME, 1.0);
  EXPECT_EQ(W.SFXVOLUME, 1.0);
  EXPECT_EQ(W.SOUND3D, -1);
  EXPECT_EQ(W.FRAMERATE, 90);
  EXPECT_EQ(namesIn("Settings"), (std::vector<std::string>{"settings.dat"}));
  EXPECT_TRUE(rt.errors.codes().empty());
}

// Each volume step adds 0.1 and wraps once the 32-bit sum passes 1; the file keeps every step readable.
TEST_F(Settings, VolumeStepsAndTheirLines) {
  struct Step {
    double value;
    const char* line;
  };
  const Step steps[] = {{0.1, " .1 "}, {0.2, " .2 "}, {0.30000000000000004, " .3 "}, {0.4, " .4 "},
                        {0.5, " .5 "}, {0.6, " .6 "}, {0.7, " .7 "}, {0.7999999999999999, " .8 "},
                        {0.8999999999999999, " .9 "}, {0.9999999999999999, " 1.0 "}, {0.1, " .1 "}};
  CREATECONFIG();
  W.MUSICVOLUME = 0.1;
  for (const Step& step : steps) {
    EXPECT_EQ(W.MUSICVOLUME, step.value);
    WRITECONFIG();
    EXPECT_EQ(line(4), step.line) << step.value;
    W.MUSICVOLUME += 0.1;
    if (static_cast<float>(W.MUSICVOLUME) > 1) W.MUSICVOLUME = 0.1;
  }
  W.SFXVOLUME = 1;
  W.FRAMERATE = 30;
  WRITECONFIG();
  EXPECT_EQ(line(5), " 1 ");
  EXPECT_EQ(line(7), " 30 ");

  W.MUSICVOLUME = 0.9999999999999999;  // written as 1.0, read back as exactly 1
  WRITECONFIG();
  READCONFIG();
  EXPECT_EQ(W.MUSICVOLUME, 1.0);
}

TEST_F(Settings, HandWrittenFilesReadTheSame) {
  for (const std::string& file : {std::string("0\n-1\n-1\n.3\n1\n0\n60\n"), std::string("0\r\n-1\r\n-1\r\n.3\r\n1\r\n0\r\n60")}) {
    put("Settings/settings.dat", file);
    READCONFIG();
    EXPECT_EQ(W.MUSICVOLUME, 0.3);
    EXPECT_EQ(W.MUSICVOLUME + 0.1, 0.4);
    EXPECT_EQ(W.SOUND3D, 0);
    EXPECT_EQ(W.FRAMERATE, 60);
  }
  put("Settings/settings.dat", " 7 \r\n 1 \r\n 2 \r\n 1 \r\n 1 \r\n abc \r\n 90 \r\n");  // kept as they stand
  READCONFIG();
  EXPECT_EQ(W.FULLSCREEN, 7);
  EXPECT_EQ(W.MUSIC, 1);
  EXPECT_EQ(W.SFX, 2);
  EXPECT_EQ(W.SOUND3D, 0);  // not a number: 0, no error
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(Settings, DamagedFilesRaiseTheirErrorsAndTheGameGoesOn) {
  put("Settings/settings.dat", " 0 \r\n-1 \r\n-1 \r\n .5 \r\n");
  READCONFIG();
  EXPECT_EQ(rt.errors.codes(), (Codes{62, 62, 62}));
  EXPECT_EQ(W.MUSICVOLUME, 0.5);
  EXPECT_EQ(W.FRAMERATE, 0);  // never read

  rt.errors.errors.clear();
  put("Settings/settings.dat", " 200 \r\n-1 \r\n-1 \r\n 1 \r\n 1 \r\n-1 \r\n 40000 \r\n");
  READCONFIG();
  EXPECT_EQ(rt.errors.codes(), (Codes{6, 6}));
  EXPECT_EQ(W.SOUND3D, -1);
}

TEST_F(Settings, AMissingFolderRaises64AndKeepsTheDefaults) {
  std::filesystem::remove("Settings");
  READCONFIG();
  ASSERT_FALSE(rt.errors.codes().empty());
  EXPECT_EQ(rt.errors.codes()[0], 64);
  EXPECT_EQ(W.FRAMERATE, 90);
  EXPECT_FALSE(std::filesystem::exists("Settings"));
}

// The process dies while the new file is being written (it hits its file-size limit): the old file
// is untouched.
TEST_F(Settings, AKillDuringTheWriteLeavesTheOldFile) {
  const std::string old = " 2 \r\n 0 \r\n 0 \r\n .5 \r\n .5 \r\n 0 \r\n 240 \r\n";
  put("Settings/settings.dat", old);
  const auto writeWithTenBytesLeft = [] {
    const rlimit limit{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    CREATECONFIG();
    std::_Exit(0);
  };
  EXPECT_EXIT(writeWithTenBytesLeft(), testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(contents("Settings/settings.dat"), old);
}

// The same with the signal ignored: the write fails like on a full disk, is reported, and nothing is lost.
TEST_F(Settings, AFailedWriteIsReportedAndLeavesTheOldFile) {
  const std::string old = " 2 \r\n 0 \r\n 0 \r\n .5 \r\n .5 \r\n 0 \r\n 240 \r\n";
  put("Settings/settings.dat", old);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{10, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  CREATECONFIG();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(rt.errors.codes(), (Codes{75}));
  EXPECT_EQ(contents("Settings/settings.dat"), old);
  EXPECT_EQ(namesIn("Settings"), (std::vector<std::string>{"settings.dat"}));
}

}  // namespace

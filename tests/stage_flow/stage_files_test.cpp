// Stage descriptions, enemy lists and the save file: what a stage reads, what progress is kept, and what a
// damaged or hostile file does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "play/stage_files.h"
#include "stage_folder.h"
#include "world/game_state.h"

namespace {

using namespace stage_flow_test;
using Codes = std::vector<int>;

class StageFiles : public StageFolder {};

TEST_F(StageFiles, AFreshInstallationStartsAtStageOneAndCreatesTheSaveFile) {
  put("Stages/Stage1.dat", description(3, 2, 90, 4, "sky.png"));
  picture("sky.png");

  EXPECT_EQ(GETCURRENTLEVEL(), 1);
  EXPECT_FALSE(std::filesystem::exists("Save_Game/save.dat"));  // asking creates nothing

  ASSERT_TRUE(LOADLEVEL());
  EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(0, 1));
  EXPECT_EQ(LEVELSTAGE, 1);
  EXPECT_EQ(HIGHSCORE, 0);
  EXPECT_EQ(LEVEL.ENEMYCOUNT, 3);
  EXPECT_EQ(LEVEL.SCENES, 2);
  EXPECT_EQ(LEVEL.TIMELIMIT, 90);
  EXPECT_EQ(LEVEL.WEATHER, 4);
  EXPECT_EQ(LEVEL.BACKGROUND.str(), "sky.png" + std::string(57, ' '));
  EXPECT_EQ(platform::imageWidth(LEVEL.BGIMAGE), 16);
  EXPECT_EQ(SECONDS, 90);
  EXPECT_EQ(OLDSECONDS, 90);
  EXPECT_EQ(namesIn("Save_Game"), std::vector<std::string>{"save.dat"});
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

// Stage 10's files carry no blank before the number; the save file's score and stage are read back.
TEST_F(StageFiles, TheSavedStageNamesItsFiles) {
  put("Save_Game/save.dat", saveBytes(-300, 10));
  put("Stages/Stage10.dat", description(0, 1, 45, 0, "  ten.png  , ignored\r\nmore\r\n"));
  picture("ten.png");
  LEVEL.COMPLETED = -1;
  LEVEL.TIMEUP = -1;

  EXPECT_EQ(GETCURRENTLEVEL(), 10);
  ASSERT_TRUE(LOADLEVEL());
  EXPECT_EQ(HIGHSCORE, -300);
  EXPECT_EQ(LEVELSTAGE, 10);
  EXPECT_EQ(LEVEL.COMPLETED, 0);
  EXPECT_EQ(LEVEL.TIMEUP, 0);
  EXPECT_TRUE(platform::isImage(LEVEL.BGIMAGE));
  EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(-300, 10));
}

TEST_F(StageFiles, SavingKeepsTheBetterScoreAndTheNextStage) {
  struct Case {
    std::int16_t high, score, stage;
    std::string expected;
  };
  const Case cases[] = {
      {100, 50, 3, saveBytes(100, 4)},    // the high score stands
      {50, 100, 3, saveBytes(100, 4)},    // a new high score
      {70, 70, 13, saveBytes(70, 14)},
      {0, 240, 14, saveBytes(240, 15)},   // the last stage: random mode from now on
  };
  for (const Case& c : cases) {
    put("Save_Game/save.dat", saveBytes(1, 1));
    HIGHSCORE = c.high;
    CURRENTSCORE = c.score;
    LEVELSTAGE = c.stage;
    SAVEGAME();
    EXPECT_EQ(contents("Save_Game/save.dat"), c.expected) << c.high << " " << c.score;
    EXPECT_EQ(LEVELSTAGE, c.stage + 1);
    EXPECT_EQ(HIGHSCORE, c.high);  // memory keeps the old one; the next LOADLEVEL reads the new one
  }
  EXPECT_EQ(namesIn("Save_Game"), std::vector<std::string>{"save.dat"});
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

// A save file deleted while the stage ran is written again, with no error: progress is never lost to it.
TEST_F(StageFiles, SavingAfterTheSaveFileVanishedWritesItAgain) {
  HIGHSCORE = 20;
  CURRENTSCORE = 30;
  LEVELSTAGE = 5;
  SAVEGAME();
  EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(30, 6));
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

// The old save file stays whole until the new one is complete: the replacement is a new file renamed over
// it, so a hard link to the old one still sees the old bytes.
TEST_F(StageFiles, SavingReplacesTheFileWhole) {
  put("Save_Game/save.dat", saveBytes(7, 2));
  std::filesystem::create_hard_link("Save_Game/save.dat", "old-save.dat");
  CURRENTSCORE = 9;
  LEVELSTAGE = 2;
  SAVEGAME();
  EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(9, 3));
  EXPECT_EQ(contents("old-save.dat"), saveBytes(7, 2));
}

// A save file of fewer than four bytes holds no progress: stage 1 and no high score, without an error;
// the next save writes all four bytes.
TEST_F(StageFiles, AShortSaveFileMeansNoProgress) {
  put("Stages/Stage1.dat", description(0, 1, 30, 0, "sky.png"));
  for (const std::string& bytes : {std::string(), std::string("\x05"), std::string("\x05\x00", 2),
                                  std::string("\x05\x00\x09", 3)}) {
    put("Save_Game/save.dat", bytes);
    HIGHSCORE = 99;
    LEVELSTAGE = 9;
    EXPECT_EQ(GETCURRENTLEVEL(), 1) << bytes.size();
    ASSERT_TRUE(LOADLEVEL());
    EXPECT_EQ(LEVELSTAGE, 1);
    EXPECT_EQ(HIGHSCORE, 0);
    EXPECT_EQ(contents("Save_Game/save.dat"), bytes);  // loading does not touch it
    CURRENTSCORE = 12;
    SAVEGAME();
    EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(12, 2));
  }
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

// Random mode draws a stage from 1 to 14 and reads its description from the lower-case "stages" folder;
// the clock goes straight into SECONDS and the save file is neither read nor written.
TEST_F(StageFiles, RandomModeReadsTheLowerCaseStagesFolder) {
  for (int n = 1; n <= 14; ++n) {
    put("stages/stage" + std::to_string(n) + ".dat", description(n, n + 1, 100 + n, n % 12, "r" + std::to_string(n) + ".png"));
    put("Stages/Stage" + std::to_string(n) + ".dat", description(99, 99, 999, 0, "wrong.png"));
  }
  put("Save_Game/save.dat", saveBytes(500, 15));
  HIGHSCORE = 42;
  LEVEL.TIMELIMIT = 77;
  std::vector<int> seen(15, 0);
  for (int run = 0; run < 200; ++run) {
    ASSERT_TRUE(LOADRANDOMLEVEL());
    ASSERT_GE(LEVELSTAGE, 1);
    ASSERT_LE(LEVELSTAGE, 14);
    ++seen[LEVELSTAGE];
    EXPECT_EQ(LEVEL.ENEMYCOUNT, LEVELSTAGE);
    EXPECT_EQ(SECONDS, 100 + LEVELSTAGE);
    EXPECT_EQ(OLDSECONDS, SECONDS);
    EXPECT_EQ(LEVEL.TIMELIMIT, 77);
    const std::string name = "r" + std::to_string(LEVELSTAGE) + ".png";
    EXPECT_EQ(LEVEL.BACKGROUND.str().substr(0, name.size()), name);
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[14], 0);
  EXPECT_EQ(HIGHSCORE, 42);
  EXPECT_EQ(contents("Save_Game/save.dat"), saveBytes(500, 15));
  EXPECT_EQ(rt.errors.codes(), Codes{});  // the missing pictures fail quietly until drawn
}

// The kinds here are none of the game's six, so the entries get no sprite or sound: this is about reading.
TEST_F(StageFiles, TheEnemyListFillsEveryEntryInFileOrder) {
  LEVELSTAGE = 2;
  LEVEL.ENEMYCOUNT = 3;
  LEVEL.QUIT = -1;
  CURRENTSCORE = 500;
  LEVEL.SCENETIME = 77;
  put("Stages/Stage2.lvl", entry("owl", 10, 120, "2.5", 1) + entry("Jet1  ", 0, 40, "-3", 2) +
                               entry("Eagle", 300, -20, "-.25", 2) + "left over\r\n");
  ASSERT_TRUE(LOADENEMIES());
  ASSERT_EQ(ENEMIE.size(), 4u);
  EXPECT_EQ(ENEMIE[1].KIND.str(), "owl             ");
  EXPECT_EQ(ENEMIE[1].APPEAR, 10);
  EXPECT_EQ(ENEMIE[1].Y, 120);
  EXPECT_EQ(ENEMIE[1].SPEED, 2.5);
  EXPECT_EQ(ENEMIE[1].SCENE, 1);
  EXPECT_EQ(ENEMIE[1].X, 0);
  EXPECT_EQ(ENEMIE[2].KIND.str(), "Jet1            ");
  EXPECT_EQ(ENEMIE[2].SPEED, -3.0);
  EXPECT_EQ(ENEMIE[2].X, 800);  // flying left: enters at the right edge
  EXPECT_EQ(ENEMIE[3].KIND.str(), "Eagle           ");
  EXPECT_EQ(ENEMIE[3].Y, -20);
  EXPECT_EQ(ENEMIE[3].SPEED, -0.25);
  EXPECT_EQ(ENEMIE[3].SCENE, 2);
  EXPECT_EQ(LEVEL.QUIT, 0);
  EXPECT_EQ(CURRENTSCORE, 0);
  EXPECT_EQ(LEVEL.SCENETIME, 0);
  EXPECT_EQ(LEVEL.SCENE, 1);
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

TEST_F(StageFiles, AnEmptyEnemyListReadsNothing) {
  LEVELSTAGE = 4;
  LEVEL.ENEMYCOUNT = 0;
  put("Stages/Stage4.lvl", "");
  ASSERT_TRUE(LOADENEMIES());
  EXPECT_EQ(ENEMIE.size(), 1u);
  EXPECT_EQ(rt.errors.codes(), Codes{});
}

// A picture name from a stage file stays inside the game folder: a name that climbs out or is absolute
// loads nothing (the first draw reports it as a missing picture), without an error at load time.
TEST_F(StageFiles, BackgroundNamesStayInsideTheGameFolder) {
  picture("inside/deep.png");
  picture("../escaped.png");  // a real picture just outside Images, which a ".." name could reach
  put("Save_Game/save.dat", saveBytes(0, 1));
  struct Case {
    std::string name;
    bool loads;
  };
  const std::string absolute = (folder() / "Images" / "inside" / "deep.png").string();
  const Case cases[] = {{"inside/deep.png", true},   {"inside\\deep.png", true},  {"../escaped.png", false},
                        {"..\\escaped.png", false},   {"inside/../../escaped.png", false},
                        {absolute, false},            {"inside/..", false},        {"..", false},
                        {std::string(70, 'x'), false}};
  for (const Case& c : cases) {
    put("Stages/Stage1.dat", description(0, 1, 30, 0, "\"" + c.name + "\""));
    ASSERT_TRUE(LOADLEVEL()) << c.name;
    EXPECT_EQ(platform::isImage(LEVEL.BGIMAGE), c.loads) << c.name;
    if (!c.loads) {
      EXPECT_EQ(LEVEL.BGIMAGE, platform::kNoImage) << c.name;
    }
    if (platform::isImage(LEVEL.BGIMAGE)) platform::freeImage(LEVEL.BGIMAGE);
  }
  EXPECT_EQ(rt.errors.codes(), Codes{});

  // The refused picture reports at its first draw, as a missing or damaged one does, naming it; so does
  // one far larger than any screen (16384 x 16384, a gigabyte of pixels), refused from its header.
  put("Images/damaged.png", "\x89PNG\r\n\x1a\n cut short");
  std::filesystem::copy_file(std::filesystem::path(VORLUNDE_OUTSIDE_FIXTURES) / "png_16384x16384.png", "Images/giant.png");
  for (const char* name : {"../escaped.png", "damaged.png", "absent.png", "giant.png"}) {
    rt.errors.errors.clear();
    put("Stages/Stage1.dat", description(0, 1, 30, 0, name));
    ASSERT_TRUE(LOADLEVEL());
    platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, 800, 600);
    EXPECT_EQ(rt.errors.codes(), Codes{platform::kInvalidHandle});
    ASSERT_FALSE(rt.errors.errors.empty());
    EXPECT_THAT(rt.errors.errors.front().detail, testing::HasSubstr(name));
  }
}

// A background name longer than the 64-character field is cut to 64 before the picture is loaded.
TEST_F(StageFiles, ALongBackgroundNameIsCutToItsField) {
  const std::string name = std::string(60, 'b') + ".png";
  picture(name);
  put("Save_Game/save.dat", saveBytes(0, 1));
  put("Stages/Stage1.dat", description(0, 1, 30, 0, name + "-and-more"));
  ASSERT_TRUE(LOADLEVEL());
  EXPECT_TRUE(platform::isImage(LEVEL.BGIMAGE));
}

// Damaged stage files end in a report and the stage does not start; nothing reads past the tables, and a
// list shorter than its count is reported once, not once for every missing entry. The report names the file
// at fault, so a player can tell which download is damaged.
TEST_F(StageFiles, DamagedStageFilesAreReportedAndRefused) {
  struct Case {
    const char* what;
    std::string dat;  // nullptr-like empty: no file
    std::string lvl;
    bool describe;    // the description reads
    Codes codes;
    const char* named;  // the file the report names
  };
  constexpr const char* dat = "Stage1.dat";
  constexpr const char* lvl = "Stage1.lvl";
  const Case cases[] = {
      {"no description", "", "", false, {platform::kFileNotFound}, dat},
      {"description cut short", "3\r\n2\r\n", "", false, {platform::kInputPastEnd}, dat},
      {"count beyond 16 bits", description(0, 1, 30, 0, "a.png").replace(0, 1, "40000"), "", false,
       {platform::kOverflow}, dat},
      {"no enemy list", description(2, 1, 30, 0, "a.png"), "", true, {platform::kFileNotFound}, lvl},
      {"negative count", description(-5, 1, 30, 0, "a.png"), entry("owl", 0, 0, "1", 1), true,
       {platform::kSubscriptOutOfRange}, dat},
      {"list shorter than its count", description(32767, 1, 30, 0, "a.png"), entry("owl", 0, 0, "1", 1), true,
       {platform::kInputPastEnd}, lvl},
      {"speed too large", description(1, 1, 30, 0, "a.png"), entry("owl", 0, 0, "1e400", 1), true,
       {platform::kOverflow}, lvl},
      {"height beyond 16 bits", description(1, 1, 30, 0, "a.png"), entry("owl", 0, 99999, "1", 1), true,
       {platform::kOverflow}, lvl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("Stages/Stage1.dat");
    std::filesystem::remove("Stages/Stage1.lvl");
    put("Save_Game/save.dat", saveBytes(0, 1));
    if (!c.dat.empty()) put("Stages/Stage1.dat", c.dat);
    if (!c.lvl.empty()) put("Stages/Stage1.lvl", c.lvl);
    rt.errors.errors.clear();
    const bool described = LOADLEVEL();
    EXPECT_EQ(described, c.describe);
    if (described) {
      EXPECT_FALSE(LOADENEMIES());
    }
    EXPECT_EQ(rt.errors.codes(), c.codes);
    if (!rt.errors.errors.empty()) {
      EXPECT_THAT(rt.errors.errors.front().detail, testing::HasSubstr(c.named));
    }
    // Every loop over the enemies stays inside the table.
    EXPECT_GE(LEVEL.ENEMYCOUNT, 0);
    EXPECT_EQ(ENEMIE.size(), static_cast<std::size_t>(LEVEL.ENEMYCOUNT) + 1);
  }
}

}  // namespace

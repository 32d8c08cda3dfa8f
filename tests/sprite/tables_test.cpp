// Sheets and sprites by handle: slot reuse, table growth and shrink, loading, copying, freeing, errors.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "sprite/sprite_internal.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

// Follows sheet and sprite handles through their tables: slots are taken by loading, creating and
// copying, given back by freeing, and tested by the routines that receive a handle. Each test
// starts from a reset library, which is why literal handles such as 1, 2 and 3 can be expected. A
// sheet has to be loaded before a sprite can be created on it. Failing calls run through
// expectSpriteError, which catches the program's end, so the same test can go on using the tables.
TEST_F(SpriteTest, HandlesStartAtOneAndFreedSlotsAreReusedLowestFirst) {
  EXPECT_EQ(standardSheet(), 1);
  EXPECT_EQ(standardSheet(), 2);
  EXPECT_EQ(SHEET.top(), 2);
  const std::int16_t sheet = 1;
  EXPECT_EQ(SPRITENEW(sheet, 1, SAVE), 1);
  EXPECT_EQ(SPRITENEW(sheet, 1, SAVE), 2);
  EXPECT_EQ(SPRITENEW(sheet, 1, SAVE), 3);
  SPRITEFREE(2);
  // Slot 2 is now a hole below the top, so the table keeps its length and the next sprite fills
  // the hole.
  EXPECT_EQ(SPRITE.top(), 3);
  EXPECT_EQ(SPRITENEW(sheet, 1, SAVE), 2);
  SPRITEFREE(3);  // the top sprite: the table shrinks
  EXPECT_EQ(SPRITE.top(), 2);
  EXPECT_EQ(SPRITENEW(sheet, 1, SAVE), 3);
}

// The table does not shrink below one slot: the last sprite's record stays as slot 1, marked free,
// and the next sprite takes it again.
TEST_F(SpriteTest, FreeingTheOnlySpriteKeepsSlotOne) {
  const std::int16_t only = standardSprite();
  SPRITEFREE(only);
  EXPECT_EQ(SPRITE.top(), 1);
  EXPECT_EQ(SPRITE[1].INUSE, 0);
  EXPECT_EQ(standardSprite(), 1);
}

// The 8 × 6 sheet holds four cells of 4 × 3, yet SPRITENEW records cell 7 as given. The sprite's
// transparent colour is the one passed when its sheet was loaded.
TEST_F(SpriteTest, NewSpriteStartsWithItsCreationValues) {
  const std::int16_t sheet = sprite::SPRITESHEETLOAD(
      writeSheet("keyed.png", 8, 6, [](int, int) { return platform::rgb(1, 2, 3); }), 4, 3, 0x00FF00FF);
  const SpriteRecord& s = SPRITE[SPRITENEW(sheet, 7, DONTSAVE)];
  EXPECT_EQ(s.INUSE, -1);
  EXPECT_EQ(s.SHEET, sheet);
  EXPECT_EQ(s.CELL, 7);
  EXPECT_EQ(s.BEHAVIOUR, DONTSAVE);
  EXPECT_EQ(s.VISIBLE, -1);
  EXPECT_EQ(s.DRAWN, 0);
  EXPECT_EQ(s.ZOOM, 100);
  EXPECT_EQ(s.LAYER, 1);
  EXPECT_EQ(s.ANIDIR, 1);
  EXPECT_EQ(s.ANISTART, 1);
  EXPECT_EQ(s.ANIEND, 1);
  EXPECT_EQ(s.TRANSPARENT, 0x00FF00FF);
  // -32767 stands for no mouse position, since 0 is a valid offset within the box.
  EXPECT_EQ(s.MOUSEAX, -32767);
  EXPECT_EQ(s.MOUSEY, -32767);
  EXPECT_EQ(s.MOUSESTATE, 0);
}

TEST_F(SpriteTest, SheetLoadRecordsSizeColumnsAndTransparency) {
  struct Case {
    int width;
    int cellWidth;
    int columns;
  };
  // Columns round the width ratio to the nearest, halves to even.
  for (const Case c : {Case{250, 100, 2}, Case{350, 100, 4}, Case{300, 100, 3}, Case{8, 4, 2}}) {
    const std::string path = writeSheet("wide.png", c.width, 2, [](int, int) { return platform::rgb(9, 9, 9); });
    const SheetRecord& sheet = SHEET[SPRITESHEETLOAD(path, static_cast<std::int16_t>(c.cellWidth), 2, NOTRANSPARENCY)];
    EXPECT_EQ(sheet.COLUMNS, c.columns) << c.width << " / " << c.cellWidth;
    EXPECT_EQ(sheet.SHEETWIDTH, c.width);
    EXPECT_EQ(sheet.SHEETHEIGHT, 2);
    EXPECT_EQ(sheet.TRANSPARENT, -1);
    EXPECT_EQ(sheet.INUSE, -1);
  }
}

// The two clear pixels have different colours, so the result shows the scan order: going column by
// column would meet (0, 1) first and give 0x005A5A5A.
TEST_F(SpriteTest, AutoTransparencyTakesTheFirstClearPixelRowByRow) {
  // Clear pixels at (3, 0) and (0, 1): the scan meets (3, 0) first.
  const std::string mixed = writeSheet("clear.png", 4, 2, [](int x, int y) {
    if (x == 3 && y == 0) return platform::rgba(10, 20, 30, 0);
    if (x == 0 && y == 1) return platform::rgba(90, 90, 90, 0);
    return platform::rgb(200, 0, 0);
  });
  // The stored value is the pixel's red, green and blue, 10, 20 and 30, with the alpha bits zero.
  EXPECT_EQ(SHEET[SPRITESHEETLOAD(mixed, 2, 2, AUTOTRANSPARENCY)].TRANSPARENT, 0x000A141E);
  const std::string opaque = writeSheet("opaque.png", 4, 2, [](int, int) { return platform::rgb(1, 1, 1); });
  // With no clear pixel the sheet gets -1, the same value as NOTRANSPARENCY.
  EXPECT_EQ(SHEET[SPRITESHEETLOAD(opaque, 2, 2, AUTOTRANSPARENCY)].TRANSPARENT, -1);
}

TEST_F(SpriteTest, MissingSheetFileStopsWithCode106) {
  platform::setScreenMode(platform::ScreenMode::Stretched);  // the report leaves full screen
  expectSpriteError([] { SPRITESHEETLOAD(::testing::TempDir() + "no_such_sheet.png", 4, 4, NOTRANSPARENCY); },
                    "SPRITESHEETLOAD", 106);
  EXPECT_EQ(platform::screenMode(), platform::ScreenMode::Windowed);
}

// The two codes tell apart a handle above the table's top (106) and a slot inside the table that
// is not in use (107).
TEST_F(SpriteTest, SheetHandleChecksOfSpriteNew) {
  expectSpriteError([] { SPRITENEW(1, 1, SAVE); }, "SPRITENEW", 107);  // slot 1 exists from the start, free
  expectSpriteError([] { SPRITENEW(2, 1, SAVE); }, "SPRITENEW", 106);  // past the top
  standardSheet();
  expectSpriteError([] { SPRITENEW(0, 1, SAVE); }, "SPRITENEW", 107);  // slot 0 is never in use
  // The reported failures took no sprite slot, so the first successful call still gets handle 1.
  EXPECT_EQ(SPRITENEW(1, 1, SAVE), 1);
}

TEST_F(SpriteTest, SpriteHandleCheckComesFirstInEveryRoutine) {
  const std::int16_t live = standardSprite();
  // The slot is found but not marked in use. That gives three kinds of bad handle below: 0 and 2
  // lie within the table but are not in use (101), and 3 lies past the top (100).
  SPRITE.findSlot();  // grows the table: slot 2 exists but is free
  // Each name must be the routine's own, because it is compared with the name shown in the report
  // on the screen.
  const std::vector<std::pair<std::string, std::function<void(std::int16_t)>>> routines{
      {"SPRITEPUT", [](std::int16_t h) { SPRITEPUT(1, 1, h); }},
      {"SPRITEHIDE", [](std::int16_t h) { SPRITEHIDE(h); }},
      {"SPRITEZOOM", [](std::int16_t h) { SPRITEZOOM(h, 0); }},  // the handle is tested before the zoom
      {"SPRITENEXT", [](std::int16_t h) { SPRITENEXT(h); }},
      {"SPRITECOPY", [](std::int16_t h) { SPRITECOPY(h); }},
      {"SPRITEFREE", [](std::int16_t h) { SPRITEFREE(h); }},
      {"SPRITEX1", [](std::int16_t h) { SPRITEX1(h); }},
      {"SPRITEMOUSE", [](std::int16_t h) { SPRITEMOUSE(h); }},
      {"SPRITETRAVEL", [](std::int16_t h) { SPRITETRAVEL(h, 0, 1); }},
      {"SPRITECOLLIDE", [](std::int16_t h) { SPRITECOLLIDE(h, ALLSPRITES); }},
  };
  for (const auto& [name, routine] : routines) {
    SCOPED_TRACE(name);
    expectSpriteError([&] { routine(0); }, name, 101);
    expectSpriteError([&] { routine(2); }, name, 101);
    expectSpriteError([&] { routine(3); }, name, 100);
  }
  // The second handles: checked first for the angle, after the first for collisions.
  expectSpriteError([&] { SPRITEANGLE(live, 3); }, "SPRITEANGLE", 100);
  SPRITECOLLIDETYPE(live, BOXDETECT);
  // Handle 0 is tested like an ordinary handle here; it does not mean all sprites, which is what
  // ALLSPRITES asks for.
  expectSpriteError([&] { SPRITECOLLIDE(live, 0); }, "SPRITECOLLIDE", 101);
}

// Unlike the handles that end the program, a negative one lets the call return: the query answers
// 0, and the two calls together leave two runtime errors of code 9.
TEST_F(SpriteTest, NegativeHandleGoesToTheRuntimesReport) {
  standardSprite();
  EXPECT_EQ(SPRITEX(-5), 0);
  SPRITEPUT(10, 10, -1);
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{9, 9}));
}

// Every report begins with the same header naming the routine, followed by the lines for its code.
// An unknown code such as 999 adds nothing and leaves the header alone.
TEST_F(SpriteTest, ErrorReportLines) {
  using sprite::detail::errorReportLines;
  const std::vector<std::string> header{"**", "** Sprite Library error encountered", "**", "",
                                        "SPRITEFLIP has reported the following error:", ""};
  std::vector<std::string> flip = header;
  flip.insert(flip.end(), {"- invalid flipping behavior specified", "-   0 = no flipping     (constant NONE)",
                           "-   1 = flip horizontal (constant HORIZONTAL)", "-   2 = flip vertical   (constant VERTICAL)",
                           "-   3 = flip both       (constant BOTH)"});
  EXPECT_EQ(errorReportLines("SPRITEFLIP", 105), flip);
  EXPECT_EQ(errorReportLines("SPRITEFLIP", 999), header);
  EXPECT_EQ(errorReportLines("SPRITEPUT", 100).back(), "- it was either never created or removed with SPRITEFREE");
  EXPECT_EQ(errorReportLines("SPRITEPUT", 101).back(), "- it was probably removed with SPRITEFREE");
  EXPECT_EQ(errorReportLines("SPRITEHIDE", 102).back(), "- change the sprite's behavior in SPRITENEW to save background");
  EXPECT_EQ(errorReportLines("SPRITEZOOM", 103).back(), "- the zoom value specified must be greater than zero");
  EXPECT_EQ(errorReportLines("SPRITEROTATE", 104).back(), "- the angle specified must be 0 to 360");
  EXPECT_EQ(errorReportLines("SPRITENEW", 106).back(), "- the specified sprite sheet does not exist");
  EXPECT_EQ(errorReportLines("SPRITENEW", 107).back(), "- the specified sprite sheet is not in use");
}

TEST_F(SpriteTest, CopyTakesTheSettingsButNoImages) {
  patternScreen();
  const std::int16_t source = standardSprite(3);
  SPRITEZOOM(source, 200);
  SPRITEFLIP(source, VERTICAL);
  SPRITECOLLIDETYPE(source, PIXELDETECT);
  SPRITESCORESET(source, 7);
  // The source is drawn before it is copied, so it has a position, a mask and a saved background
  // that the copy could wrongly share.
  SPRITEPUT(40, 50, source);
  const std::int16_t copy = SPRITECOPY(source);
  // Both references are taken after SPRITECOPY, which adds a slot to the table.
  const SpriteRecord& c = SPRITE[copy];
  const SpriteRecord& s = SPRITE[source];
  EXPECT_EQ(c.CELL, 3);
  EXPECT_EQ(c.X, 40);
  EXPECT_EQ(c.X1, s.X1);
  EXPECT_EQ(c.ZOOM, 200);
  EXPECT_EQ(c.FLIP, VERTICAL);
  EXPECT_EQ(c.SCORE, 7);
  EXPECT_EQ(c.DRAWN, 0);
  EXPECT_NE(c.MASK, s.MASK);
  EXPECT_NE(c.BACKGROUND, s.BACKGROUND);
  EXPECT_TRUE(platform::isImage(sprite::detail::imageIn(c.MASK)));
  // Changing the copy must leave the source's record as it was.
  SPRITESET(copy, 4);
  SPRITEZOOM(copy, 50);
  EXPECT_EQ(s.CELL, 3);
  EXPECT_EQ(s.ZOOM, 200);
  // Each releases only its own images: freeing both leaves nothing behind and no runtime error.
  const int before = platform::imageCount();
  SPRITEFREE(copy);
  SPRITEFREE(source);
  // The copy was never drawn, so it has no background of its own to release. The sheet's image is
  // not among the three: it outlives the sprites.
  EXPECT_EQ(platform::imageCount(), before - 3);  // the copy's mask, the source's mask and background
  EXPECT_TRUE(rt.errors.errors.empty());
}

TEST_F(SpriteTest, FreeingPutsTheSavedBackgroundBack) {
  patternScreen();
  const std::vector<Colour> before = screenPixels();
  const std::int16_t drawn = standardSprite();
  SPRITEPUT(100, 100, drawn);
  // Without this check, a draw that changed nothing would let the restoring test below pass.
  EXPECT_NE(screenPixels(), before);
  SPRITEFREE(drawn);
  EXPECT_EQ(screenPixels(), before);

  // A sprite that was never drawn has saved no background, so freeing it must leave the screen
  // alone.
  const std::int16_t never = standardSprite();
  SPRITEFREE(never);
  EXPECT_EQ(screenPixels(), before);
}

}  // namespace
}  // namespace sprite_test

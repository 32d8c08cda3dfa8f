// Drawing: pixels of drawn cells, mirroring, zoom and rotation boxes, the saved background, show,
// hide, stamps and the setters' checks.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/draw.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

// A sheet with one w × h cell of a flat colour, for box arithmetic.
std::int16_t flatSheet(int width, int height) {
  const std::string path = writeSheet("flat_" + std::to_string(width) + "x" + std::to_string(height) + ".png", width,
                                      height, [](int, int) { return platform::rgb(200, 100, 50); });
  return SPRITESHEETLOAD(path, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), NOTRANSPARENCY);
}

struct Box {
  int x1, y1, x2, y2, width, height;
  bool operator==(const Box&) const = default;
};
Box boxOf(std::int16_t h) {
  const SpriteRecord& s = SPRITE[h];
  return {s.X1, s.Y1, s.X2, s.Y2, s.CURRENTWIDTH, s.CURRENTHEIGHT};
}
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") " << b.width << "x" << b.height;
}

TEST_F(SpriteTest, DrawsItsCellMirroredAsAsked) {
  struct Case {
    std::int16_t flip;
    bool mirrorX, mirrorY;
  };
  for (const Case c : {Case{NONE, false, false}, Case{HORIZONTAL, true, false}, Case{VERTICAL, false, true},
                       Case{BOTH, true, true}}) {
    for (std::int16_t cell = 1; cell <= 4; ++cell) {
      const std::int16_t h = standardSprite(cell, DONTSAVE);
      SPRITEFLIP(h, c.flip);
      SPRITEPUT(100, 100, h);
      // A 4 × 3 cell at (100, 100) covers columns 98 to 101 and rows 98 to 100.
      EXPECT_EQ(boxOf(h), (Box{98, 98, 101, 100, 4, 3}));
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
          const Colour want = cellPixel(cell, c.mirrorX ? 3 - x : x, c.mirrorY ? 2 - y : y);
          ASSERT_EQ(screenAt(98 + x, 98 + y), want) << "flip " << c.flip << " cell " << cell << " at " << x << "," << y;
        }
      }
      EXPECT_EQ(screenAt(97, 98), 0u);
      EXPECT_EQ(screenAt(102, 98), 0u);
      EXPECT_EQ(screenAt(98, 101), 0u);
      SPRITEFREE(h);
    }
  }
}

TEST_F(SpriteTest, ZoomScalesByNearestPixel) {
  const std::int16_t h = standardSprite(2, DONTSAVE);
  SPRITEZOOM(h, 200);
  SPRITEPUT(50, 50, h);
  EXPECT_EQ(boxOf(h), (Box{46, 47, 53, 52, 8, 6}));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(screenAt(46 + x, 47 + y), cellPixel(2, x / 2, y / 2)) << x << "," << y;
  }
}

TEST_F(SpriteTest, BoxesAfterZoomAndRotation) {
  struct Case {
    int width, height;
    std::int16_t zoom;
    float rotation;
    Box box;  // at (200, 100)
  };
  const std::vector<Case> cases{
      {64, 62, 100, 0, {168, 69, 231, 130, 64, 62}},
      {64, 62, 50, 0, {184, 84, 215, 114, 32, 31}},
      {64, 62, 150, 0, {152, 53, 247, 145, 96, 93}},
      {5, 5, 100, 0, {197, 97, 201, 101, 5, 5}},  // width 5 at 200: 197 to 201
      {6, 6, 100, 0, {197, 97, 202, 102, 6, 6}},  // width 6 at 200: 197 to 202
      {64, 62, 100, 180, {168, 69, 232, 131, 65, 63}},
      {64, 62, 100, 90, {169, 68, 231, 132, 63, 65}},
      {64, 62, 100, 360, {168, 69, 232, 131, 65, 63}},
  };
  for (const Case& c : cases) {
    const std::int16_t h = SPRITENEW(flatSheet(c.width, c.height), 1, SAVE);
    SPRITEZOOM(h, c.zoom);
    SPRITEROTATE(h, c.rotation);
    SPRITEPUT(200, 100, h);
    EXPECT_EQ(boxOf(h), c.box) << c.width << "x" << c.height << " zoom " << c.zoom << " rotation " << c.rotation;
    SPRITEFREE(h);
  }
}

TEST_F(SpriteTest, HugeZoomIsARuntimeErrorNotACrash) {
  const std::int16_t h = SPRITENEW(flatSheet(180, 170), 1, SAVE);
  SPRITEZOOM(h, 32767);
  SPRITEPUT(400, 300, h);
  EXPECT_FALSE(rt.errors.errors.empty());
  EXPECT_EQ(rt.errors.errors.front().code, platform::kOutOfMemory);
  SPRITEPUT(410, 300, h);  // continuing after the report stays safe
}

TEST_F(SpriteTest, RotationTurnsThePictureClockwise) {
  // A 20 × 20 cell in four coloured quarters, turned a quarter clockwise: top-left goes top-right.
  const Colour topLeft = platform::rgb(255, 0, 0), topRight = platform::rgb(0, 255, 0);
  const Colour bottomLeft = platform::rgb(0, 0, 255), bottomRight = platform::rgb(255, 255, 0);
  const std::string path = writeSheet("quarters.png", 20, 20, [&](int x, int y) {
    return y < 10 ? (x < 10 ? topLeft : topRight) : (x < 10 ? bottomLeft : bottomRight);
  });
  const std::int16_t h = SPRITENEW(SPRITESHEETLOAD(path, 20, 20, NOTRANSPARENCY), 1, SAVE);
  SPRITEROTATE(h, 90);
  SPRITEPUT(100, 100, h);
  EXPECT_EQ(screenAt(95, 95), bottomLeft);
  EXPECT_EQ(screenAt(105, 95), topLeft);
  EXPECT_EQ(screenAt(105, 105), topRight);
  EXPECT_EQ(screenAt(95, 105), bottomRight);
  EXPECT_EQ(screenAt(100 - 12, 100), 0u);
  EXPECT_EQ(screenAt(100 + 12, 100), 0u);
  // The stamp of a rotated sprite draws the same picture elsewhere.
  SPRITESTAMP(300, 100, h);
  EXPECT_EQ(screenAt(295, 95), bottomLeft);
  EXPECT_EQ(screenAt(305, 105), topRight);
}

TEST_F(SpriteTest, SavedBackgroundIsRestoredExactly) {
  for (const float rotation : {0.0f, 30.0f}) {
    SCOPED_TRACE(rotation);
    patternScreen();
    const std::vector<Colour> before = screenPixels();
    const std::int16_t h = standardSprite(1);
    SPRITEZOOM(h, 500);
    SPRITEROTATE(h, rotation);
    SPRITEPUT(100, 100, h);
    EXPECT_EQ(SPRITE[h].DRAWN, -1);
    SPRITEPUT(200, 100, h);
    // Only the box at (200, 100) differs from the screen before the first draw.
    const Box box = boxOf(h);
    const std::vector<Colour> after = screenPixels();
    int changedOutside = 0;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      for (int x = 0; x < platform::kScreenWidth; ++x) {
        const bool inside = x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
        if (!inside && after[y * 800 + x] != before[y * 800 + x]) ++changedOutside;
      }
    }
    EXPECT_EQ(changedOutside, 0);
    SPRITEHIDE(h);
    EXPECT_EQ(screenPixels(), before);
    EXPECT_EQ(SPRITE[h].DRAWN, 0);
    EXPECT_EQ(SPRITESHOWING(h), 0);
    SPRITEFREE(h);
  }
}

TEST_F(SpriteTest, BackgroundAtTheScreenEdgeLeavesTheOutsideAlone) {
  patternScreen();
  const std::vector<Colour> before = screenPixels();
  const std::int16_t h = standardSprite(1);
  SPRITEPUT(0.5f, 599, h);  // half off the left and bottom edges
  SPRITEPUT(-0.5f, 0, h);   // X = -1: floor, not truncation
  EXPECT_EQ(SPRITEX(h), -1);
  EXPECT_EQ(SPRITEX1(h), -3);
  SPRITEHIDE(h);
  EXPECT_EQ(screenPixels(), before);
}

TEST_F(SpriteTest, HiddenSpriteOnlyMoves) {
  patternScreen();
  const std::int16_t h = standardSprite(1);
  SPRITEPUT(100, 100, h);
  SPRITEHIDE(h);
  const std::vector<Colour> before = screenPixels();
  const Box box = boxOf(h);
  SPRITEPUT(50, 60, h);
  EXPECT_EQ(SPRITEAX(h), 50);
  EXPECT_EQ(SPRITEAY(h), 60);
  EXPECT_EQ(SPRITEX(h), 50);
  EXPECT_EQ(SPRITEY(h), 60);
  EXPECT_EQ(boxOf(h), box);
  EXPECT_EQ(screenPixels(), before);
  // Showing draws it where it now is.
  SPRITESHOW(h);
  EXPECT_EQ(SPRITESHOWING(h), -1);
  EXPECT_EQ(SPRITEX1(h), 48);
  EXPECT_EQ(screenAt(48, 58), cellPixel(1, 0, 0));
  // Showing a visible sprite changes nothing.
  const std::vector<Colour> shown = screenPixels();
  SPRITESHOW(h);
  EXPECT_EQ(screenPixels(), shown);
}

TEST_F(SpriteTest, HidingNeverDrawnOrUnsavedSprites) {
  patternScreen();
  const std::vector<Colour> before = screenPixels();
  const std::int16_t saved = standardSprite(1, SAVE);
  SPRITEHIDE(saved);
  EXPECT_EQ(screenPixels(), before);
  EXPECT_EQ(SPRITESHOWING(saved), 0);
  const std::int16_t unsaved = standardSprite(1, DONTSAVE);
  expectSpriteError([&] { SPRITEHIDE(unsaved); }, "SPRITEHIDE", 102);
}

TEST_F(SpriteTest, UnsavedSpriteLeavesItsOldPictures) {
  const std::int16_t h = standardSprite(1, DONTSAVE);
  SPRITEPUT(100, 100, h);
  SPRITEPUT(200, 100, h);
  EXPECT_EQ(SPRITE[h].DRAWN, -1);
  EXPECT_EQ(screenAt(98, 98), cellPixel(1, 0, 0));
  EXPECT_EQ(screenAt(198, 98), cellPixel(1, 0, 0));
}

TEST_F(SpriteTest, StampChangesNothingInTheRecord) {
  const std::int16_t h = standardSprite(4);
  SPRITEPUT(100, 100, h);
  const SpriteRecord before = SPRITE[h];
  SPRITESTAMP(300, 200, h);
  EXPECT_EQ(screenAt(298, 198), cellPixel(4, 0, 0));
  EXPECT_EQ(screenAt(301, 200), cellPixel(4, 3, 2));
  const SpriteRecord& after = SPRITE[h];
  EXPECT_EQ(after.X, before.X);
  EXPECT_EQ(after.X1, before.X1);
  EXPECT_EQ(after.CELL, before.CELL);
  EXPECT_EQ(after.BACKGROUND, before.BACKGROUND);
  EXPECT_EQ(after.BACKX, before.BACKX);
}

TEST_F(SpriteTest, SettersCheckTheirValues) {
  const std::int16_t h = standardSprite();
  SPRITEROTATE(h, 0);
  SPRITEROTATE(h, 360);
  EXPECT_EQ(SPRITEROTATION(h), 360);
  SPRITEZOOM(h, 1);
  SPRITEFLIP(h, BOTH);
  SPRITEFLIP(h, NONE);
  expectSpriteError([&] { SPRITEROTATE(h, -0.1f); }, "SPRITEROTATE", 104);
  expectSpriteError([&] { SPRITEROTATE(h, 360.5f); }, "SPRITEROTATE", 104);
  expectSpriteError([&] { SPRITEZOOM(h, 0); }, "SPRITEZOOM", 103);
  expectSpriteError([&] { SPRITEZOOM(h, -5); }, "SPRITEZOOM", 103);
  expectSpriteError([&] { SPRITEFLIP(h, 4); }, "SPRITEFLIP", 105);
  expectSpriteError([&] { SPRITEFLIP(h, -1); }, "SPRITEFLIP", 105);
}

TEST_F(SpriteTest, SizeRoundingToNothingIsTheRuntimesIllegalCall) {
  patternScreen();
  const std::int16_t h = standardSprite(1);
  SPRITEPUT(100, 100, h);
  SPRITEZOOM(h, 1);  // 4 × 0.01 rounds to 0
  SPRITEPUT(120, 100, h);
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kIllegalFunctionCall});
  // The old place was put back; the next draw carries on without touching a released image.
  EXPECT_EQ(screenAt(98, 98), platform::rgb(98, 98, 98 ^ 98));
  SPRITEZOOM(h, 100);
  SPRITEPUT(140, 100, h);
  SPRITEHIDE(h);
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kIllegalFunctionCall});
}

TEST_F(SpriteTest, CellsPastTheSheetDrawTransparentOutside) {
  patternScreen();
  const std::vector<Colour> before = screenPixels();
  const std::int16_t h = standardSprite(5, DONTSAVE);  // below the last row: wholly outside the picture
  SPRITEPUT(100, 100, h);
  EXPECT_EQ(SPRITECURRENTWIDTH(h), 4);
  EXPECT_EQ(screenPixels(), before);
}

TEST_F(SpriteTest, PartlyTransparentPixelsBlendThroughTheWorkingPicture) {
  // Half-transparent cells: a clear working picture first takes the blended cell, then that picture
  // is blended over the screen; a cleared working picture never keeps an earlier sprite's pixels.
  const Colour half = platform::rgba(200, 100, 40, 128);
  const std::string path = writeSheet("half.png", 8, 2, [&](int x, int) { return x < 4 ? half : platform::rgb(9, 9, 9); });
  const std::int16_t sheet = SPRITESHEETLOAD(path, 4, 2, NOTRANSPARENCY);
  const std::int16_t opaque = SPRITENEW(sheet, 2, DONTSAVE);
  const std::int16_t glass = SPRITENEW(sheet, 1, DONTSAVE);
  patternScreen();
  const Colour under = screenAt(300, 300);
  SPRITEPUT(10, 10, opaque);
  SPRITEPUT(302, 301, glass);
  const Colour working = platform::reference::blendPixel(half, 0);
  EXPECT_EQ(screenAt(300, 300), platform::reference::blendPixel(working, under));
}

}  // namespace
}  // namespace sprite_test

namespace sprite_test {
namespace {

TEST_F(SpriteTest, KeptPicturesDoNotOutliveTheirImages) {
  const std::int16_t first = standardSprite(1, DONTSAVE);
  SPRITEPUT(50, 50, first);
  // A new run frees every image and hands the same numbers out again; the library's tables start anew
  // but the pictures it kept from the old run must not be taken for the new sheet's.
  platform::resetImages();
  SPRITE.reset();
  SHEET.reset();
  const std::string path = writeSheet("other.png", 8, 6, [](int, int) { return platform::rgb(7, 77, 177); });
  const std::int16_t second = SPRITENEW(SPRITESHEETLOAD(path, 4, 3, NOTRANSPARENCY), 1, DONTSAVE);
  SPRITEPUT(50, 50, second);
  EXPECT_EQ(screenAt(48, 48), platform::rgb(7, 77, 177));
  EXPECT_TRUE(rt.errors.errors.empty());
}

// A partly transparent sheet pixel drawn onto a cleared picture lands as it is on the sheet, not
// darkened (menu pictures and cards are drawn onto cleared images and blended later).
TEST_F(SpriteTest, PartlyTransparentPixelsLandUnchangedOnAClearedPicture) {
  const std::string path = writeSheet("soft.png", 4, 3, [](int x, int) {
    return x == 0 ? platform::rgba(255, 255, 255, 0) : platform::rgba(240, 200, 100, 60 * x);
  });
  const std::int16_t soft = SPRITENEW(SPRITESHEETLOAD(path, 4, 3, NOTRANSPARENCY), 1, DONTSAVE);
  platform::clearImage(platform::screenImage(), 0);
  SPRITEPUT(50, 50, soft);  // columns 48 … 51, rows 49 … 51
  EXPECT_EQ(screenAt(48, 50), 0u);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(screenAt(48 + x, 50), platform::rgba(240, 200, 100, 60 * x)) << x;
}

}  // namespace
}  // namespace sprite_test

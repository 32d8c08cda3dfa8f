// Collision: the box search over the table and the pixel test of two masks with its one-pixel offset.
#include <gtest/gtest.h>

#include "sprite/sprite_internal.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

class CollisionTest : public SpriteTest {
 protected:
  // 4 × 4 cells, each opaque in one column only, cell 4 wholly clear:
  // cell 1 → column 1, cell 2 → column 0, cell 3 → column 2.
  std::int16_t columnSheet() {
    const std::string path = writeSheet("columns.png", 8, 8, [](int x, int y) {
      const int cell = 1 + x / 4 + 2 * (y / 4);
      const int opaqueColumn[] = {0, 1, 0, 2, -1};
      return x % 4 == opaqueColumn[cell] ? platform::rgb(255, 255, 255) : platform::rgba(0, 0, 0, 0);
    });
    return SPRITESHEETLOAD(path, 4, 4, NOTRANSPARENCY);
  }
  // A visible sprite of the collision type with its 4 × 4 box's top-left corner at (x1, y1).
  std::int16_t placed(std::int16_t sheet, std::int16_t cell, std::int16_t type, int x1, int y1) {
    const std::int16_t h = SPRITENEW(sheet, cell, SAVE);
    SPRITECOLLIDETYPE(h, type);
    SPRITEPUT(static_cast<float>(x1 + 2), static_cast<float>(y1 + 2), h);
    return h;
  }
};

TEST_F(CollisionTest, SpriteWithoutATypeIsNeverTested) {
  const std::int16_t sheet = columnSheet();
  const std::int16_t h = placed(sheet, 1, BOXDETECT, 10, 10);
  const std::int16_t other = placed(sheet, 1, BOXDETECT, 11, 10);
  EXPECT_EQ(SPRITECOLLIDE(h, ALLSPRITES), other);
  EXPECT_EQ(SPRITECOLLIDE(h, h), 0);
  EXPECT_EQ(SPRITECOLLIDE(h, ALLSPRITES), other);
  SPRITECOLLIDETYPE(h, NODETECT);
  EXPECT_EQ(SPRITECOLLIDE(h, ALLSPRITES), 0);
  EXPECT_EQ(SPRITE[h].COLLIDED, -1);  // left as the last test made it
}

TEST_F(CollisionTest, TouchingBoxesCollideAndAGapSeparates) {
  const std::int16_t sheet = columnSheet();
  const std::int16_t h = placed(sheet, 1, BOXDETECT, 10, 10);
  struct Case {
    int x1, y1;
    bool hit;
  };
  // Each box counts one pixel wider and higher than it is drawn, so edge contact is a hit.
  for (const Case c : {Case{14, 10, true}, Case{15, 10, false}, Case{6, 10, true}, Case{5, 10, false},
                       Case{10, 14, true}, Case{10, 15, false}, Case{10, 6, true}, Case{10, 5, false}}) {
    const std::int16_t other = placed(sheet, 1, BOXDETECT, c.x1, c.y1);
    EXPECT_EQ(SPRITECOLLIDE(h, other), c.hit ? other : 0) << c.x1 << "," << c.y1;
    EXPECT_EQ(SPRITE[h].COLLIDED, c.hit ? -1 : 0);
    SPRITEFREE(other);
  }
}

TEST_F(CollisionTest, SearchStopsAtTheFirstHitAndSkipsTheIneligible) {
  const std::int16_t sheet = columnSheet();
  const std::int16_t h = placed(sheet, 1, BOXDETECT, 100, 100);      // 1
  const std::int16_t hidden = placed(sheet, 1, BOXDETECT, 100, 100); // 2
  const std::int16_t untyped = placed(sheet, 1, NODETECT, 100, 100); // 3
  const std::int16_t freed = placed(sheet, 1, BOXDETECT, 100, 100);  // 4
  const std::int16_t first = placed(sheet, 1, BOXDETECT, 101, 101);  // 5
  const std::int16_t second = placed(sheet, 1, BOXDETECT, 102, 102); // 6
  placed(sheet, 1, BOXDETECT, 400, 400);                            // 7, keeps the table from shrinking
  SPRITEHIDE(hidden);
  SPRITEFREE(freed);
  EXPECT_EQ(SPRITECOLLIDE(h, ALLSPRITES), first);
  EXPECT_EQ(SPRITECOLLIDEWITH(h), first);
  EXPECT_EQ(SPRITECOLLIDEWITH(first), h);
  EXPECT_EQ(SPRITE[first].COLLIDED, -1);
  EXPECT_EQ(SPRITE[second].COLLIDED, 0);
  EXPECT_EQ(SPRITECOLLIDEWITH(second), 0);
  EXPECT_EQ(SPRITECOLLIDE(h, untyped), 0);
  EXPECT_EQ(SPRITECOLLIDE(h, hidden), 0);
  // A hidden sprite still collides where it was last drawn.
  SPRITECOLLIDETYPE(hidden, BOXDETECT);
  EXPECT_EQ(SPRITECOLLIDE(hidden, ALLSPRITES), h);
}

TEST_F(CollisionTest, PixelTestComparesEachPixelWithItsLeftNeighbour) {
  const std::int16_t sheet = columnSheet();
  struct Case {
    const char* name;
    std::int16_t cellH, cellO;
    std::int16_t typeO;
    int x1O;  // h's box starts at column 10
    float result;
  };
  // h at columns 10 … 13, o two columns further right (its column 0 is screen column 12).
  const std::vector<Case> cases{
      {"o's column 0 meets h's column 1, one screen column left", 1, 2, PIXELDETECT, 12, 2},
      {"the same screen column is never compared", 3, 2, PIXELDETECT, 12, 0},
      {"clear in both", 4, 4, PIXELDETECT, 12, 0},
      {"box only when the partner does not test pixels", 4, 4, BOXDETECT, 12, 2},
      {"o to the left: h's column 0 is compared with o's one column left", 2, 1, PIXELDETECT, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int16_t h = placed(sheet, c.cellH, PIXELDETECT, 10, 20);
    const std::int16_t o = placed(sheet, c.cellO, c.typeO, c.x1O, 21);
    ASSERT_EQ(o, 2);
    EXPECT_EQ(SPRITECOLLIDE(h, ALLSPRITES), c.result);
    // A box hit stays recorded even when the pixels do not meet.
    EXPECT_EQ(SPRITE[h].COLLIDED, -1);
    EXPECT_EQ(SPRITECOLLIDEWITH(h), o);
    EXPECT_EQ(platform::source(), platform::screenImage());
    SPRITEFREE(o);
    SPRITEFREE(h);
  }
}

TEST_F(CollisionTest, MasksFollowTheDrawsAndAreReleased) {
  const std::int16_t sheet = columnSheet();
  const int before = platform::imageCount();
  const std::int16_t h = SPRITENEW(sheet, 1, DONTSAVE);
  SPRITECOLLIDETYPE(h, PIXELDETECT);
  SPRITECOLLIDETYPE(h, PIXELDETECT);  // a second choice lets the first placeholder go
  SPRITEPUT(50, 50, h);
  SPRITEZOOM(h, 200);
  SPRITEROTATE(h, 30);
  SPRITEPUT(60, 50, h);
  const platform::ImageHandle mask = sprite::detail::imageIn(SPRITE[h].MASK);
  EXPECT_EQ(platform::imageWidth(mask), SPRITECURRENTWIDTH(h));
  EXPECT_EQ(platform::imageHeight(mask), SPRITECURRENTHEIGHT(h));
  SPRITEFREE(h);
  // Nothing of the sprite remains: the pictures the library keeps between draws are not images.
  EXPECT_EQ(platform::imageCount(), before);
}

}  // namespace
}  // namespace sprite_test

// The pictures the library keeps between draws and its own turned drawing: every draw shows what the
// runtime's copies and textured quads show, pictures survive a flock changing cells, and follow the sheet.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/draw.h"
#include "platform/rounding.h"
#include "sprite/sprite_internal.h"
#include "sprite/sprite_picture_cache.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

using namespace sprite;

constexpr int kCellWidth = 23, kCellHeight = 17;

// Two columns by two rows of odd-sized cells: opaque bodies, soft and clear edges, every pixel distinct.
Colour softPixel(int x, int y) {
  const int cx = x % kCellWidth, cy = y % kCellHeight;
  const int alpha = cx == 0 || cy == 0 ? 0 : cx == 1 || cy == kCellHeight - 1 ? 90 : 255;
  return platform::rgba(x * 5, y * 7, (x * 13 + y * 3) & 255, alpha);
}

class KeptPicturesTest : public SpriteTest {
 protected:
  platform::ImageHandle stage_ = platform::screenImage();  // where the sprites are drawn

  std::int16_t softSheet() {
    return SPRITESHEETLOAD(writeSheet("soft_sheet.png", 2 * kCellWidth, 2 * kCellHeight, softPixel), kCellWidth,
                           kCellHeight, NOTRANSPARENCY);
  }

  // The sprite's picture as the runtime lays the cell into a cleared image: scaled, mirrored.
  platform::ImageHandle runtimePicture(const SpriteRecord& s) {
    const int width = platform::roundToInt(static_cast<float>(kCellWidth) * (static_cast<float>(s.ZOOM) / 100.0f));
    const int height = platform::roundToInt(static_cast<float>(kCellHeight) * (static_cast<float>(s.ZOOM) / 100.0f));
    const int sx = (s.CELL - 1) % 2 * kCellWidth, sy = (s.CELL - 1) / 2 * kCellHeight;
    int x1 = sx, x2 = sx + kCellWidth - 1, y1 = sy, y2 = sy + kCellHeight - 1;
    if (s.FLIP == HORIZONTAL || s.FLIP == BOTH) std::swap(x1, x2);
    if (s.FLIP == VERTICAL || s.FLIP == BOTH) std::swap(y1, y2);
    const platform::ImageHandle picture = platform::createImage(width, height);
    platform::setDestination(picture);
    platform::drawRegionFull(detail::imageIn(SHEET[s.SHEET].IMAGE), x1, y1, x2, y2);
    platform::setDestination(stage_);
    return picture;
  }

  // The picture's quadrilateral turned about (x, y) by the library's corner rule, drawn by the runtime.
  static void runtimeTurned(platform::ImageHandle picture, float rotation, int x, int y) {
    const int width = platform::imageWidth(picture), height = platform::imageHeight(picture);
    const float sine = static_cast<float>(std::sin(-static_cast<double>(rotation) / 57.2957795131));
    const float cosine = static_cast<float>(std::cos(-static_cast<double>(rotation) / 57.2957795131));
    const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
    const std::array<float, 4> px{-hw, -hw, hw, hw}, py{-hh, hh, hh, -hh};
    const float u = static_cast<float>(width - 1), v = static_cast<float>(height - 1);
    const std::array<float, 4> us{0, 0, u, u}, vs{0, v, v, 0};
    std::array<platform::TexturedVertex, 4> corner{};
    for (std::size_t k = 0; k < 4; ++k) {
      corner[k] = {static_cast<float>(platform::roundToInt(px[k] * cosine + py[k] * sine) + x),
                   static_cast<float>(platform::roundToInt(py[k] * cosine - px[k] * sine) + y), us[k], vs[k]};
    }
    platform::drawQuad(picture, corner[0], corner[1], corner[2], corner[3]);
  }

  // A small patterned destination, so a long table of draws stays quick.
  static void pattern(platform::ImageHandle image) {
    const platform::PixelAccess access = platform::lockPixels(image);
    for (int y = 0; y < access.height; ++y) {
      for (int x = 0; x < access.width; ++x) access.pixels[y * access.width + x] = platform::rgb(x * 3, y * 5, (x ^ y) * 7);
    }
    platform::unlockPixels(image);
  }

  static std::vector<Colour> pixelsOf(platform::ImageHandle image) {
    const platform::PixelAccess access = platform::lockPixels(image);
    std::vector<Colour> pixels(access.pixels, access.pixels + access.width * access.height);
    platform::unlockPixels(image);
    return pixels;
  }
};

// Every cell, zoom, mirroring and angle, in the middle and over each edge of the picture drawn into,
// drawn twice (made, then kept): the drawing and the collision mask are the runtime's drawing of the
// same picture with its image copy and textured quad.
TEST_F(KeptPicturesTest, DrawsShowWhatTheRuntimeDraws) {
  const std::int16_t sheet = softSheet();
  const std::int16_t h = SPRITENEW(sheet, 1, DONTSAVE);
  SPRITECOLLIDETYPE(h, PIXELDETECT);
  struct Place {
    float x, y;
  };
  stage_ = platform::createImage(96, 80);
  platform::setDestination(stage_);
  const std::array<Place, 4> places{{{48, 40}, {3, 4}, {93, 78}, {-5, 40}}};
  std::vector<float> angles{0, 0.5f, 30, 45, 90, 137.25f, 180, 271, 333.3f, 359.9f};
  for (float angle = 3.7f; angle < 360; angle += 13.7f) angles.push_back(angle);
  int cases = 0;
  for (std::int16_t cell = 1; cell <= 4; cell += 3) {
    for (const std::int16_t zoom : {std::int16_t{37}, std::int16_t{50}, std::int16_t{100}, std::int16_t{170}}) {
      for (const std::int16_t flip : {NONE, HORIZONTAL, VERTICAL, BOTH}) {
        for (const float angle : angles) {
          for (int pass = 0; pass < 2; ++pass) {
            const Place place = places[static_cast<std::size_t>(cases++ % places.size())];
            SPRITESET(h, cell);
            SPRITEZOOM(h, zoom);
            SPRITEFLIP(h, flip);
            SPRITEROTATE(h, angle);
            pattern(stage_);
            SPRITEPUT(place.x, place.y, h);
            const std::vector<Colour> ours = pixelsOf(stage_);
            const std::vector<Colour> oursMask = pixelsOf(detail::imageIn(SPRITE[h].MASK));

            const SpriteRecord& s = SPRITE[h];
            const platform::ImageHandle picture = runtimePicture(s);
            pattern(stage_);
            platform::ImageHandle mask = picture;
            if (angle == 0) {
              platform::drawImage(picture, s.X1, s.Y1);
            } else {
              runtimeTurned(picture, angle, s.X, s.Y);
              mask = platform::createImage(s.CURRENTWIDTH, s.CURRENTHEIGHT);
              platform::setDestination(mask);
              runtimeTurned(picture, angle, platform::roundToInt(static_cast<float>(s.CURRENTWIDTH) / 2),
                            platform::roundToInt(static_cast<float>(s.CURRENTHEIGHT) / 2));
              platform::setDestination(stage_);
            }
            const bool sameStage = ours == pixelsOf(stage_);
            const bool sameMask = oursMask == pixelsOf(mask);
            if (mask != picture) platform::freeImage(mask);
            platform::freeImage(picture);
            ASSERT_TRUE(sameStage && sameMask) << "cell " << cell << " zoom " << zoom << " flip " << flip << " angle "
                                               << angle << " at " << place.x << "," << place.y << " pass " << pass
                                               << (sameStage ? "" : ": drawing differs") << (sameMask ? "" : ": mask differs");
          }
        }
      }
    }
  }
  EXPECT_GT(detail::keptPictureCount(), 1u);
  EXPECT_TRUE(rt.errors.errors.empty());
}

// A flock of birds at half size, each showing another cell at every draw and half of them flying left:
// every picture stays kept, and the frames are those drawn with nothing kept.
TEST_F(KeptPicturesTest, AFlockChangingCellsKeepsEveryPicture) {
  const std::int16_t sheet = softSheet();
  const auto fly = [&](bool forgetEveryDraw) {
    std::vector<std::int16_t> flock;
    for (int i = 0; i < 12; ++i) {
      const std::int16_t bird = SPRITENEW(sheet, static_cast<std::int16_t>(1 + i % 4), SAVE);
      SPRITEANIMATESET(bird, 1, 4);
      SPRITEZOOM(bird, 50);
      SPRITEFLIP(bird, i % 2 ? HORIZONTAL : NONE);
      flock.push_back(bird);
    }
    patternScreen();
    std::vector<std::vector<Colour>> frames;
    for (int frame = 0; frame < 6; ++frame) {
      for (std::size_t i = 0; i < flock.size(); ++i) {
        if (forgetEveryDraw) detail::forgetWorkingImages();
        SPRITENEXT(flock[i]);
        SPRITEPUT(static_cast<float>(30 + 9 * static_cast<int>(i) + 3 * frame), static_cast<float>(100 + 5 * static_cast<int>(i)), flock[i]);
      }
      frames.push_back(screenPixels());
    }
    for (const std::int16_t bird : flock) SPRITEFREE(bird);
    return frames;
  };
  const std::vector<std::vector<Colour>> kept = fly(false);
  EXPECT_EQ(detail::keptPictureCount(), 8u) << "four cells in both directions";
  const std::vector<std::vector<Colour>> made = fly(true);
  ASSERT_EQ(kept.size(), made.size());
  for (std::size_t frame = 0; frame < kept.size(); ++frame) EXPECT_TRUE(kept[frame] == made[frame]) << "frame " << frame;
}

// Writing the sheet's pixels changes what the next draw shows; the kept pictures stay within their bound.
TEST_F(KeptPicturesTest, PicturesFollowTheSheetAndStayWithinTheirBound) {
  const std::int16_t sheet = softSheet();
  const std::int16_t h = SPRITENEW(sheet, 1, DONTSAVE);
  SPRITEPUT(100, 100, h);  // columns 88 … 110, rows 91 … 107
  EXPECT_EQ(screenAt(100, 100), softPixel(12, 9));
  platform::setPixel(detail::imageIn(SHEET[sheet].IMAGE), 12, 9, platform::rgb(1, 2, 3));
  SPRITEPUT(100, 100, h);
  EXPECT_EQ(screenAt(100, 100), platform::rgb(1, 2, 3));
  SPRITEROTATE(h, 90);  // a turned draw reads the same kept picture
  platform::clearImage(detail::imageIn(SHEET[sheet].IMAGE), platform::rgb(4, 5, 6));
  SPRITEPUT(100, 100, h);
  EXPECT_EQ(screenAt(100, 100), platform::rgb(4, 5, 6));

  // Pictures of many sizes: the least recently drawn go, the bound holds, every draw is still right.
  SPRITEROTATE(h, 0);
  for (std::int16_t zoom = 100; zoom <= 3000; zoom += 100) {
    SPRITEZOOM(h, zoom);
    patternScreen();
    SPRITEPUT(400, 300, h);
    EXPECT_LE(detail::keptPictureBytes(), detail::kKeptPictureBytes) << zoom;
    const std::vector<Colour> ours = screenPixels();
    const platform::ImageHandle picture = runtimePicture(SPRITE[h]);
    patternScreen();
    platform::drawImage(picture, SPRITE[h].X1, SPRITE[h].Y1);
    platform::freeImage(picture);
    ASSERT_TRUE(ours == screenPixels()) << "zoom " << zoom;
  }
  EXPECT_LT(detail::keptPictureCount(), 30u);
  EXPECT_TRUE(rt.errors.errors.empty());
}

}  // namespace
}  // namespace sprite_test

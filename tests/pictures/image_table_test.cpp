// The image table: creation, loading by content, copies, handles, whole-image changes and pixel access.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "temporary_folder.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;

// A scratch folder for picture files, removed with the fixture.
class ImageFiles : public ::testing::Test {
 protected:
  // A 3 x 2 picture with distinct pixels, the middle-bottom one half transparent.
  std::string writeRgbaPng(const std::string& name) {
    // Bytes run red, green, blue, alpha, row by row from the top. The tests below repeat some of
    // these values: pixel (1, 1) is the fifth group, 40, 50, 60, 128, so changing a byte here
    // means changing their expectations too.
    const unsigned char rgbaBytes[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                       10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0};
    const auto path = (folder / name).string();
    // The last argument is the row stride in bytes: 3 pixels of 4 bytes, 12 with no padding.
    stbi_write_png(path.c_str(), 3, 2, 4, rgbaBytes, 3 * 4);
    return path;
  }

  HeadlessBackend rt;
  test_support::TemporaryFolder scratch_{"images"};
  // Bound to scratch_, so it has to be declared after it: members are initialised in declaration
  // order.
  const std::filesystem::path& folder = scratch_.path();
};

TEST(ImageTable, NewImageIsTransparentBlackWithWhiteOnBlackText) {
  HeadlessBackend rt;
  const ImageHandle image = createImage(5, 3);
  ASSERT_TRUE(isImage(image));
  EXPECT_EQ(imageWidth(image), 5);
  EXPECT_EQ(imageHeight(image), 3);
  EXPECT_EQ(imageKind(image), ImageKind::Software);
  // (4, 2) is the last pixel of a 5 x 3 image. A value of 0 means a transparent pixel inside the
  // image; a position outside would read -1.
  EXPECT_EQ(readPixel(image, 4, 2), 0);
  EXPECT_EQ(foreground(image), rgb(255, 255, 255));
  EXPECT_EQ(background(image), rgba(0, 0, 0, 255));
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST(ImageTable, ScreenIsTheFirstDestinationAndSource) {
  HeadlessBackend rt;
  EXPECT_EQ(imageWidth(screenImage()), 800);
  EXPECT_EQ(imageHeight(screenImage()), 600);
  EXPECT_EQ(destination(), screenImage());
  EXPECT_EQ(source(), screenImage());
  EXPECT_NE(screenImage(), 0) << "a zeroed handle field must not name the screen";
}

TEST(ImageTable, EmptySizeIsIllegalFunctionCall) {
  HeadlessBackend rt;
  EXPECT_EQ(createImage(0, 10), kNoImage);
  EXPECT_EQ(createImage(10, -1), kNoImage);
  // Codes are compared as a whole list, so each refused call must record exactly one error.
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{kIllegalFunctionCall, kIllegalFunctionCall}));
}

TEST(ImageTable, HugeSizeIsOutOfMemoryNotACrash) {
  HeadlessBackend rt;
  // 60000 x 60000 is 3.6 billion pixels, more than a signed 32-bit int can hold, and 14.4 billion
  // bytes at four per pixel.
  EXPECT_EQ(createImage(60000, 60000), kNoImage);
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{kOutOfMemory}));
}

TEST(ImageTable, FreedHandlesAreReusedAndFreeingTheDestinationFallsBackToTheScreen) {
  HeadlessBackend rt;
  // The count is compared with this starting value, so images that already exist do not matter.
  const int before = imageCount();
  const ImageHandle a = createImage(2, 2), b = createImage(2, 2);
  // One image serves in both roles, so a single free has to reset both the destination and the
  // source.
  setDestination(b);
  setSource(b);
  freeImage(b);
  EXPECT_EQ(destination(), screenImage());
  EXPECT_EQ(source(), screenImage());
  freeImage(a);
  EXPECT_EQ(imageCount(), before);
  // b was freed before a, so handing handles out in the order of freeing would give b here.
  EXPECT_EQ(createImage(1, 1), a) << "lowest free handle first";
  freeImage(screenImage());
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{kIllegalFunctionCall});
  EXPECT_TRUE(isImage(screenImage()));
}

// Every operation on a freed or never-made handle reports the invalid handle and carries on.
TEST(ImageTable, BadHandlesAreRuntimeErrorsNeverCrashes) {
  HeadlessBackend rt;
  // No image may be created after this free: the lowest free handle is reused first, so this one
  // could become valid again.
  const ImageHandle freed = createImage(4, 4);
  freeImage(freed);
  // Each entry must report exactly one error per call, because the total is checked below: 17
  // operations on 4 handles make 68 codes. Where an operation returns something, its entry also
  // checks the value given for a bad handle.
  const std::vector<std::function<void(ImageHandle)>> operations = {
      [](ImageHandle h) { EXPECT_EQ(imageWidth(h), 0); },
      [](ImageHandle h) { EXPECT_EQ(imageHeight(h), 0); },
      [](ImageHandle h) { EXPECT_EQ(copyImage(h), kNoImage); },
      [](ImageHandle h) { freeImage(h); },
      [](ImageHandle h) { EXPECT_EQ(readPixel(h, 0, 0), -1); },
      [](ImageHandle h) { setPixel(h, 0, 0, 0xFFFFFFFF); },
      [](ImageHandle h) { clearImage(h, 0); },
      [](ImageHandle h) { setImageAlpha(h, 0); },
      [](ImageHandle h) { makeColourTransparent(h, 0); },
      [](ImageHandle h) { brightenImage(h, 5); },
      [](ImageHandle h) { EXPECT_EQ(lockPixels(h).pixels, nullptr); },
      [](ImageHandle h) { setDestination(h); },
      [](ImageHandle h) { drawImage(h, 0, 0); },
      [](ImageHandle h) { drawImageScaled(h, 0, 0, 9, 9); },
      [](ImageHandle h) { drawRegion(h, 0, 0, 1, 1, 0, 0); },
      [](ImageHandle h) { drawRegionFull(h, 0, 0, 1, 1); },
      [](ImageHandle h) { drawQuad(h, {0, 0, 0, 0}, {0, 5, 0, 1}, {5, 5, 1, 1}, {5, 0, 1, 0}); },
  };
  for (ImageHandle bad : {freed, ImageHandle{-1}, ImageHandle{0}, ImageHandle{99999}}) {
    for (const auto& operation : operations) operation(bad);
  }
  EXPECT_EQ(rt.errors.codes(), std::vector<int>(4 * operations.size(), kInvalidHandle));
  EXPECT_EQ(destination(), screenImage());
}

TEST_F(ImageFiles, LoadsByContentWhateverTheNameAndReadsBackslashesAsSlashes) {
  writeRgbaPng("picture.dat");
  const auto relative = std::filesystem::relative(folder / "picture.dat").string();
  std::string windowsStyle = relative;
  // With every slash turned round, the second path opens only if the loader converts it back.
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  for (const std::string& path : {relative, windowsStyle}) {
    const ImageHandle image = loadImage(path);
    ASSERT_NE(image, kNoImage) << path;
    EXPECT_EQ(imageWidth(image), 3);
    EXPECT_EQ(imageHeight(image), 2);
    EXPECT_EQ(readPixel(image, 0, 0), rgb(255, 0, 0));
    EXPECT_EQ(readPixel(image, 2, 0), rgb(0, 0, 255));
    // Colours come back exactly as stored, not multiplied by alpha; the fully transparent pixel
    // below keeps 70, 80, 90 as well.
    EXPECT_EQ(readPixel(image, 1, 1), rgba(40, 50, 60, 128));
    EXPECT_EQ(readPixel(image, 2, 1), rgba(70, 80, 90, 0));
  }
}

TEST_F(ImageFiles, LoadsJpegBmpAndGifAsOpaque32Bit) {
  // A uniform grey keeps JPEG loss tiny, so the red check needs a tolerance of only 2.
  std::vector<unsigned char> rgbBytes(8 * 8 * 3, 200);
  const auto jpeg = (folder / "a.jpg").string(), bmp = (folder / "a.bmp").string();
  stbi_write_jpg(jpeg.c_str(), 8, 8, 3, rgbBytes.data(), 95);
  stbi_write_bmp(bmp.c_str(), 8, 8, 3, rgbBytes.data());
  for (const auto& path : {jpeg, bmp}) {
    const ImageHandle image = loadImage(path);
    ASSERT_NE(image, kNoImage) << path;
    // The files are written with three channels, so the loader has to supply the alpha of 255.
    EXPECT_EQ(alphaOf(Colour(readPixel(image, 3, 3))), 255);
    EXPECT_NEAR(redOf(Colour(readPixel(image, 3, 3))), 200, 2);
  }
}

TEST_F(ImageFiles, MissingOrGarbageFileGivesMinusOneWithoutError) {
  std::FILE* garbage = std::fopen((folder / "garbage.png").c_str(), "w");
  std::fputs("not a picture", garbage);
  std::fclose(garbage);
  EXPECT_EQ(loadImage((folder / "missing.png").string()), kNoImage);
  EXPECT_EQ(loadImage((folder / "garbage.png").string()), kNoImage);
  // A failed load shows only in the returned handle, unlike createImage, which also records an
  // error code.
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(ImageFiles, HardwareLoadAndCopiesKeepPixelsColoursAndKind) {
  const ImageHandle hardware = loadImage(writeRgbaPng("a.png"), ImageKind::Hardware);
  EXPECT_EQ(imageKind(hardware), ImageKind::Hardware);
  // Set before copying, so that the copy is shown to take the text colour along with the pixels.
  setForeground(hardware, rgb(1, 2, 3));
  // Without a kind argument the copy is Software even when the original is Hardware.
  const ImageHandle software = copyImage(hardware);
  EXPECT_EQ(imageKind(software), ImageKind::Software);
  EXPECT_EQ(foreground(software), rgb(1, 2, 3));
  EXPECT_EQ(readPixel(software, 1, 1), rgba(40, 50, 60, 128));
  setPixel(software, 0, 0, 0);
  EXPECT_EQ(readPixel(hardware, 0, 0), rgb(255, 0, 0)) << "a copy owns its pixels";
  EXPECT_EQ(imageKind(copyImage(software, ImageKind::Hardware)), ImageKind::Hardware);

  setPixel(screenImage(), 799, 599, rgb(9, 9, 9));
  const ImageHandle shot = copyScreen();
  EXPECT_EQ(imageWidth(shot), 800);
  EXPECT_EQ(readPixel(shot, 799, 599), rgb(9, 9, 9));
}

TEST(Pixels, ReadOutsideIsMinusOneAndSetOutsideChangesNothing) {
  HeadlessBackend rt;
  const ImageHandle image = createImage(3, 2);
  setPixel(image, 2, 1, 0xFFFFFFFF);
  // The result must be wider than 32 bits: in a signed 32-bit value, 0xFFFFFFFF would equal the -1
  // that marks the outside.
  EXPECT_EQ(readPixel(image, 2, 1), 0xFFFFFFFFll) << "white is not confused with the outside";
  // One position just past each edge. Without a column check, (3, 0) would land at index 0·3 + 3 =
  // 3, which is pixel (0, 1), and the count of set pixels below would show it.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(readPixel(image, x, y), -1);
    setPixel(image, x, y, 0xFFFFFFFF);
  }
  const PixelAccess access = lockPixels(image);
  int set = 0;
  for (int i = 0; i < 6; ++i) set += access.pixels[i] != 0;
  EXPECT_EQ(set, 1);
  EXPECT_EQ(access.pixels[1 * 3 + 2], 0xFFFFFFFFu) << "rows without padding";
  access.pixels[0] = rgb(1, 2, 3);
  unlockPixels(image);
  EXPECT_EQ(readPixel(image, 0, 0), rgb(1, 2, 3));
  // In memory a pixel is blue, green, red, alpha.
  const auto* bytes = reinterpret_cast<const unsigned char*>(access.pixels);
  EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::vector<int>{3, 2, 1, 255}));
}

TEST(WholeImage, ClearTransparentColourAlphaAndBrighten) {
  HeadlessBackend rt;
  const ImageHandle image = createImage(7, 1);  // odd width: the vector loop and its tail
  // Black stands at both ends, so the vector loop and the tail each meet a match. Pixel 1 differs
  // from black only in alpha, and pixel 2 by a single step of blue.
  const Colour row[7] = {rgb(0, 0, 0),     rgba(0, 0, 0, 7),   rgb(0, 0, 1),   rgb(200, 100, 250),
                         rgba(10, 0, 0, 9), rgb(255, 255, 255), rgb(0, 0, 0)};
  // The operations change the image in place, so each check starts by restoring the row. setPixel
  // stores the colour without blending, which keeps the low alphas 7 and 9.
  auto load = [&] {
    for (int x = 0; x < 7; ++x) setPixel(image, x, 0, row[x]);
  };
  load();
  makeColourTransparent(image, rgb(0, 0, 0));
  // A matching pixel becomes 0 altogether; here the alpha of 255 is cleared.
  EXPECT_EQ(readPixel(image, 0, 0), 0);
  EXPECT_EQ(readPixel(image, 1, 0), 0) << "matched on red, green and blue whatever the alpha";
  EXPECT_EQ(readPixel(image, 2, 0), rgb(0, 0, 1));
  EXPECT_EQ(readPixel(image, 6, 0), 0);

  load();
  setImageAlpha(image, 77);
  // The new alpha replaces the old one rather than scaling it: 255, 7 and 9 all become 77.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(readPixel(image, x, 0), (row[x] & 0xFFFFFF) | (77u << 24));

  load();
  brightenImage(image, 100);
  // Each channel stops at 255: 200 + 100 and 250 + 100 are cut to 255, while 100 + 100 gives 200.
  EXPECT_EQ(readPixel(image, 3, 0), rgb(255, 200, 255));
  EXPECT_EQ(readPixel(image, 4, 0), rgba(110, 100, 100, 9)) << "alpha unchanged";
  EXPECT_EQ(readPixel(image, 6, 0), rgb(100, 100, 100));

  clearImage(image, rgba(1, 2, 3, 4));
  // Clearing stores the colour with its alpha of 4 and blends nothing with the brightened row.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(readPixel(image, x, 0), rgba(1, 2, 3, 4));
}

}  // namespace

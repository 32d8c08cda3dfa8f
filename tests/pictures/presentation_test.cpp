// Presentation on the headless display: placements over the screen in order, the kept frame, automatic presents.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/draw.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/present.h"
#include "temporary_folder.h"

namespace {

using namespace platform;
using platform::headless::HeadlessBackend;

TEST(Presentation, HardwareImagesArePlacedOverTheScreenInOrderForOneFrame) {
  HeadlessBackend rt;
  const ImageHandle red = createImage(4, 4), blue = createImage(4, 4);
  clearImage(red, rgb(255, 0, 0));
  clearImage(blue, rgba(0, 0, 255, 255));
  const ImageHandle redHw = copyImage(red, ImageKind::Hardware), blueHw = copyImage(blue, ImageKind::Hardware);
  clearImage(screenImage(), rgb(0, 255, 0));

  drawImage(redHw, 10, 10);
  drawImage(blueHw, 12, 12);  // above the red one where they overlap
  drawImage(red, 100, 100);   // software: straight into the screen
  EXPECT_EQ(readPixel(screenImage(), 10, 10), rgb(0, 255, 0)) << "placing leaves the screen image alone";
  EXPECT_EQ(pendingPlacements().size(), 2u);
  present();
  EXPECT_EQ(rt.display.presentCount(), 1);
  EXPECT_EQ(rt.display.pixel(10, 10), rgb(255, 0, 0));
  EXPECT_EQ(rt.display.pixel(13, 13), rgb(0, 0, 255));
  EXPECT_EQ(rt.display.pixel(100, 100), rgb(255, 0, 0));
  EXPECT_EQ(rt.display.pixel(20, 20), rgb(0, 255, 0));
  EXPECT_TRUE(pendingPlacements().empty());

  present();  // the placements were for one frame only
  EXPECT_EQ(rt.display.pixel(10, 10), rgb(0, 255, 0));
}

TEST(Presentation, ScaledAndRegionPlacementsFollowTheCopyRules) {
  HeadlessBackend rt;
  const ImageHandle strip = createImage(4, 1);
  for (int x = 0; x < 4; ++x) setPixel(strip, x, 0, rgb(x * 50, 0, 0));
  const ImageHandle hw = copyImage(strip, ImageKind::Hardware);
  drawImageScaled(hw, 0, 0, 7, 0);
  drawRegion(hw, 3, 0, 2, 0, 0, 5);  // mirrored two pixels
  present();
  EXPECT_EQ(rt.display.pixel(7, 0), rgb(150, 0, 0));
  EXPECT_EQ(rt.display.pixel(6, 0), rgb(150, 0, 0));
  EXPECT_EQ(rt.display.pixel(0, 5), rgb(150, 0, 0));
  EXPECT_EQ(rt.display.pixel(1, 5), rgb(100, 0, 0));
}

TEST(Presentation, APlacedImageFreedBeforeThePresentStillShows) {
  HeadlessBackend rt;
  const ImageHandle card = createImage(2, 2);
  clearImage(card, rgb(1, 2, 3));
  const ImageHandle hw = copyImage(card, ImageKind::Hardware);
  drawImage(hw, 0, 0);
  freeImage(hw);
  present();
  EXPECT_EQ(rt.display.pixel(1, 1), rgb(1, 2, 3));
}

// The window thread may still be uploading a placed image's pixels while the game changes the image:
// every change gives the image a copy of its own, and each frame shows what was placed.
TEST(Presentation, ChangingAPlacedImageLeavesThePlacementAsPlaced) {
  HeadlessBackend rt;
  const ImageHandle card = createImage(4, 4);
  clearImage(card, rgb(200, 0, 0));
  const ImageHandle hw = copyImage(card, ImageKind::Hardware);
  const std::function<void()> changes[] = {
      [&] { clearImage(hw, rgb(0, 0, 200)); },
      [&] { setPixel(hw, 0, 0, rgb(0, 0, 200)); },
      [&] { setImageAlpha(hw, 10); },
      [&] { brightenImage(hw, 40); },
      [&] { makeColourTransparent(hw, rgb(200, 0, 0)); },
      [&] {
        setDestination(hw);
        fillBox(0, 0, 3, 3, rgb(0, 0, 200));
        setDestination(screenImage());
      },
      [&] {
        lockPixels(hw).pixels[0] = rgb(0, 0, 200);
        unlockPixels(hw);
      },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    clearImage(hw, rgb(200, 0, 0));
    drawImage(hw, 0, 0);
    changes[i]();
    EXPECT_NE(readPixel(hw, 0, 0), rgb(200, 0, 0)) << "change " << i << " reached the image";
    ASSERT_EQ(pendingPlacements().size(), 1u);
    EXPECT_EQ(pendingPlacements()[0].pixels[0], rgb(200, 0, 0)) << "change " << i;
    present();
    EXPECT_EQ(rt.display.pixel(0, 0), rgb(200, 0, 0)) << "change " << i;
  }
  // Placed while locked: the game may write through its pointer at any time, so the placement copies.
  present();
  clearImage(hw, rgb(5, 5, 5));
  Colour* pixels = lockPixels(hw).pixels;
  drawImage(hw, 0, 0);
  pixels[0] = rgb(0, 0, 200);
  unlockPixels(hw);
  EXPECT_EQ(pendingPlacements()[0].pixels[0], rgb(5, 5, 5));
}

TEST(Presentation, AutomaticUntilTheFirstPresentAtMostEvery16Ms) {
  HeadlessBackend rt;
  EXPECT_TRUE(automaticPresentation());
  presentAutomatically();
  presentAutomatically();
  EXPECT_EQ(rt.display.presentCount(), 1);
  rt.clock.advanceMs(16);
  presentAutomatically();
  EXPECT_EQ(rt.display.presentCount(), 2);
  present();
  EXPECT_FALSE(automaticPresentation());
  rt.clock.advanceMs(100);
  presentAutomatically();
  EXPECT_EQ(rt.display.presentCount(), 3);
}

TEST(Presentation, FrameCanBeWrittenToPng) {
  HeadlessBackend rt;
  fillBox(0, 0, 99, 99, rgb(200, 30, 30));
  present();
  const test_support::TemporaryFolder folder("frame");  // a folder of its own: parallel runs never share the file
  const auto path = folder.path() / "frame.png";
  ASSERT_TRUE(rt.display.writePng(path.string()));
  const ImageHandle back = loadImage(path.string());
  EXPECT_EQ(readPixel(back, 50, 50), rgb(200, 30, 30));
  EXPECT_EQ(imageWidth(back), 800);
}

}  // namespace

// Presentation on the headless display: placements over the screen in order, the kept frame, automatic presents.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/draw.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/present.h"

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
  const auto path = std::filesystem::temp_directory_path() / "vorlunde_frame_test.png";
  ASSERT_TRUE(rt.display.writePng(path.string()));
  const ImageHandle back = loadImage(path.string());
  EXPECT_EQ(readPixel(back, 50, 50), rgb(200, 30, 30));
  EXPECT_EQ(imageWidth(back), 800);
  std::filesystem::remove(path);
}

}  // namespace

// The window shows a frame exactly as the headless runner composes it: the game's own storm, fog, rain,
// score, life-bar and pointer pictures placed over a landscape (whole, scaled, mirrored, half off the
// screen), compared pixel for pixel with the software composition every headless picture test checks.
// Also frames that change in a few rows only, and a frame presented twice.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/glut/glut_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "x_session.h"

namespace {

using namespace window_test;
using platform::ImageKind;

constexpr int kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;

// One presented frame held whole: the screen's pixels and the placements over it.
struct HeldFrame {
  std::vector<std::uint32_t> screen;
  std::vector<platform::Placement> placements;

  platform::PresentedFrame frame() const { return {screen.data(), kWidth, kHeight, placements}; }
  // What the headless runner shows: the placements composed over a copy of the screen, opaque.
  std::vector<unsigned> composed() const {
    std::vector<std::uint32_t> pixels = screen;
    platform::composeFrame(frame(), pixels.data());
    std::vector<unsigned> rgb(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) rgb[i] = pixels[i] & 0xFFFFFFu;
    return rgb;
  }
};

// The screen as drawn so far and the placements queued since the last present.
HeldFrame holdFrame() {
  HeldFrame held;
  const platform::PixelAccess access = platform::lockPixels(platform::screenImage());
  held.screen.assign(access.pixels, access.pixels + std::size_t(kWidth) * kHeight);
  platform::unlockPixels(platform::screenImage());
  const auto pending = platform::pendingPlacements();
  held.placements.assign(pending.begin(), pending.end());
  return held;
}

// A stage in the worst weather: landscape, a life bar, a score, storm clouds and fog scrolled half off
// the screen, 701 rain drops, the aiming pointer at the edge; and the same pictures scaled and mirrored.
HeldFrame stormFrame() {
  const std::filesystem::path images = std::filesystem::path(VORLUNDE_GAME_DIR) / "Images";
  auto load = [&](const char* name, ImageKind kind) { return platform::loadImage((images / name).string(), kind); };
  platform::drawImageFull(load("storm.jpg", ImageKind::Software));
  const auto storm = load("storm.png", ImageKind::Hardware), fog = load("fogs_.png", ImageKind::Hardware);
  const auto rain8 = load("rainx8.png", ImageKind::Hardware), rain16 = load("rainx16.png", ImageKind::Hardware);
  const auto score = load("100.png", ImageKind::Hardware), aim = load("cursor2.png", ImageKind::Hardware);
  platform::drawImage(score, 300, 200);
  platform::drawImage(storm, -437, 0);
  platform::drawImage(fog, -1210, 0);
  platform::drawImage(fog, 390, 0);
  std::mt19937 random(8);
  std::uniform_int_distribution<int> xs(-20, 810), ys(-40, 610), depth(0, 1);
  for (int drop = 0; drop < 701; ++drop) platform::drawImage(depth(random) ? rain16 : rain8, xs(random), ys(random));
  platform::drawImageScaled(score, 500, 400, 620, 460);   // enlarged
  platform::drawImageScaled(score, 700, 100, 650, 140);   // mirrored left to right
  platform::drawImageScaled(fog, 0, 599, 799, 300);       // upside down over the lower half
  platform::drawImage(aim, 790, 590);                     // the pointer half off the corner
  return holdFrame();
}

// Waits until the window shows `want` at the screen's top-left corner (the window draws on its own
// thread, later under load), at most a minute; then says how far the last screenshot was from it.
::testing::AssertionResult showsExactly(const std::vector<unsigned>& want) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const Screenshot shot = screenshot();
    long differing = 0;
    int worst = 0, firstX = -1, firstY = -1;
    if (shot.width >= kWidth && shot.height >= kHeight) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const unsigned got = shot.at(x, y), expected = want[std::size_t(y) * kWidth + std::size_t(x)];
          if (got == expected) continue;
          if (differing++ == 0) firstX = x, firstY = y;
          for (int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(int((got >> shift) & 255) - int((expected >> shift) & 255)));
        }
      if (differing == 0) return ::testing::AssertionSuccess();
    }
    if (std::chrono::steady_clock::now() > deadline)
      return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << worst << ", the first at ("
                                           << firstX << ", " << firstY << ")";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

TEST(WindowPictures, TheWindowShowsTheHeadlessCompositionPixelForPixel) {
  XServer server(1024, 768);
  ASSERT_TRUE(server.ok());
  platform::headless::HeadlessBackend pictures;  // loads and draws; the frames go to the window below
  const HeldFrame storm = stormFrame();
  ASSERT_GT(storm.placements.size(), 700u);
  const std::vector<unsigned> stormPicture = storm.composed();

  platform::real::GlutWindow window;
  window.present(storm.frame());
  EXPECT_TRUE(showsExactly(stormPicture)) << "the stage in a storm";

  // The next frame differs in a band of rows only (a moving figure): those rows change, the rest stays.
  HeldFrame moved = storm;
  for (int y = 297; y < 311; ++y)
    for (int x = 100; x < 180; ++x) moved.screen[std::size_t(y) * kWidth + std::size_t(x)] = 0xFF10E020u;
  window.present(moved.frame());
  EXPECT_TRUE(showsExactly(moved.composed())) << "a band of changed rows";

  // The same frame again (an idle menu) counts as shown, and a change in the last row still shows.
  const long before = window.framesShown();
  window.present(moved.frame());
  window.waitUntilShown();
  EXPECT_EQ(window.framesShown(), before + 1);
  HeldFrame lastRow = moved;
  lastRow.placements.clear();
  for (int x = 0; x < kWidth; ++x) lastRow.screen[std::size_t(kHeight - 1) * kWidth + std::size_t(x)] = 0xFFFFFFFFu;
  window.present(lastRow.frame());
  EXPECT_TRUE(showsExactly(lastRow.composed())) << "the placements gone, the last row white";
}

}  // namespace

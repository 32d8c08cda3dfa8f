// The loading indicator and the notification card, driven directly on the headless backend.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "game_scenario.h"
#include "menus/fps_overlay.h"
#include "menus/loader.h"
#include "menus/notify.h"
#include "menus/splash.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "world/game_state.h"

namespace {

using platform::headless::HeadlessBackend;

// The indicator frame each present showed, from the source column of its placement.
TEST(LoadingIndicator, ASecondRunContinuesWithTheFrameAfterTheLastOneShown) {
  scenario::GameFolder folder;
  HeadlessBackend rt;
  resetGameState();
  LOADERX = 730;
  LOADERY = 500;
  std::vector<int> shown;
  rt.display.onPresent = [&](const platform::PresentedFrame& frame, int) {
    ASSERT_EQ(frame.placements.size(), 1u);
    const platform::Placement& p = frame.placements[0];
    EXPECT_EQ(p.dx1, 730);
    EXPECT_EQ(p.dy1, 500);
    EXPECT_EQ(p.sx2 - p.sx1, 47);
    shown.push_back(p.sx1 / 48 + 1);
  };
  LOADERSTART();
  const float firstSlot = LOADEREVT;
  platform::delaySeconds(0.95);  // about nine frames: 1 … 8, then 1 again
  LOADEREND();
  const std::size_t firstRun = shown.size();
  ASSERT_GE(firstRun, 8u);
  platform::delaySeconds(0.5);  // off: nothing more
  EXPECT_EQ(shown.size(), firstRun);
  LOADERSTART();
  EXPECT_NE(LOADEREVT, firstSlot) << "every run takes a new slot";
  platform::delaySeconds(0.25);
  LOADEREND();
  ASSERT_GT(shown.size(), firstRun);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], shown[i - 1] % 8 + 1) << "present " << i;
  }
  EXPECT_EQ(shown.front(), 1);
  EXPECT_FALSE(platform::isImage(LOADER));
  EXPECT_TRUE(rt.errors.errors.empty());
}

// A missing indicator picture is reported once per run of the indicator, which keeps presenting its ticks
// without a picture instead of reporting a bad handle ten times a second.
TEST(LoadingIndicator, AMissingPictureIsReportedOnceAndTheTicksGoOn) {
  scenario::GameFolder folder({}, {"Images/loader.gif"});
  HeadlessBackend rt;
  resetGameState();
  int presents = 0;
  rt.display.onPresent = [&](const platform::PresentedFrame& frame, int) {
    ++presents;
    EXPECT_TRUE(frame.placements.empty());
  };
  LOADERSTART();
  platform::delaySeconds(0.95);
  LOADEREND();
  EXPECT_GE(presents, 8);
  ASSERT_EQ(rt.errors.errors.size(), 1u);
  EXPECT_EQ(rt.errors.errors[0].code, 53);
  EXPECT_NE(rt.errors.errors[0].detail.find("loader.gif"), std::string::npos);
}

// The screen's top right corner as a frame shows it: `cells` cells of the built-in font from (720, 0).
std::vector<std::uint32_t> overlayCorner(const std::uint32_t* screen, int cells) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 16; ++y) pixels.insert(pixels.end(), screen + y * 800 + 720, screen + y * 800 + 720 + cells * 8);
  return pixels;
}

// The text drawn alone in white on black cells, row by row.
std::vector<std::uint32_t> builtinText(const std::string& text) {
  const int width = static_cast<int>(text.size()) * 8;
  const platform::ImageHandle image = platform::createImage(width, 16);
  const platform::ImageHandle screen = platform::destination();
  platform::setDestination(image);
  platform::setForeground(image, platform::rgb(255, 255, 255));
  platform::setBackground(image, platform::rgb(0, 0, 0));
  platform::drawText(0, 0, text);
  platform::setDestination(screen);
  const platform::PixelAccess access = platform::lockPixels(image);
  std::vector<std::uint32_t> cells(access.pixels, access.pixels + width * 16);
  platform::unlockPixels(image);
  platform::freeImage(image);
  return cells;
}

// The splash counts its frames: " 0 FPS" until the first one-second tick, then the count of that second,
// white on black cells at (720, 0); the overlay stops with the splash.
TEST(FrameRateOverlay, ShowsTheSplashFramesOfTheLastSecondAndStopsWithTheSplash) {
  scenario::GameFolder folder;
  HeadlessBackend rt;
  resetGameState();
  const platform::ImageHandle screen = platform::screenImage();
  platform::selectFont(screen, platform::kBuiltinFont);
  platform::setForeground(screen, platform::rgb(255, 255, 255));
  platform::setBackground(screen, platform::rgb(0, 0, 0));
  FPSEVENT = static_cast<float>(platform::allocateTimer());
  FPSEVT = static_cast<float>(platform::allocateTimer());
  struct Seen {
    int rate;
    std::string text;
    std::vector<std::uint32_t> corner;
  };
  std::map<int, Seen> seen;  // by splash frame
  rt.display.onPresent = [&](const platform::PresentedFrame& frame, int number) {
    if (number != 30 && number != 150) return;
    const std::string text = " " + std::to_string(FPSRATE) + " FPS";
    seen[number] = {FPSRATE, text, overlayCorner(frame.screen, static_cast<int>(text.size()))};
  };
  SPLASH();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[30].rate, 0);
  EXPECT_NEAR(seen[150].rate, 60, 1);
  for (const auto& [frame, s] : seen) EXPECT_EQ(s.corner, builtinText(s.text)) << "splash frame " << frame;

  const std::int16_t lastRate = FPSRATE;
  platform::delaySeconds(2);
  EXPECT_EQ(FPSRATE, lastRate) << "the count stopped with the splash";
  const platform::PixelAccess cleared = platform::lockPixels(screen);
  EXPECT_EQ(overlayCorner(cleared.pixels, 7), std::vector<std::uint32_t>(56 * 16, platform::rgb(0, 0, 0)))
      << "no text drawn after the splash";
  platform::unlockPixels(screen);
  EXPECT_TRUE(rt.errors.errors.empty());
}

struct Card {
  int x, y, width, height;
};

// Runs NOTIFY once and returns the card it placed, if any.
std::optional<Card> tick() {
  NOTIFY();
  const auto placements = platform::pendingPlacements();
  std::optional<Card> card;
  if (!placements.empty()) {
    const platform::Placement& p = placements.back();
    card = Card{p.dx1, p.dy1, p.dx2 - p.dx1 + 1, p.dy2 - p.dy1 + 1};
  }
  platform::present();  // placements last one frame
  return card;
}

TEST(Notification, CardSizeAndTimeline) {
  HeadlessBackend rt;
  resetGameState();
  SHOWNOTIFICATION("Settings have been applied.");
  std::map<int, std::optional<Card>> byTick;  // keyed by NFPSCOUNT at the start of the tick
  for (int n = 0; n <= 200; ++n) {
    ASSERT_EQ(NFPSCOUNT, n);
    byTick[n] = tick();
  }
  EXPECT_EQ(NSHOW, 0);
  EXPECT_EQ(NFPSCOUNT, 0);
  EXPECT_FALSE(platform::isImage(NIMAGE));
  EXPECT_FALSE(tick()) << "idle after 201 ticks";

  EXPECT_FALSE(byTick[0]) << "the first tick only builds the card";
  EXPECT_FALSE(byTick[200]);
  const std::map<int, int> rows = {{1, -39}, {39, -1}, {40, -1}, {159, -1}, {160, -1}, {161, -2}, {199, -40}};
  for (const auto& [n, row] : rows) {
    ASSERT_TRUE(byTick[n]) << "tick " << n;
    EXPECT_EQ(byTick[n]->y, row) << "tick " << n;
    EXPECT_EQ(byTick[n]->x, 400 - 128) << "tick " << n;
    EXPECT_EQ(byTick[n]->width, 256);  // (27 + 5) x 8
    EXPECT_EQ(byTick[n]->height, 36);
  }
}

TEST(Notification, ASecondCallWhileOneRunsReplacesTheTextButNeverShowsIt) {
  HeadlessBackend rt;
  resetGameState();
  SHOWNOTIFICATION("");
  tick();
  const auto first = tick();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 40) << "an empty text gives a 40 x 36 card";
  SHOWNOTIFICATION("A much longer second message");
  for (int n = 2; n <= 200; ++n) {
    const auto card = tick();
    if (card) {
      EXPECT_EQ(card->width, 40) << "tick " << n;
    }
  }
  EXPECT_EQ(NSHOW, 0);
  EXPECT_EQ(NTEXT, "A much longer second message");
  EXPECT_FALSE(tick());
}

}  // namespace

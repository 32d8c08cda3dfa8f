// Weather: which codes bring which layers, fog and storm motion, rain, lightning bursts, the flash picture.
#include <algorithm>

#include "platform/runtime.h"
#include "play/weather.h"
#include "stage_fixture.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/settings.h"

namespace stage_test {
namespace {

using WeatherTest = StageFrameTest;

// Keeps a copy of every presented frame, so that two runs can be compared pixel by pixel.
class WeatherFrames : public StageFrameTest {
 protected:
  // The frames presented over `count` frames of an empty stage with this weather.
  std::vector<std::vector<platform::Colour>> framesOf(std::int16_t weather, int count) {
    // 30000 is the number of scenes, which still fits the 16-bit parameter; the clock stays at 90
    // seconds.
    startStage({}, 30000, weather);
    std::vector<std::vector<platform::Colour>> frames;
    for (int k = 0; k < count; ++k) {
      frame();
      frames.push_back(rt.display.lastFrame());
    }
    return frames;
  }
};

// Code 0 gives the reference frames, and each other code must match them exactly. Fog, storm and
// thunder values aren't put back between runs, so a change made by any of the codes would still
// show in the checks at the end.
TEST_F(WeatherFrames, CodesWithoutWeatherDrawNothingAndNeverFlash) {
  SETUPRAIN();
  THUNDEREVENT = 2;  // a flash would be due at once
  const auto clear = framesOf(0, 8);
  for (const std::int16_t weather : {2, 6, 7, 10, 12, -3}) {
    EXPECT_TRUE(framesOf(weather, 8) == clear) << "weather " << weather;
  }
  EXPECT_EQ(THUNDERCOUNT, 0);
  EXPECT_EQ(FOGS.X, 0);
  EXPECT_EQ(STORMX, 0);
}

TEST_F(WeatherTest, EachCodeBringsItsLayers) {
  struct Case {
    std::int16_t weather;
    bool fog, storm, rain, lightning;
  };
  const Case cases[] = {
      {1, true, false, false, false}, {3, false, false, true, true},  {4, true, false, true, false},
      {5, false, true, false, false}, {8, false, true, true, false},  {9, true, true, true, false},
      {11, true, false, true, true},
  };
  // Each layer gets a known starting value that one frame changes if the layer is active. The
  // flash is put off to event 1000, so lightning shows just by its counter going from 0 to 1.
  for (const Case& c : cases) {
    SETUPRAIN();
    FOGS.X = -10;
    STORMX = -10;
    THUNDERCOUNT = 0;
    THUNDEREVENT = 1000;
    const std::int16_t dropY = DROP[0].Y;
    startStage({}, 100, c.weather);
    frame();
    EXPECT_EQ(FOGS.X != -10, c.fog) << c.weather;
    EXPECT_EQ(STORMX != -10, c.storm) << c.weather;
    EXPECT_EQ(DROP[0].Y != dropY, c.rain) << c.weather;
    EXPECT_EQ(THUNDERCOUNT == 1, c.lightning) << c.weather;
  }
}

// Weather 9 brings fog and storm together, so one stage serves both.
TEST_F(WeatherTest, FogSwingsBetweenItsEndsAndStormCloudsWrap) {
  startStage({}, 100, 9);
  // The speed of 1 is subtracted from X. The fog goes one step past -1600, turns at -1601 and
  // comes back.
  FOGS.X = -1599;
  std::vector<std::int16_t> fog;
  for (int k = 0; k < 4; ++k) {
    frame();
    fog.push_back(FOGS.X);
  }
  EXPECT_EQ(fog, (std::vector<std::int16_t>{-1600, -1601, -1600, -1599}));
  FOGS.X = 0;
  FOGS.SPEED = -1;
  frame(2);
  EXPECT_EQ(FOGS.X, 0) << "out to 1 and back";
  EXPECT_EQ(FOGS.SPEED, 1);

  // Storm clouds don't turn round: after -2300 they start again at 0.
  STORMX = -2299;
  frame();
  EXPECT_EQ(STORMX, -2300);
  frame();
  EXPECT_EQ(STORMX, 0);
}

TEST_F(WeatherTest, RainStartsAboveTheScreenAndFallsFaster) {
  SETUPRAIN();
  for (const RainDrop& drop : DROP) {
    ASSERT_GE(drop.X, 0);
    ASSERT_LE(drop.X, 800);
    ASSERT_LE(drop.Y, 0);
    ASSERT_GE(drop.Y, -1800);
    ASSERT_EQ(drop.DEPTH, 0);
    ASSERT_EQ(drop.SPEED, 1);
    // 0.1f widened to double isn't equal to the double 0.1, so the expected value takes the same
    // route.
    ASSERT_EQ(drop.ACCEL, static_cast<double>(0.1f));
  }
  // The range checks above would pass even if all drops lay in one spot. These two lines show that
  // they spread over the width and the height.
  EXPECT_GT(std::max_element(DROP.begin(), DROP.end(), [](auto& a, auto& b) { return a.X < b.X; })->X, 700);
  EXPECT_LT(std::min_element(DROP.begin(), DROP.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y, -1500);

  // A far drop and a near one just above the bottom edge.
  DROP[0] = {.X = 10, .Y = 598, .DEPTH = 0, .SPEED = 1.5, .ACCEL = 0.5};
  DROP[1] = {.X = 20, .Y = 590, .DEPTH = 1, .SPEED = 10, .ACCEL = 0.3};
  // The far drop goes from 598 by 1.5 to 599.5, and its speed grows from 1.5 by 0.5 to 2. The near
  // one goes from 590 by 10 to 600.
  FALLDROPS();
  EXPECT_EQ(DROP[0].Y, 600) << "599.5 rounds to even";
  EXPECT_EQ(DROP[0].SPEED, 2.0);
  EXPECT_EQ(DROP[1].Y, 600);
  // Both drops now stand at 600, so this call sends them back above the screen. Column and
  // acceleration are kept, while the speed goes back to its starting value, 1 for depth 0 and 2
  // for depth 1.
  FALLDROPS();
  EXPECT_LE(DROP[0].Y, 0);
  EXPECT_GE(DROP[0].Y, -400);
  EXPECT_EQ(DROP[0].X, 10);
  EXPECT_EQ(DROP[0].SPEED, 1);
  EXPECT_EQ(DROP[0].ACCEL, 0.5);
  EXPECT_EQ(DROP[1].SPEED, 2) << "a near drop starts again at 2";
  EXPECT_EQ(DROP[1].X, 20);
}

// Stopping the sound by hand stands for the recording reaching its end: the next frame with rain
// has to start it again.
TEST_F(WeatherTest, TheRainSoundIsKeptGoingWhileRainIsDrawn) {
  openSounds();
  SETUPRAIN();
  startStage({}, 100, 8);
  frame();
  EXPECT_FALSE(platform::soundPlaying(RAINSOUND)) << "effects off";
  W.SFX = -1;
  frame();
  EXPECT_TRUE(platform::soundPlaying(RAINSOUND));
  platform::stopSound(RAINSOUND);
  frame();
  EXPECT_TRUE(platform::soundPlaying(RAINSOUND));
}

TEST_F(WeatherTest, LightningComesInBurstsOfFourBrightFramesEachPresentedOnce) {
  SETUPRAIN();
  startStage({}, 30000, 3);
  frame();
  // Taken from a frame without a flash, as the measure for the bright ones.
  const double normal = brightness(0, 0, 800, 500);
  // The counters are set after that first frame, so the group starts from a known point: five
  // ordinary frames, then the first flash on frame 6.
  THUNDERCOUNT = 0;
  THUNDEREVENT = 5;
  THUNDER_F_COUNT = 0;
  THUNDER_HA_COUNT = 0;
  THUNDER_HA_COUNT_LIMIT = 1.5;  // bursts while fewer than 1.5 have followed the first: three in all

  std::vector<int> brightFrames;
  for (int k = 1; k <= 120; ++k) {
    const int before = presents();
    // The flash may change the presented picture but not the screen image, so one pixel of the
    // screen is compared before and after the frame.
    const auto screenBefore = platform::readPixel(platform::screenImage(), 400, 300);
    frame();
    ASSERT_EQ(presents(), before + 1) << "frame " << k;
    // The margin of 20 lies below the smallest flash amount of 30, which leaves room for pixels
    // that are cut off at 255.
    if (brightness(0, 0, 800, 500) > normal + 20) brightFrames.push_back(k);
    EXPECT_EQ(platform::readPixel(platform::screenImage(), 400, 300), screenBefore) << "the flash is shown, not kept";
    // Stops when the group ends, so flashes of a following group aren't added to the list. The
    // check comes after the frame because THUNDERCOUNT starts at 0.
    if (THUNDEREVENT == 0 || THUNDERCOUNT == 0) break;
  }
  // Bursts of four consecutive frames, the first right after frame 5.
  ASSERT_EQ(brightFrames.size(), 12u);
  EXPECT_EQ(brightFrames[0], 6);
  // Burst b holds entries 4b to 4b + 3; for b = 1, entry 7 minus entry 4 must be 3, which means
  // four frames in a row.
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(brightFrames[4 * b + 3] - brightFrames[4 * b], 3) << "burst " << b;
    if (b > 0) {
      // A difference of 4 means at least three ordinary frames between bursts: after a last bright
      // frame 9, the next burst starts at 13 or later.
      EXPECT_GE(brightFrames[4 * b] - brightFrames[4 * b - 1], 4) << "bursts lie a few frames apart";
    }
  }
  EXPECT_EQ(THUNDER_HA_COUNT, 0) << "the group is over";
  EXPECT_GE(THUNDER_HA_COUNT_LIMIT, 1);
  EXPECT_LT(THUNDER_HA_COUNT_LIMIT, 4);
}

// The black pixel reveals the amount. In the second pixel, blue 250 passes 255 with any amount,
// green 10 never does, and red 200 does from 56 up. Alpha must stay as it was, even at 0.
TEST_F(WeatherTest, AFlashBrightensEveryPixelByOneAmountClampedPerByte) {
  const platform::ImageHandle image = platform::createImage(3, 1);
  const auto pixel = [&](int x) { return static_cast<platform::Colour>(platform::readPixel(image, x, 0)); };
  bool clamped = false;
  // The amount is random from 30 to 120: seeds until one pushes the red 200 past the top.
  for (std::uint64_t seed = 1; seed < 200 && !clamped; ++seed) {
    // The pixels are painted again for each seed because the flash changes the image itself.
    platform::setPixel(image, 0, 0, platform::rgba(0, 0, 0, 255));
    platform::setPixel(image, 1, 0, platform::rgba(200, 10, 250, 128));
    platform::setPixel(image, 2, 0, platform::rgba(255, 255, 255, 0));
    platform::seedRandom(seed);
    MAKETHUNDERIMAGE(image);
    const int amount = platform::redOf(pixel(0));
    ASSERT_GE(amount, 30);
    ASSERT_LE(amount, 120);
    EXPECT_EQ(pixel(0), platform::rgba(amount, amount, amount, 255)) << "black turns grey";
    EXPECT_EQ(pixel(1), platform::rgba(std::min(200 + amount, 255), 10 + amount, 255, 128));
    EXPECT_EQ(pixel(2), platform::rgba(255, 255, 255, 0));
    clamped = 200 + amount > 255;
  }
  EXPECT_TRUE(clamped);
  MAKETHUNDERIMAGE(platform::kNoImage);  // no picture: nothing happens, no error
}

}  // namespace
}  // namespace stage_test

// Weather over a stage: drifting fog, scrolling storm clouds, falling rain with its sound, lightning.
#include "play/weather.h"

#include <cmath>

#include "platform/runtime.h"
#include "play/conversions.h"
#include "world/game_state.h"
#include "world/mapping.h"
#include "world/settings.h"

namespace {

// Which layers each weather code brings; every code not listed is clear sky.
struct Layers {
  bool fog = false;
  bool storm = false;
  bool rain = false;
  bool lightning = false;
};

Layers layersOf(std::int16_t weather) {
  switch (weather) {
    case 1: return {.fog = true};
    case 3: return {.rain = true, .lightning = true};
    case 4: return {.fog = true, .rain = true};
    case 5: return {.storm = true};
    case 8: return {.storm = true, .rain = true};
    case 9: return {.fog = true, .storm = true, .rain = true};
    case 11: return {.fog = true, .rain = true, .lightning = true};
    default: return {};
  }
}

// The fog band drifts one pixel a frame between 0 and -1600 and back.
void driftFog() {
  FOGS.X = play::toInt16(static_cast<double>(FOGS.X) - FOGS.SPEED, FOGS.X);
  if (FOGS.X > 0 || FOGS.X < -1600) FOGS.SPEED = static_cast<std::int16_t>(-FOGS.SPEED);
  platform::drawImage(FOGS.IMAGE, FOGS.X, 0);
}

// The storm clouds scroll left and start over once 2300 pixels have gone by.
void scrollStorm() {
  platform::drawImage(STORMIMG, STORMX, 0);
  --STORMX;
  if (STORMX < -2300) STORMX = 0;
}

// Far drops start at one pixel a frame and gather 0.1 a frame; near drops 2 and 0.3.
double startSpeed(const RainDrop& drop) { return MAP(drop.DEPTH, 0, 1, 1, 2); }
double acceleration(const RainDrop& drop) { return MAP(drop.DEPTH, 0, 1, 0.1f, 0.3f); }

// A flash frame: the finished frame brightened is what the player sees, then the plain picture is
// put back so the next frame carries on from it.
void presentFlash() {
  const platform::ImageHandle bright = platform::copyScreen();
  const platform::ImageHandle plain = platform::copyScreen();
  MAKETHUNDERIMAGE(bright);
  platform::drawImageFull(bright);
  platform::present();
  platform::drawImageFull(plain);
  platform::freeImage(bright);
  platform::freeImage(plain);
}

// Lightning comes as groups of bursts, each burst four bright frames, the bursts a few frames apart,
// the groups 30 to 340 frames apart; the counters run on from stage to stage.
void lightningStep() {
  if (THUNDER_HA_COUNT_LIMIT == 0) THUNDER_HA_COUNT_LIMIT = P5RANDOM(1, 4);
  if (THUNDEREVENT == 0) THUNDEREVENT = P5RANDOM(30, 340);
  THUNDERCOUNT = THUNDERCOUNT + 1;
  if (THUNDERCOUNT <= THUNDEREVENT) {
    platform::present();
    return;
  }
  THUNDER_F_COUNT = THUNDER_F_COUNT + 1;
  presentFlash();
  if (THUNDER_F_COUNT > 3) {
    if (THUNDER_HA_COUNT < THUNDER_HA_COUNT_LIMIT) {
      THUNDER_F_COUNT = 0;
      THUNDEREVENT = THUNDEREVENT + P5RANDOM(4, 25) + 3;
      THUNDER_HA_COUNT = THUNDER_HA_COUNT + 1;
    } else {
      THUNDER_HA_COUNT = 0;
      THUNDER_F_COUNT = 0;
      THUNDEREVENT = 0;
      THUNDERCOUNT = 0;
      THUNDER_HA_COUNT_LIMIT = P5RANDOM(1, 4);
    }
  }
}

}  // namespace

void SETUPRAIN() {
  for (RainDrop& drop : DROP) {
    drop.X = play::toInt16(800 * platform::rnd(), drop.X);
    drop.Y = play::toInt16(-(600 * 3 * platform::rnd()), drop.Y);
    // The whole part of a value below 1: every drop is a far drop. The near-drop path stays served.
    drop.DEPTH = static_cast<std::int16_t>(std::trunc(platform::rnd()));
    drop.SPEED = startSpeed(drop);
    drop.ACCEL = acceleration(drop);
  }
}

void FALLDROPS() {
  for (RainDrop& drop : DROP) {
    drop.Y = play::toInt16(drop.Y + drop.SPEED, drop.Y);
    drop.SPEED = drop.SPEED + drop.ACCEL;
    if (drop.Y > platform::kScreenHeight) {
      // Back above the screen at the same column, at its first speed, keeping its acceleration.
      drop.Y = play::toInt16(platform::rnd() * -400.0f, drop.Y);
      drop.SPEED = startSpeed(drop);
    }
  }
}

void DRAWDROPS() {
  // Checked every frame, so the rain's sound goes on for as long as rain falls.
  if (W.SFX && !platform::soundPlaying(RAINSOUND)) platform::playSound(RAINSOUND);
  for (const RainDrop& drop : DROP) platform::drawImage(drop.DEPTH == 0 ? RAINX8 : RAINX16, drop.X, drop.Y);
}

void drawWeather() {
  const Layers layers = layersOf(LEVEL.WEATHER);
  if (layers.fog) driftFog();
  if (layers.storm) scrollStorm();
  if (layers.rain) {
    FALLDROPS();
    DRAWDROPS();
  }
}

void presentWithLightning() {
  if (layersOf(LEVEL.WEATHER).lightning) {
    lightningStep();
  } else {
    platform::present();
  }
}

void MAKETHUNDERIMAGE(std::int32_t image) {
  if (image == platform::kNoImage) return;
  platform::brightenImage(image, platform::roundToInt(P5RANDOM(30, 120)));
}

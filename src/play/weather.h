// Weather over a stage: drifting fog, scrolling storm clouds, falling rain with its sound, lightning.
#pragma once

#include <cstdint>

// ---- Rain ---------------------------------------------------------------------------------------

// Places every rain drop afresh for a new stage, whatever its weather.
void SETUPRAIN();
// Every drop falls one frame; drops below the screen start again above it.
void FALLDROPS();
// Keeps the rain sound going and draws every drop.
void DRAWDROPS();

// ---- Every frame ---------------------------------------------------------------------------------

// The layers of LEVEL.WEATHER in the order fog, storm clouds, rain.
void drawWeather();
// Presents the frame; in the weathers with lightning, a flash frame is presented brightened.
void presentWithLightning();
// Brightens a 32-bit image in place by one random amount per call; -1 (no image) is left alone.
void MAKETHUNDERIMAGE(std::int32_t image);

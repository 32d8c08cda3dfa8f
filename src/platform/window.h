// The window around the screen image: title, icon, system pointer, full-screen modes.
#pragma once

#include <string_view>

#include "platform/image.h"

namespace platform {

// Full-screen modes as the settings file numbers them.
enum class ScreenMode { Windowed = 0, Stretched = 1, SquarePixels = 2 };

// Full screen as the settings number it: 0 windowed (pixel for pixel), 1 stretched over the whole
// monitor, 2 square pixels (one scale for both directions, centred between black bars); both
// full-screen modes smooth the picture. Asking for the mode in force (or already asked for) does nothing.
void setScreenMode(ScreenMode mode);
ScreenMode screenMode();

void setWindowTitle(std::string_view title);
// The window's icon from an image, with its transparency; the image may be freed afterwards.
void setWindowIcon(ImageHandle image, Here where = Here::current());
// The system pointer over the window; the game hides it and draws its own.
void showSystemPointer(bool shown);
bool windowMinimised();
// Waits until the window exists / until it shows the last presented frame (no check points meanwhile).
void waitForWindow();
void waitForScreenShown();

}  // namespace platform

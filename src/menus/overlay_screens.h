// What the options, help and credits screens share: the menu snapshot they open over, completed clicks,
// and loading their own pictures.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "platform/image.h"

namespace menus {

// Draws the software pictures of the five main-menu entries onto the screen where the menu shows them,
// so that a copy of the screen holds the menu as the player last saw it (its hardware pictures are not
// part of the screen image).
void composeMenuTexts();

// One poll of the overlay screens: the newest pointer position in MOUSE.X, MOUSE.Y, and MOUSE.LEFTCLICK,
// MOUSE.RIGHTCLICK set to -1 for a press of that button completed by its release (waited for here), else 0.
void pollClicks();

// Waits, uncounted, for the release of a button already down when a screen starts taking clicks. The main
// menu acts as soon as a button goes down, so a plain click on an entry is still held when the screen it
// chose is up: that release belongs to the menu, not to an item or the help picture.
void letGoOfTheMenusPress();

// Loads one of a screen's own pictures (also the splash title and the loading indicator). A missing or
// unreadable file is reported once, as file not found, at the screen's own line (`where`), and gives -1,
// which the screens then leave out of their frames.
platform::ImageHandle loadScreenPicture(std::string_view path, platform::ImageKind kind,
                                        std::source_location where = std::source_location::current());

// Frees an image the screen created and forgets its handle; -1 or 0 (never loaded) is left alone.
void freeScreenImage(std::int32_t& image);

}  // namespace menus

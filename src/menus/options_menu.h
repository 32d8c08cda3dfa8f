// The options screen: every setting of W changed in place over a blurred, darkened copy of the main menu.
#pragma once

#include <string>

// Runs the options screen from the main menu: the panel rolls down, clicks change W at once, "Apply
// Settings" saves and applies it, and "Go Back To Main Menu" rolls the panel up and returns.
void OPTIONSMENU();

namespace menus {

// The screen's three stages, for OPTIONSMENU and for measuring one frame on its own:
// the snapshot, blur and panel, then the roll-down;
void openOptionsScreen();
// one frame of the open screen (poll, backdrop, items and values, limiter, pointer, present), true when
// "Go Back To Main Menu" was clicked in it;
bool optionsFrame();
// the roll-up, and every image the screen made freed.
void closeOptionsScreen();

// What a click on options item 5 … 14 does to W (item 14 also saves and applies; 15 is handled by the
// screen). Any other item changes nothing.
void applyOptionClick(int item);
// The value shown at the right of a volume item: " 10 " at full volume, else " 1" … " 9".
std::string volumeText(double volume);
// Draws that value with its right end at x = 630 in the destination's font (the pause menu shows its
// volumes the same way).
void drawVolume(double volume, int y);

}  // namespace menus

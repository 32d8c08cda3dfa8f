// The help screen: the help picture faded in over a blurred, darkened copy of the main menu.
#pragma once

// Runs the help screen from the main menu until a click or Escape, and leaves the sharp menu on the screen
// for the menu to take over.
void HELPSCREEN();

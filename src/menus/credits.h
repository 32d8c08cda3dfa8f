// The credits: the scrolling credits picture, shown from the main menu and after the last stage.
#pragma once

// Scrolls "Images/credits.png" up the screen between a black top and bottom gradient, one pixel per frame
// at W.FRAMERATE, until it has left the top; reads no input. The screen image is left as it was.
void SHOWCREDITS();

// The main menu's "Credits": the menu fades to black, the credits scroll, the menu fades back.
void CREDITSSCREEN();

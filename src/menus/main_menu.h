// The main menu: five entries over the painted landscape, and the item pictures every menu draws.
#pragma once

// Pre-renders the 20 item pictures of the main menu, the options screen and the pause menu into
// GAMEMENUS (white text on transparent pictures, a hardware and a software copy each) and sets their rows.
void renderMenuItems();
// Shows the menu (music if on, GAMEMENU2 drawing every 0.01 s) and polls the pointer and the held left
// button at W.FRAMERATE passes a second until GAMEMENU2 records a choice in MENUCHOICE.
void GAMEMENU();
// One complete menu frame, presented: background, panel, the hovered entry's bar and blood mark, the
// entries and the pointer. A left button held over an entry chooses it. Nothing while minimised.
void GAMEMENU2();

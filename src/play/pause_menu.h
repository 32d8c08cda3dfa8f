// The pause menu inside a stage: the game frozen behind a blurred, darkened picture, with full screen,
// music volume, effects volume and "Exit to Main Menu".
#pragma once

// Runs from the stage loop on the middle button or Esc, with the stage's handlers running. Returns with
// the handlers on again and the held sounds restarted, or with LEVEL.QUIT = -1 and the held sounds silent
// when the player chose "Exit to Main Menu". The settings changed here are applied, not written.
void PAUSEMENU();

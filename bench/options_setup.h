// The main menu as the options screen finds it (its background, panel, item pictures, fonts and pointers
// from the game folder): the one set-up of the options benchmark and of options_measure.
#pragma once

#include "menus/main_menu.h"
#include "platform/runtime.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace bench_setup {

// Call in the game folder, on an installed backend. The music volume of 0.8 shows as a one-digit value.
inline void menuForOptions() {
  using namespace platform;
  resetGameState();
  W = SettingsRecord{0, -1, -1, 0.7999999999999999, 1, -1, 240};
  FONTS.LARGE = loadFont("Font/ARDESTINE.ttf", 40);
  FONTS.MEDIUM = loadFont("Font/ARDESTINE.ttf", 24);
  MOUSE.CURSOR = loadImage("Images/cursor.png", ImageKind::Hardware);
  MOUSE.AIMCURSOR = loadImage("Images/cursor2.png", ImageKind::Hardware);
  renderMenuItems();
  MENUBG = loadImage("Images/farm1.jpg");
  drawImageFull(MENUBG);
  fillBox(200, 130, 600, 450, rgba(0, 0, 0, 150));
  setForeground(screenImage(), rgb(255, 255, 255));
  setBackground(screenImage(), rgba(0, 0, 0, 0));
}

}  // namespace bench_setup

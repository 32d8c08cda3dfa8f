// The game's resources: every picture, font and sprite, loaded once at start-up.
#pragma once

namespace shell {

// The start-up loads after LOADCOMPONENTS: pointers, fonts, score pictures, weather pictures, the life
// bars, the starting weapon, the menu and display pictures, the sprite sheets and the effect sprites.
// Failed loads are not checked (a picture gives -1, a font -1); a missing sprite sheet ends the program
// through the sprite library's report.
void loadResources();

// The two steps of loadResources that make the sprites: the eight sprite sheets, then the effect
// sprites (the results screen's explosions, the blood and explosion pools, the menu's blood mark).
void loadSpriteSheets();
void createEffectSprites();

}  // namespace shell

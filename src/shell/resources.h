// The game's resources: applying the settings to the window and the music, and loading everything once.
#pragma once

// Applies W: the full-screen mode (only when it differs from the one in force or already asked for),
// opens every sound still at handle 0 (so a failed open is tried again next time), sets the music volume
// and stops the three tracks when music is off. Runs at start-up and whenever settings are applied.
void LOADCOMPONENTS();

namespace shell {

// The start-up loads after LOADCOMPONENTS: pointers, fonts, score pictures, weather pictures, the life
// bars, the starting weapon, the menu and display pictures, the sprite sheets and the effect sprites.
// Failed loads are not checked (a picture gives -1, a font -1); a missing sprite sheet ends the program
// through the sprite library's report.
void loadResources();

}  // namespace shell

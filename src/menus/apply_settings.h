// Applying the settings to the window and the sounds: at start-up, and from the options screen and the
// pause menu.
#pragma once

// Applies W: the full-screen mode (only when it differs from the one in force or already asked for),
// opens every sound still at handle 0 (so a failed open is tried again next time), sets the music volume
// and stops the three tracks when music is off. Runs at start-up and whenever settings are applied.
void LOADCOMPONENTS();

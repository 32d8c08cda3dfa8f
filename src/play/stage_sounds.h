// The sounds of a running stage: each enemy's own sound, held and restarted around the pause menu with the rain.
#pragma once

#include <cstdint>

// Enemy i's sound from its start (it enters, or turns at an edge); nothing while effects are off.
void PLAYENEMIEMUSIC(std::int16_t i);
// Enemy i's sound stopped for good (it died).
void STOPENEMIEMUSIC(std::int16_t i);
// The pause menu opens: playing enemy sounds are stopped and marked to restart; the rain stops.
void PAUSESOUND();
// The pause menu closed back into the stage: the marked enemy sounds start again from their start, and the
// rain of weather 3 and 4 at once (the other rainy weathers restart it with their next drawn frame).
void PLAYPAUSEDSOUND();

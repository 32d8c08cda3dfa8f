// The two weapons, hits and kill scoring, and the floating score pictures a kill leaves.
#pragma once

#include <cstdint>

// The right button's swap between the shot gun and the AK-47; consumes the right click.
void switchWeapon();
// One shot's damage to ENEMIE(i); life never goes below 0.
void hitEnemy(std::int16_t i);
// The points of a killed ENEMIE(i), with the shot gun's bonus, and its score picture.
void scoreKill(std::int16_t i);
// Starts a floating score picture centred at (x, y) in the first free of the six entries; nothing
// when all six are showing or the score has no picture.
void MAKESCOREFLASH(float x, float y, float score);
// Grows and shrinks every showing score picture one frame's worth, drawing it.
void animateScoreFlashes();

// The stage clock: whole seconds left, counted down once a second while a stage runs.
#pragma once

// The clock handler: one second less, and the whole minutes for the display. The frame update ends the
// stage once the clock is below 1.
void UPDATETIME();
// Switches the clock handler off (the stage has ended).
void CLOSETIME();

// Music and effect volume: carries the volume settings to the sounds that are playing or about to play.
#pragma once

// The three music tracks at VOLUME (0 silent … 1 full), only while music is switched on (W.MUSIC = -1).
void SETMUSICVOL(float VOLUME);
// Every enemy sound of the stage and the rain at W.SFXVOLUME, only while effects are on (W.SFX = -1).
// The weapon and explosion sounds are left at full volume.
void UPDATESFXVOLUME();

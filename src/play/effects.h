// Blood splashes and explosions: two pools of animated sprites the kills draw from.
#pragma once

#include <string_view>

// A splash where a bird, crow or eagle died, or an explosion for a jet; nothing when the pool is busy.
void MAKEBLOODS(float x, float y, std::string_view kind);
// An explosion at (x, y) with the shared explosion sound restarted; nothing when the pool is busy.
void MAKEEXPLOSIONS(float x, float y);
// One frame of every playing splash, then of every playing explosion; finished ones are hidden.
void updateEffects();
// Takes every playing splash and explosion off, dropping what each covered (the frame starts clean).
void liftEffects();

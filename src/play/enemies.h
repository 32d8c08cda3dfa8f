// The birds and jets of a stage: their creation from the enemy list, entry, movement, hits and death.
#pragma once

#include <cstdint>

struct StageState;

// ---- Creation (the enemy list reader calls these for each entry i it reads) --------------------------

// The kind-dependent part of ENEMIE(i) once its KIND is read: sprite, animation range, zoom, pacing,
// score, life and its own copy of the kind's sound. A name that is none of the six kinds leaves the
// entry without a sprite, life or score.
void createEnemyOfKind(std::int16_t i);
// Once APPEAR, Y and SPEED are read: the side the enemy enters from (the right edge, mirrored, when
// it flies left) and its flags.
void placeEnemyAtEntry(std::int16_t i);

// ---- Every frame ---------------------------------------------------------------------------------

// Brings on the enemies of the current scene whose entry frame is the scene's frame now.
void activateEnemies(StageState& stage);
// Animates, draws and moves every active enemy of the current scene, turns it at the edges, shows
// its life bar under the pointer, applies the click and handles its death.
void moveEnemies(StageState& stage);
// Takes every enemy the last frame drew off, dropping what each covered (the frame starts clean).
void liftEnemies(const StageState& stage);
// -1 when no enemy of `scene` is left alive (enemies still to enter count as alive), else 0.
float SCENEEND(std::int16_t scene);

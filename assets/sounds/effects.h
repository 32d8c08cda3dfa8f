// The game's sound effects: shots, the enemies' calls and engines, the explosion and the rain.
#pragma once

#include <cstdint>

#include "synth.h"

namespace soundgen {

// Each renders the unmastered effect from its seed; levels, fades and loops are set by the mastering step.
Stereo renderShotGun(std::uint64_t seed);   // one tight shot-gun blast and the pump racked back and home
Stereo renderRifle(std::uint64_t seed);     // one tight rifle report
Stereo renderBird(std::uint64_t seed);      // a small bird's chirps and wing flutter
Stereo renderCrow(std::uint64_t seed);      // three hoarse, torn caws
Stereo renderEagle(std::uint64_t seed);     // two short calls and a long, hoarse, wavering scream
Stereo renderJet(std::uint64_t seed);       // a jet flying past: turbine whine over a roaring band, Doppler-bent
Stereo renderExplosion(std::uint64_t seed);  // a sub-bass thump under a roaring blast, rumble and crackling debris
Stereo renderRain(std::uint64_t seed);      // droplets over a wash, driven in gusts, longer than its loop
                                            // by the crossfade

inline constexpr double kRainLoopSeconds = 32.0;  // long enough that no gust comes back within a stage's minute
inline constexpr double kRainLoopOverlap = 1.5;   // seconds of renderRain's end blended into its start

}  // namespace soundgen

// Loudness as listeners hear it (EBU R 128, K-weighted, in LUFS), measured with libebur128.
#pragma once

#include "synth.h"

namespace soundgen {

// The whole sound, gated as the broadcast meters gate it: for music and steady loops.
double integratedLufs(const Stereo& s);
// The loudest 400 ms window: for short effects, whose silence around them must not count.
double maxMomentaryLufs(const Stereo& s);

}  // namespace soundgen

// Loudness of a mix as the player hears it (EBU R 128, K-weighted), measured with libebur128.
#pragma once

#include <optional>
#include <span>

namespace stagecheck {

struct MixLoudness {
  double integrated = 0;    // LUFS, gated over the whole mix
  double maxMomentary = 0;  // LUFS, the loudest 400 ms
  double truePeak = 0;      // dBTP, the highest inter-sample level of either channel
};

// The mix's figures; nothing when it is empty or the meter cannot start. `mix` holds interleaved
// left, right floats at `rate`. Silence measures as -HUGE_VAL.
std::optional<MixLoudness> measureMix(std::span<const float> mix, int rate);

}  // namespace stagecheck

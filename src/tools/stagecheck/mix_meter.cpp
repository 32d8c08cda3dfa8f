// Measuring a stereo mix with libebur128: integrated and loudest momentary loudness, and true peak.
#include "tools/stagecheck/mix_meter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace stagecheck {

// Feeds the mix to a libebur128 meter in blocks of 10 ms and asks for the momentary loudness after
// each one, keeping the highest. The gated loudness and the true peaks are read only once the
// whole mix is in, since they cover all of it. The meter belongs to a unique_ptr, so every early
// return releases it.
std::optional<MixLoudness> measureMix(std::span<const float> mix, int rate) {
  const std::size_t frames = mix.size() / 2;
  if (frames == 0 || rate <= 0) return std::nullopt;
  const auto destroy = [](ebur128_state* s) { ebur128_destroy(&s); };
  const std::unique_ptr<ebur128_state, decltype(destroy)> meter(
      ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK),
      destroy);
  if (!meter) return std::nullopt;

  MixLoudness result;
  result.maxMomentary = -HUGE_VAL;
  // Asking after every 10 ms finds the loudest 400 ms window to within 10 ms.
  const std::size_t block = static_cast<std::size_t>(rate) / 100;
  for (std::size_t at = 0; at < frames; at += block) {
    const std::size_t n = std::min(block, frames - at);
    // Positions count frames, while the data holds two floats a frame: at 48000 Hz the second
    // block starts at frame 480, float 960.
    ebur128_add_frames_float(meter.get(), mix.data() + at * 2, n);
    double momentary = -HUGE_VAL;
    if (ebur128_loudness_momentary(meter.get(), &momentary) == EBUR128_SUCCESS) {
      result.maxMomentary = std::max(result.maxMomentary, momentary);
    }
  }
  if (ebur128_loudness_global(meter.get(), &result.integrated) != EBUR128_SUCCESS) return std::nullopt;
  double peak = 0;
  for (unsigned channel = 0; channel < 2; ++channel) {
    double channelPeak = 0;
    if (ebur128_true_peak(meter.get(), channel, &channelPeak) != EBUR128_SUCCESS) return std::nullopt;
    peak = std::max(peak, channelPeak);
  }
  // The meter gives the peak as a linear level, so 0.5 becomes about -6.0 dB.
  result.truePeak = peak > 0 ? 20.0 * std::log10(peak) : -HUGE_VAL;
  return result;
}

}  // namespace stagecheck

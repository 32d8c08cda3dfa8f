// Loudness as listeners hear it, measured with libebur128 on the rendered samples.
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace soundgen {
namespace {

struct MeterDeleter {
  void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
};
using Meter = std::unique_ptr<ebur128_state, MeterDeleter>;

Meter openMeter(int mode) {
  Meter meter(ebur128_init(2, kRate, mode));
  if (!meter) throw std::runtime_error("cannot start the loudness meter");
  return meter;
}

// Feeds `frames` interleaved stereo frames starting at `first`.
void feed(ebur128_state* st, const Stereo& s, std::size_t first, std::size_t frames) {
  std::vector<float> interleaved(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    interleaved[2 * i] = s.left[first + i];
    interleaved[2 * i + 1] = s.right[first + i];
  }
  if (ebur128_add_frames_float(st, interleaved.data(), frames) != EBUR128_SUCCESS)
    throw std::runtime_error("the loudness meter refused the samples");
}

}  // namespace

double integratedLufs(const Stereo& s) {
  Meter meter = openMeter(EBUR128_MODE_I);
  feed(meter.get(), s, 0, s.frames());
  double lufs = -HUGE_VAL;
  ebur128_loudness_global(meter.get(), &lufs);
  return lufs;
}

double maxMomentaryLufs(const Stereo& s) {
  // The 400 ms window is read every 10 ms; the sound is followed by silence so its last window counts too.
  Meter meter = openMeter(EBUR128_MODE_M);
  const std::size_t hop = kRate / 100;
  Stereo padded = s;
  padded.resize(s.frames() + framesFor(0.4));
  double best = -HUGE_VAL;
  for (std::size_t at = 0; at < padded.frames(); at += hop) {
    feed(meter.get(), padded, at, std::min(hop, padded.frames() - at));
    double m = -HUGE_VAL;
    if (ebur128_loudness_momentary(meter.get(), &m) == EBUR128_SUCCESS) best = std::max(best, m);
  }
  return best;
}

}  // namespace soundgen

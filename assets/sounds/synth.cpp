// Out-of-line parts of the synth building blocks: mixing helpers and the reverb.
#include "synth.h"

#include <algorithm>

namespace soundgen {

// The header's extern declaration gives this const object external linkage. The table fills during
// static initialization, so initializers in other source files can't count on it being ready.
const SineTable fastSin;

void Stereo::addMono(const std::vector<float>& mono, std::size_t offset, float gain, float pan) {
  // Pan maps to an angle from 0 to pi/2, and the factor sqrt(2) makes the centre unity: pan 0
  // gives 1.0 on both sides, pan -1 gives about 1.41 left and 0 right.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  float gl = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  float gr = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  // Must precede the subtraction below, which is unsigned and would wrap.
  if (offset >= frames()) return;
  std::size_t n = std::min(mono.size(), frames() - offset);
  for (std::size_t i = 0; i < n; ++i) {
    left[offset + i] += gl * mono[i];
    right[offset + i] += gr * mono[i];
  }
}

Reverb::Reverb(double seconds, double damping, double size, double predelay) {
  // Mutually prime lengths between ~30 and ~80 ms spread the echoes into a smooth tail.
  static constexpr std::array<int, kLines> kBase = {1433, 1601, 1867, 2053, 2251, 2399, 2617, 2897};
  for (int i = 0; i < kLines; ++i) {
    std::size_t length = static_cast<std::size_t>(kBase[i] * size);
    lines_[i].assign(length, 0.0f);
    double delay = static_cast<double>(length) / kRate;
    // Loss per pass, so that lines of different length all fall 60 dB in `seconds`: 1433 samples
    // last 32.5 ms, which for 3.2 s gives about 0.93.
    feedback_[i] = static_cast<float>(std::pow(10.0, -3.0 * delay / seconds));
    damp_[i].setCutoff(damping);
  }
  // At least one sample, since process() reads pre_ even with no predelay.
  pre_.assign(std::max<std::size_t>(1, framesFor(predelay)), 0.0f);
}

void Reverb::process(const Stereo& in, Stereo& out, float gain) {
  std::size_t n = std::min(in.frames(), out.frames());
  std::array<float, kLines> tap{};
  for (std::size_t s = 0; s < n; ++s) {
    float mono = 0.5f * (in.left[s] + in.right[s]);
    float x = pre_[prePos_];
    pre_[prePos_] = mono;
    if (++prePos_ == pre_.size()) prePos_ = 0;

    float sum = 0.0f;
    for (int i = 0; i < kLines; ++i) {
      tap[i] = damp_[i].lowpass(lines_[i][pos_[i]]);
      sum += tap[i];
    }
    float l = 0.0f, r = 0.0f;
    // Taking a quarter of the sum from each tap mixes the lines without changing their total
    // energy; only feedback_ and the damping make the tail decay.
    float h = sum * (2.0f / kLines);
    for (int i = 0; i < kLines; ++i) {
      if (i & 1) r += tap[i]; else l += tap[i];
      float side = (i < 2) ? (i == 0 ? in.left[s] : in.right[s]) * 0.5f : 0.0f;
      lines_[i][pos_[i]] = (tap[i] - h) * feedback_[i] + x * 0.35f + side;
      if (++pos_[i] == lines_[i].size()) pos_[i] = 0;
    }
    out.left[s] += gain * l * 0.5f;
    out.right[s] += gain * r * 0.5f;
  }
}

}  // namespace soundgen

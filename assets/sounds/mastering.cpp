// Finishing a rendered sound: DC removal, fades, loudness measurement, peak limiting and seamless loops.
#include "mastering.h"

#include "loudness.h"

#include <algorithm>
#include <deque>

namespace soundgen {

double peakDb(const Stereo& s) {
  float peak = 1e-9f;
  for (std::size_t i = 0; i < s.frames(); ++i) peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
  return gainToDb(peak);
}

double overallRmsDb(const Stereo& s) {
  double sum = 0.0;
  for (std::size_t i = 0; i < s.frames(); ++i) sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
  return 10.0 * std::log10(std::max(sum / (2.0 * std::max<std::size_t>(1, s.frames())), 1e-18));
}

double loudnessOf(const Stereo& s, Loudness measure) {
  return measure == Loudness::kIntegrated ? integratedLufs(s) : maxMomentaryLufs(s);
}

void removeDc(Stereo& s) {
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    // A 12 Hz high-pass takes out drift well below anything audible, then the remaining mean goes.
    OnePole hp(12.0);
    for (float& x : *ch) x = hp.highpass(x);
    double mean = 0.0;
    for (float x : *ch) mean += x;
    mean /= std::max<std::size_t>(1, ch->size());
    for (float& x : *ch) x -= static_cast<float>(mean);
  }
}

void scale(Stereo& s, double gain) {
  float g = static_cast<float>(gain);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

void applyFades(Stereo& s, double in, double out) {
  const std::size_t n = s.frames();
  auto shape = [](double u) { return static_cast<float>(0.5 - 0.5 * std::cos(kPi * std::clamp(u, 0.0, 1.0))); };
  std::size_t fi = std::min(n, framesFor(in));
  for (std::size_t i = 0; i < fi; ++i) {
    float g = shape(double(i) / fi);
    s.left[i] *= g;
    s.right[i] *= g;
  }
  std::size_t fo = std::min(n, framesFor(out));
  for (std::size_t i = 0; i < fo; ++i) {
    float g = shape(double(i) / fo);
    s.left[n - 1 - i] *= g;
    s.right[n - 1 - i] *= g;
  }
}

void limit(Stereo& s, double ceilingDb) {
  const std::size_t n = s.frames();
  const float ceiling = static_cast<float>(dbToGain(ceilingDb));
  const std::size_t look = framesFor(0.003);
  const float release = static_cast<float>(1.0 - std::exp(-1.0 / (0.08 * kRate)));

  // Gain each sample needs on its own, then the lowest of the next `look` samples (a sliding minimum),
  // so the gain is already down when a peak arrives.
  std::vector<float> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    float a = std::max(std::fabs(s.left[i]), std::fabs(s.right[i]));
    need[i] = a > ceiling ? ceiling / a : 1.0f;
  }
  std::vector<float> ahead(n);
  std::deque<std::size_t> mins;
  for (std::size_t i = n; i-- > 0;) {
    while (!mins.empty() && need[mins.back()] >= need[i]) mins.pop_back();
    mins.push_back(i);
    while (mins.front() > i + look) mins.pop_front();
    ahead[i] = need[mins.front()];
  }
  // Instant fall, slow recovery; then a backward-looking average over `look`, which never exceeds what the
  // peak at the window's end needs because every value in the window is already at or below it.
  float env = 1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    env = std::min(ahead[i], env + (1.0f - env) * release);
    ahead[i] = env;
  }
  double sum = double(look + 1);  // the window starts full of unity gain
  for (std::size_t i = 0; i < n; ++i) {
    sum += ahead[i] - (i > look ? ahead[i - look - 1] : 1.0f);
    float g = std::min(static_cast<float>(sum / double(look + 1)), need[i]);
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

void makeLoop(Stereo& s, double overlap) {
  std::size_t x = framesFor(overlap);
  if (s.frames() <= 2 * x) return;
  std::size_t n = s.frames() - x;
  for (std::size_t i = 0; i < x; ++i) {
    // Equal power: the two halves are unrelated noise, so their powers add.
    double u = (i + 0.5) / x;
    float in = static_cast<float>(std::sin(0.5 * kPi * u));
    float out = static_cast<float>(std::cos(0.5 * kPi * u));
    s.left[i] = in * s.left[i] + out * s.left[n + i];
    s.right[i] = in * s.right[i] + out * s.right[n + i];
  }
  s.resize(n);
}

void master(Stereo& s, const MasterTarget& target) {
  removeDc(s);
  applyFades(s, target.fadeIn, target.fadeOut);
  // Limiting takes off loudness, so bring the level up again and repeat until both hold.
  for (int pass = 0; pass < 8; ++pass) {
    scale(s, dbToGain(target.lufs - loudnessOf(s, target.measure)));
    if (peakDb(s) <= target.ceilingDb) break;
    limit(s, target.ceilingDb);
    if (std::fabs(loudnessOf(s, target.measure) - target.lufs) < 0.1) break;
  }
  if (peakDb(s) > target.ceilingDb) limit(s, target.ceilingDb);
}

}  // namespace soundgen

// Playing a written score: every track's notes on its instrument, panned into a stereo mix with a shared hall.
#include "music_performance.h"

#include <algorithm>

namespace soundgen {

Stereo perform(const Score& score, std::uint64_t seed) {
  requireNoCopiedSection(score);
  Rng rng(seed ^ 0x9E3779B97F4A7C15ull);  // the players' looseness: another stream than the composer's
  const double secondsPerBeat = 60.0 / score.bpm;
  double end = 0.0;
  for (const auto& [name, t] : score.tracks) end = std::max(end, endOf(t.notes));
  // The hall's tail and the last notes' rings sound on after the last written beat.
  Stereo mix(framesFor(end * secondsPerBeat + 3.5));
  Stereo send(mix.frames());
  const std::size_t haas = framesFor(0.011);
  std::vector<float> mono(mix.frames());  // one track at a time, reused: the pieces are long
  for (const auto& [name, t] : score.tracks) {
    if (t.notes.empty()) continue;
    std::fill(mono.begin(), mono.end(), 0.0f);
    for (const Note& n : t.notes) {
      // A few milliseconds of looseness, as from real hands; the drums stay tighter.
      double nudge = rng.range(-1.0, 1.0) * (t.pitched ? 0.005 : 0.002);
      double at = std::max(0.0, n.beat * secondsPerBeat + nudge);
      Strike strike{midiToHz(n.pitch), n.beats * secondsPerBeat, n.velocity, n.tone, t.brightness};
      std::vector<float> sound = t.instrument(strike, rng);
      std::size_t start = framesFor(at);
      for (std::size_t k = 0; k < sound.size() && start + k < mono.size(); ++k) mono[start + k] += sound[k];
    }
    double angle = (std::clamp(t.pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float gl = t.gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float gr = t.gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    const std::size_t lag = t.wide ? haas : 0;  // the right side a little late: a wide, soft image
    for (std::size_t i = 0; i < mono.size(); ++i) {
      float l = gl * mono[i];
      float r = i >= lag ? gr * mono[i - lag] : 0.0f;
      mix.left[i] += l;
      mix.right[i] += r;
      send.left[i] += t.send * l;
      send.right[i] += t.send * r;
    }
  }
  Reverb hall(score.reverbSeconds, score.reverbDamping, 1.3, 0.025);
  hall.process(send, mix, 2.0f);
  return mix;
}

}  // namespace soundgen

// The building blocks every generated sound is made of: random numbers, oscillators, filters, envelopes, reverb.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

inline std::size_t framesFor(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double gain) { return 20.0 * std::log10(gain); }
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// e^x to about 1e-5 relative, several times faster than std::exp: envelopes evaluate it for every sample
// of every note.
inline double fastExp(double x) {
  if (x < -700.0) return 0.0;
  double y = x * 1.4426950408889634;  // in powers of two
  double whole = std::floor(y);
  double f = (y - whole) * 0.6931471805599453;
  double frac = 1.0 + f * (1.0 + f * (0.5 + f * (1.0 / 6 + f * (1.0 / 24 + f * (1.0 / 120 + f * (1.0 / 720))))));
  return frac * std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(whole) + 1023) << 52);
}

// Two channels of float samples at kRate, the form every sound has until it is encoded.
struct Stereo {
  std::vector<float> left;
  std::vector<float> right;

  Stereo() = default;
  explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
  void resize(std::size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
  }
  // Adds a mono signal at `offset` with a constant-power pan (-1 left … +1 right).
  void addMono(const std::vector<float>& mono, std::size_t offset, float gain, float pan);
};

// The generator's own random numbers: the same seed gives the same sounds with any compiler or library,
// which the standard distributions do not promise.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(uniform() * n); }
  bool chance(double p) { return uniform() < p; }
  float noise() { return static_cast<float>(2.0 * uniform() - 1.0); }  // white, [-1, 1)
  Rng fork() { return Rng(next()); }

 private:
  std::uint64_t state_;
};

// Sine by table lookup: the music renders millions of partials, where std::sin would dominate the run time.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  // phase in cycles, any non-negative value
  float operator()(double phase) const {
    double p = (phase - std::floor(phase)) * kSize;
    int i = static_cast<int>(p);
    float f = static_cast<float>(p - i);
    return table_[i] + f * (table_[i + 1] - table_[i]);
  }

 private:
  std::array<float, kSize + 1> table_{};
};
extern const SineTable fastSin;

// Band-limited step correction for the saw and pulse oscillators (keeps high notes free of aliasing whine).
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phase accumulator oscillator; the frequency may change every sample.
class Osc {
 public:
  Osc() = default;
  explicit Osc(double phase) : phase_(phase) {}
  float saw(double hz) {
    double dt = hz / kRate;
    double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    advance(dt);
    return static_cast<float>(v);
  }
  float pulse(double hz, double width) {
    double dt = hz / kRate;
    double v = phase_ < width ? 1.0 : -1.0;
    v += polyBlep(phase_, dt);
    double shifted = phase_ + 1.0 - width;
    shifted -= std::floor(shifted);
    v -= polyBlep(shifted, dt);
    advance(dt);
    return static_cast<float>(v);
  }
  float sine(double hz) {
    float v = fastSin(phase_);
    advance(hz / kRate);
    return v;
  }
  float triangle(double hz) {
    double v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
    advance(hz / kRate);
    return static_cast<float>(v);
  }
  double phase() const { return phase_; }

 private:
  void advance(double dt) {
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  }
  double phase_ = 0.0;
};

// One-pole smoothing filter; also the building block of the gentle tilts and the DC blocker.
class OnePole {
 public:
  OnePole() = default;
  explicit OnePole(double hz) { setCutoff(hz); }
  void setCutoff(double hz) { a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate)); }
  float lowpass(float x) { return z_ += a_ * (x - z_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1.0f;
  float z_ = 0.0f;
};

// State-variable filter (trapezoidal integration): stable while its cutoff sweeps, which the synth voices need.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(double hz, double q) {
    hz = std::fmin(std::fmax(hz, 10.0), kRate * 0.45);
    g_ = static_cast<float>(std::tan(kPi * hz / kRate));
    k_ = static_cast<float>(1.0 / q);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  }
  Out run(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * (ic1_ + g_ * v3);
    float v2 = ic2_ + g_ * v1;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }
  float low(float x) { return run(x).low; }
  float band(float x) { return run(x).band; }
  float high(float x) { return run(x).high; }

 private:
  float g_ = 0.1f, k_ = 1.0f, a1_ = 1.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Pink-ish noise (three first-order bands summed), the colour of rain and of the jet's roar.
class PinkNoise {
 public:
  explicit PinkNoise(Rng& rng) : rng_(rng) {}
  float next() {
    float w = rng_.noise();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
  }

 private:
  Rng& rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Brown noise (leaky integrated white): rumble for explosions and thunder-like weight.
class BrownNoise {
 public:
  explicit BrownNoise(Rng& rng) : rng_(rng) {}
  float next() {
    z_ = 0.996f * z_ + 0.06f * rng_.noise();
    return z_;
  }

 private:
  Rng& rng_;
  float z_ = 0.0f;
};

// A slowly wandering value in [-1, 1]: smoothed random targets, for the drift that keeps sounds alive.
class Wander {
 public:
  Wander(Rng& rng, double hz) : rng_(rng), step_(hz / kRate), from_(rng.noise()), to_(rng.noise()) {}
  float next() {
    pos_ += step_;
    if (pos_ >= 1.0) {
      pos_ -= 1.0;
      from_ = to_;
      to_ = rng_.noise();
    }
    double s = pos_ * pos_ * (3.0 - 2.0 * pos_);
    return static_cast<float>(from_ + (to_ - from_) * s);
  }

 private:
  Rng& rng_;
  double step_;
  double pos_ = 0.0;
  double from_, to_;
};

// Attack-decay-sustain-release envelope as a function of time; `gate` is how long the note is held.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
  double at(double t, double gate) const {
    auto held = [&](double u) {
      if (u < attack) return u / attack;
      u -= attack;
      return sustain + (1.0 - sustain) * fastExp(-u / decay);
    };
    if (t < gate) return held(t);
    double r = t - gate;
    return held(gate) * fastExp(-r / release * 4.6);  // -40 dB after `release`
  }
  double length(double gate) const { return gate + release * 1.5; }
};

// Feedback delay network reverb: eight damped delay lines mixed by a Householder matrix.
// `seconds` is the time for the tail to fall by 60 dB; `damping` the cutoff that darkens it as it decays.
class Reverb {
 public:
  Reverb(double seconds, double damping, double size = 1.0, double predelay = 0.012);
  // Adds the reverberated `in` (wet only) into `out`, at `gain`. Lengths must match; the tail is cut at the end.
  void process(const Stereo& in, Stereo& out, float gain);

 private:
  static constexpr int kLines = 8;
  std::array<std::vector<float>, kLines> lines_;
  std::array<std::size_t, kLines> pos_{};
  std::array<float, kLines> feedback_{};
  std::array<OnePole, kLines> damp_{};
  std::vector<float> pre_;
  std::size_t prePos_ = 0;
};

}  // namespace soundgen

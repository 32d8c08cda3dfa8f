// The drums and percussion of the three pieces: a march band's, a tense score's, and a dance floor's.
#include <algorithm>
#include <array>

#include "music_instruments.h"

namespace soundgen {
namespace {

// Noise through a few ringing square partials, high-passed: the body of every cymbal and hat.
std::vector<float> metal(double seconds, double tau, double highpass, float ringing, const std::array<double, 4>& partials,
                         float velocity, Rng& rng) {
  std::vector<float> out(framesFor(seconds));
  Svf hp;
  hp.set(highpass, 0.7);
  std::array<Osc, 4> ring{};
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float r = 0.0f;
    for (int i = 0; i < 4; ++i) r += ring[i].pulse(partials[i], 0.5);
    out[k] = velocity * hp.high(rng.noise() + ringing * r) * fall(t, tau) * rampIn(t, 0.0005);
  }
  return out;
}

}  // namespace

std::vector<float> playFieldSnare(const Strike& s, Rng& rng) {
  // Tuned high with a loud rattle of snares, so rolls and flams read as a marching drum, not a kit.
  std::vector<float> out(framesFor(0.3));
  Osc head(rng.uniform()), second(rng.uniform());
  Svf rattle;
  rattle.set(4200.0, 1.2);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float body = 0.5f * head.sine(330.0 * (1.0 + 0.15 * fastExp(-t / 0.006))) * fall(t, 0.03) +
                 0.25f * second.sine(540.0) * fall(t, 0.02);
    out[k] = s.velocity * (body + 1.3f * rattle.band(rng.noise()) * fall(t, 0.07)) * rampIn(t, 0.0004);
  }
  return out;
}

std::vector<float> playBassDrum(const Strike& s, Rng& rng) {
  std::vector<float> out(framesFor(1.2));
  Osc body(0.0), overtone(0.0);
  OnePole felt(900.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float v = body.sine(52.0 * (1.0 + 0.12 * fastExp(-t / 0.05))) * fall(t, 0.35) + 0.3f * overtone.sine(87.0) * fall(t, 0.15) +
              0.4f * felt.lowpass(rng.noise()) * fall(t, 0.015);
    out[k] = s.velocity * v * rampIn(t, 0.004);
  }
  return out;
}

std::vector<float> playClash(const Strike& s, Rng& rng) {
  // Choked after a short ring so the march's clashes on the beat never pile into a wash.
  std::vector<float> out = metal(0.9, 0.22, 3000.0, 0.3f, {2710.0, 3830.0, 5120.0, 6950.0}, s.velocity, rng);
  for (std::size_t k = 0; k < out.size(); ++k) out[k] *= fall(std::max(0.0, double(k) / kRate - s.seconds), 0.05);
  return out;
}

std::vector<float> playTimpani(const Strike& s, Rng& rng) {
  std::vector<float> out(framesFor(1.6));
  Osc a(0.0), b(0.0);
  OnePole thud(400.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double f = s.hz * (1.0 + 0.08 * fastExp(-t / 0.04));
    float v = a.sine(f) * fall(t, 0.7) + 0.5f * b.sine(f * 1.5) * fall(t, 0.3) + thud.lowpass(rng.noise()) * fall(t, 0.02);
    out[k] = s.velocity * v * rampIn(t, 0.002);
  }
  return out;
}

std::vector<float> playTaiko(const Strike& s, Rng& rng) {
  // A deep skin struck hard: a pitch that drops a fifth in the first moments, a slap of air, a long body.
  std::vector<float> out(framesFor(1.4));
  Osc body(0.0), skin(0.0);
  Svf slap;
  slap.set(700.0, 0.9);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double f = s.hz * (1.0 + 0.5 * fastExp(-t / 0.03));
    float v = body.sine(f) * fall(t, 0.4) + 0.35f * skin.triangle(f * 2.3) * fall(t, 0.08) +
              0.8f * slap.band(rng.noise()) * fall(t, 0.025);
    out[k] = s.velocity * v * rampIn(t, 0.001);
  }
  return out;
}

std::vector<float> playHeartbeat(const Strike& s, Rng&) {
  std::vector<float> out(framesFor(0.4));
  Osc body(0.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    out[k] = s.velocity * body.sine(48.0 + 30.0 * fastExp(-t / 0.03)) * fall(t, 0.09) * rampIn(t, 0.012);
  }
  return out;
}

std::vector<float> playTick(const Strike& s, Rng& rng) {
  std::vector<float> out(framesFor(0.06));
  Svf wood;
  wood.set(1800.0 + 1400.0 * s.tone, 9.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float exciter = t < 0.0015 ? rng.noise() : 0.0f;
    out[k] = s.velocity * 3.0f * wood.band(exciter) * fall(t, 0.012);
  }
  return out;
}

std::vector<float> playSwell(const Strike& s, Rng& rng) {
  std::vector<float> out = metal(s.seconds + 1.5, 1e9, 2500.0, 0.2f, {2210.0, 3390.0, 4710.0, 6180.0}, s.velocity, rng);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double u = std::min(1.0, t / s.seconds);
    out[k] *= static_cast<float>(u * u) * (t > s.seconds ? fall(t - s.seconds, 0.35) : 1.0f);
  }
  return out;
}

std::vector<float> playKick(const Strike& s, Rng& rng) {
  // Short and punchy with a fast pitch drop: a club kick, nothing like the march's bass drum boom.
  std::vector<float> out(framesFor(0.35));
  Osc body(0.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float v = body.sine(50.0 + 160.0 * fastExp(-t / 0.018)) * fall(t, 0.16);
    v = std::clamp(1.4f * v, -1.0f, 1.0f);  // a little drive for weight on small speakers
    v += 0.35f * rng.noise() * fall(t, 0.001);
    out[k] = s.velocity * v * rampIn(t, 0.0007);
  }
  return out;
}

std::vector<float> playClap(const Strike& s, Rng& rng) {
  std::vector<float> out(framesFor(0.35));
  Svf band;
  band.set(1300.0, 1.4);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // Three hands a few milliseconds apart, then the room.
    double burst = std::fmod(t, 0.011);
    float env = t < 0.033 ? fall(burst, 0.003) : fall(t - 0.033, 0.07);
    out[k] = s.velocity * 1.6f * band.band(rng.noise()) * env;
  }
  return out;
}

std::vector<float> playHat(const Strike& s, Rng& rng) {
  // An open hat shorter than an eighth note at the dance tempo, so off-beat hats never join into a hiss.
  bool open = s.tone > 0.5f;
  double tau = open ? 0.07 : 0.022;
  return metal(tau * 5.0, tau, 7200.0, 0.05f, {3120.0, 4230.0, 5390.0, 7460.0}, s.velocity, rng);
}

std::vector<float> playRiser(const Strike& s, Rng& rng) {
  std::vector<float> out(framesFor(s.seconds));
  Svf band;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double u = double(k) / out.size();
    if (k % 32 == 0) band.set(300.0 * std::pow(20.0, u), 1.5);
    float fade = u > 0.99 ? float((1.0 - u) / 0.01) : 1.0f;
    out[k] = s.velocity * band.band(rng.noise()) * float(u * u) * fade;
  }
  return out;
}

}  // namespace soundgen

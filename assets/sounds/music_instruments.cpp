// The pitched instruments of the three pieces: march brass and winds, a tense score's strings and bells, dance synths.
#include <algorithm>
#include <array>

#include "music_instruments.h"

namespace soundgen {
namespace {

// Each player below sizes its buffer here and then writes each frame once, so the returned
// vector's length is the sound's whole length, tail included.
std::vector<float> sized(double seconds) { return std::vector<float>(framesFor(seconds), 0.0f); }

// Vibrato that sets in only once a note has sounded a while, as players do.
double lateVibrato(double t, double delay, double depth, double hz) {
  // The result multiplies a frequency. The clamp holds it at exactly 1 until delay, then the depth
  // grows for 0.3 s: with depth 0.004 the pitch ends up swinging between 0.996 and 1.004 of the
  // note. fastSin counts in turns, not radians, so hz * t needs no 2 pi.
  return 1.0 + depth * std::clamp((t - delay) / 0.3, 0.0, 1.0) * fastSin(hz * t);
}

}  // namespace

std::vector<float> playTrumpet(const Strike& s, Rng& rng) {
  Adsr env{0.03, 0.3, 0.8, 0.15};
  // The envelope, not the note, sets the buffer length, and at() gets the same held time, so
  // changing the Adsr numbers also changes how long the returned sound is.
  std::vector<float> out = sized(env.length(s.seconds));
  Osc a(rng.uniform()), b(rng.uniform());
  Svf f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = lateVibrato(t, 0.25, 0.004, 5.5);
    // The brassy blare: the filter opens with the attack and settles back a little.
    if (k % 16 == 0)
      f.set(s.hz * 1.2 + (700.0 + 2800.0 * s.velocity * s.brightness) * (1.0 - fastExp(-t / 0.04)) * (0.6 + 0.4 * fastExp(-t / 0.3)), 0.9);
    // Detuning the saws 0.3% either way makes them beat: a 440 Hz note sounds 441.32 and 438.68 Hz
    // together, a slow shimmer of about 2.6 a second.
    float v = a.saw(s.hz * vib * 1.003) + b.saw(s.hz * vib * 0.997);
    out[k] = 0.5f * s.velocity * f.low(v) * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playTuba(const Strike& s, Rng& rng) {
  Adsr env{0.025, 0.2, 0.7, 0.08};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc a(rng.uniform()), fundamental(rng.uniform());
  Svf f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // Retuned only every 32 frames to save work; k = 0 is included, so the filter has a cutoff
    // before its first sample. The cutoff starts at three times the pitch and opens by up to 350
    // Hz at velocity 1.
    if (k % 32 == 0) f.set(s.hz * 3.0 + 350.0 * s.velocity * (1.0 - fastExp(-t / 0.03)), 0.7);
    // The sine bypasses the filter, so the note keeps its full bottom however soft and dark the
    // saw becomes.
    float v = 0.5f * f.low(a.saw(s.hz)) + fundamental.sine(s.hz);
    out[k] = 0.55f * s.velocity * v * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playPiccolo(const Strike& s, Rng& rng) {
  Adsr env{0.02, 0.2, 0.85, 0.08};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc tone(rng.uniform()), octave(rng.uniform());
  Svf breath;
  // The breath noise is centred an octave above the written pitch and set once, so it stays put
  // while the vibrato moves the tones.
  breath.set(s.hz * 2.0, 2.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = lateVibrato(t, 0.15, 0.005, 6.0);
    float v = tone.sine(s.hz * vib) + 0.12f * octave.sine(2.0 * s.hz * vib) + 0.15f * breath.band(rng.noise());
    out[k] = 0.4f * s.velocity * v * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playGlockenspiel(const Strike& s, Rng&) {
  // Bar partials, not harmonics: 1, 2.76, 5.4 times the pitch, the high ones dying first.
  std::vector<float> out = sized(1.2);
  // Nothing here is random, hence the unnamed Rng: equal strikes give equal samples. s.seconds is
  // not read either, so a bar rings for 1.2 s whatever the note's length.
  Osc p1(0.0), p2(0.0), p3(0.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float v = p1.sine(s.hz) * fall(t, 0.45) + 0.35f * p2.sine(s.hz * 2.76) * fall(t, 0.12) +
              0.15f * p3.sine(s.hz * 5.40) * fall(t, 0.04);
    out[k] = 0.5f * s.velocity * v * rampIn(t, 0.0008);
  }
  return out;
}

std::vector<float> playBell(const Strike& s, Rng& rng) {
  std::vector<float> out = sized(s.seconds + 1.5);
  // These phases are in turns and are advanced by hand, because the carrier's phase must be bent
  // by the modulator before each lookup.
  double carrier = rng.uniform(), modulator = 0.0, shimmer = 0.0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // The modulation depth in radians falls from 1.95 to 0.35, so the strike is rich in overtones
    // and the ring is nearly plain. Dividing by kTwoPi below turns it into the turns fastSin
    // takes.
    double index = 1.6 * fastExp(-t / 0.25) + 0.35;
    float v = 0.7f * fastSin(carrier + index * fastSin(modulator) / kTwoPi) + 0.3f * fastSin(shimmer);
    carrier += s.hz / kRate;
    modulator += 3.5 * s.hz / kRate;  // an inharmonic ratio: a bell, not an electric piano
    shimmer += s.hz * 1.002 / kRate;
    // The bell decays by itself from the start; once the note ends a second, quicker fall
    // multiplies the first. The 1.5 s added to the buffer is five of those 0.3 s time constants.
    float env = fall(t, 0.9) * rampIn(t, 0.002) * (t > s.seconds ? fall(t - s.seconds, 0.3) : 1.0f);
    out[k] = 0.9f * s.velocity * v * env;
  }
  return out;
}

std::vector<float> playCello(const Strike& s, Rng& rng) {
  // A saw for the bowed string's stick-slip, shaped by two body resonances; the bow's noise rides on top.
  Adsr env{std::min(0.12, s.seconds * 0.3), 0.5, 0.9, 0.25};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc string(rng.uniform());
  Svf body1, body2, lowpass;
  body1.set(280.0, 1.6);
  body2.set(1100.0, 2.2);
  Wander pressure(rng, 3.0);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = lateVibrato(t, 0.2, 0.005, 5.2);
    if (k % 32 == 0) lowpass.set(900.0 + 2600.0 * s.tone * s.velocity, 0.7);
    float v = lowpass.low(string.saw(s.hz * vib) + 0.04f * rng.noise());
    // Both resonances read the old v, since the right side is worked out before the assignment:
    // they run side by side over 0.6 of the direct sound, not one into the other.
    v = 0.6f * v + 0.8f * body1.band(v) + 0.5f * body2.band(v);
    out[k] = 0.45f * s.velocity * v * (1.0f + 0.06f * pressure.next()) * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playStrings(const Strike& s, Rng& rng) {
  // The attack shrinks with short notes so they still reach full level: 0.4 s of note gets 0.12 s,
  // and the 0.25 s cap takes over from about 0.83 s.
  Adsr env{std::min(0.25, s.seconds * 0.3), 0.6, 0.85, 0.5};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc o1(rng.uniform()), o2(rng.uniform()), o3(rng.uniform());
  Svf f;
  // A random starting point for the vibrato, so the notes of a chord don't all waver in step.
  double lfo = rng.uniform() * 6.0;
  // Tremolo: the bows shaking at about twelve strokes a second, the tension a section builds with.
  const float tremolo = s.tone > 0.5f ? (s.tone - 0.5f) * 1.6f : 0.0f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = 1.0 + 0.003 * fastSin(5.0 * t + lfo);
    if (k % 32 == 0) f.set((1400.0 + s.hz) * s.brightness * (0.6 + 0.6 * s.velocity), 0.7);
    float v = o1.saw(s.hz * vib * 0.994) + o2.saw(s.hz * vib) + o3.saw(s.hz * vib * 1.006);
    // The gain swings between 1 and 1 - tremolo. A tone of 0.75 gives tremolo 0.4 and dips to 0.6;
    // a tone of 1 dips to 0.2; at 0.5 or below the gain stays at 1.
    float shake = 1.0f - tremolo * 0.5f * (1.0f + fastSin(12.0 * t));
    out[k] = 0.3f * s.velocity * f.low(v) * shake * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playChoir(const Strike& s, Rng& rng) {
  // Vowel formants of "ah" over a chorus of slightly detuned voices.
  Adsr env{0.35, 0.8, 0.9, 0.7};
  std::vector<float> out = sized(env.length(s.seconds));
  // Braces evaluate left to right, so the three draws reach the voices in a fixed order and a seed
  // repeats its sound.
  std::array<Osc, 3> voices{Osc(rng.uniform()), Osc(rng.uniform()), Osc(rng.uniform())};
  Svf f1, f2, f3;
  f1.set(750.0, 5.0);
  f2.set(1150.0, 6.0);
  f3.set(2700.0, 8.0);
  double lfo = rng.uniform() * 6.0;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = 1.0 + 0.004 * fastSin(5.5 * t + lfo);
    float v = voices[0].saw(s.hz * vib) + voices[1].saw(s.hz * vib * 1.005) + voices[2].saw(s.hz * vib * 0.995);
    // The formants stay at fixed frequencies whatever s.hz is, which keeps the vowel the same from
    // note to note.
    float vowel = f1.band(v) + 0.6f * f2.band(v) + 0.25f * f3.band(v);
    out[k] = 0.35f * s.velocity * vowel * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playPizzicato(const Strike& s, Rng& rng) {
  // A plucked string modelled by a delay line a period long, averaged each pass so the highs die first.
  std::vector<float> out = sized(std::min(s.seconds, 0.9) + 0.1);
  // s.hz must be above zero. The fraction is dropped, and the averaging below adds half a frame of
  // delay: a quotient of 100.2 gives a period of 100 and a loop of 100.5 frames. The floor of 2
  // keeps the modulo valid for very high pitches.
  std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / s.hz));
  std::vector<float> string(period);
  OnePole soft(2500.0);
  // The pluck is one period of softened noise. It takes a draw for each frame of the period, so a
  // different pitch leaves rng at a different point.
  for (float& x : string) x = soft.lowpass(rng.noise());
  float previous = 0.0f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    float x = string[k % period];
    // previous must be the neighbour's value from before it was averaged, so x is read first and
    // saved after this write. The 0.996 makes the whole string lose a little on each pass.
    string[k % period] = 0.996f * 0.5f * (x + previous);
    previous = x;
    out[k] = 0.8f * s.velocity * x * (t > s.seconds ? fall(t - s.seconds, 0.03) : 1.0f) * rampIn(t, 0.001);
  }
  return out;
}

std::vector<float> playDrone(const Strike& s, Rng& rng) {
  Adsr env{std::min(2.0, s.seconds * 0.4), 1.0, 1.0, 1.5};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc low(rng.uniform()), fifth(rng.uniform()), edge(rng.uniform());
  OnePole dark(300.0);
  Wander breath(rng, 0.4);
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // The saw is 0.3% sharp of the low sine, so the two drift slowly against each other: about
    // once in three seconds at 110 Hz.
    float v = low.sine(s.hz) + 0.4f * fifth.sine(s.hz * 1.5) + 0.5f * dark.lowpass(edge.saw(s.hz * 1.003));
    out[k] = 0.4f * s.velocity * v * (0.85f + 0.15f * breath.next()) * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playAcidBass(const Strike& s, Rng& rng) {
  Adsr env{0.003, 0.2, 0.6, 0.03};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc a(rng.uniform()), sub(rng.uniform());
  Svf f;
  OnePole lean(140.0);  // thins the saw's fundamental: the riff's weight comes from the sub and the kick
  // Squaring gives finer control at the dark end: a tone of 0.5 yields 1000 and a tone of 1 yields
  // 3400.
  const double open = 200.0 + 3200.0 * s.tone * s.tone;  // tone is how far the filter is opened
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // Each note starts open and closes quickly. With open at 1000 and velocity 1, the cutoff falls
    // from 1350 Hz above the pitch towards 350 Hz above it.
    if (k % 16 == 0) f.set(s.hz + open * (0.35 + s.velocity * fastExp(-t / 0.07)), 4.0);
    // A light sub under a driven saw: the riff lives in its harmonics, which laptop speakers still play.
    float v = std::clamp(1.8f * lean.highpass(f.low(a.saw(s.hz))), -1.0f, 1.0f) + 0.12f * sub.sine(s.hz);
    out[k] = 0.5f * s.velocity * v * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playSynthLead(const Strike& s, Rng& rng) {
  Adsr env{0.006, 0.25, 0.65, 0.12};
  std::vector<float> out = sized(env.length(s.seconds));
  Osc a(rng.uniform()), b(rng.uniform());
  Svf f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    double vib = lateVibrato(t, 0.2, 0.003, 6.0);
    // The cutoff floor follows the pitch, so high notes keep their second harmonic after the
    // bright start fades: at 440 Hz it settles near 1680 Hz.
    if (k % 16 == 0) f.set(s.hz * 2.0 + 800.0 + 3000.0 * s.velocity * s.brightness * fastExp(-t / 0.25), 1.1);
    float v = 0.6f * a.pulse(s.hz * vib, 0.35) + 0.4f * b.saw(s.hz * vib * 1.004);
    out[k] = 0.5f * s.velocity * f.low(v) * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

std::vector<float> playStab(const Strike& s, Rng& rng) {
  Adsr env{0.004, 0.12, 0.4, 0.12};
  std::vector<float> out = sized(env.length(s.seconds));
  static constexpr std::array<double, 5> kDetune = {0.988, 0.995, 1.0, 1.005, 1.012};
  std::array<Osc, 5> saws{};
  // Random starting phases keep the five saws from jumping together on the first frame, which
  // would click and sound alike on each stab.
  for (Osc& o : saws) o = Osc(rng.uniform());
  Svf f;
  for (std::size_t k = 0; k < out.size(); ++k) {
    double t = double(k) / kRate;
    // Only tone and time move this cutoff, not pitch or velocity: at tone 1 it drops from 4600 Hz
    // towards 600 Hz.
    if (k % 16 == 0) f.set(600.0 + 4000.0 * s.tone * fastExp(-t / 0.12), 0.9);
    float v = 0.0f;
    for (std::size_t i = 0; i < saws.size(); ++i) v += saws[i].saw(s.hz * kDetune[i]);
    // The 0.22 makes up for summing five saws, so changing the number of entries in kDetune calls
    // for a new gain and a new size for saws.
    out[k] = 0.22f * s.velocity * f.low(v) * static_cast<float>(env.at(t, s.seconds));
  }
  return out;
}

}  // namespace soundgen

// The game's sound effects, each built from noise bursts, swept tones and filters, placed outdoors by a reverb.
#include "effects.h"

#include <algorithm>

namespace soundgen {
namespace {

float decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }
// Rises with time constant `rise`, then falls with `fall`: the shape of a swell that dies away.
float swell(double t, double rise, double fall) { return static_cast<float>((1.0 - std::exp(-t / rise)) * std::exp(-t / fall)); }
float drive(float x, float amount) { return std::tanh(amount * x) / std::tanh(amount); }

// A mono effect heard outdoors: the dry sound in both channels (the game pans enemy sounds itself, so they
// stay centred) and a stereo reverb tail whose width comes from the reverb alone.
Stereo outdoors(const std::vector<float>& dry, double reverbSeconds, double damping, float wet) {
  Stereo s(dry.size());
  s.addMono(dry, 0, 1.0f, 0.0f);
  Stereo in = s;
  Reverb room(reverbSeconds, damping, 1.0, 0.02);
  room.process(in, s, wet);
  return s;
}

// Distant hills: a darker, later copy of the shot on each side.
void addEcho(Stereo& s, const std::vector<float>& dry, double delayLeft, double delayRight, float gain) {
  OnePole darkL(1800.0), darkR(1800.0);
  std::size_t dl = framesFor(delayLeft), dr = framesFor(delayRight);
  for (std::size_t i = 0; i < dry.size(); ++i) {
    if (i + dl < s.frames()) s.left[i + dl] += gain * darkL.lowpass(dry[i]);
    if (i + dr < s.frames()) s.right[i + dr] += gain * darkR.lowpass(dry[i]);
  }
}

// A metallic click: a few ringing modes of the steel and a puff of noise, `at` seconds in. The pump and
// the bolt are made of these.
void addClick(std::vector<float>& dry, Rng& rng, double at, float gain, const std::array<double, 4>& modes,
              double ring) {
  const std::size_t first = framesFor(at);
  for (std::size_t k = 0; k < framesFor(0.03) && first + k < dry.size(); ++k) {
    const double t = double(k) / kRate;
    float v = 0.0f;
    for (std::size_t m = 0; m < modes.size(); ++m) v += fastSin(modes[m] * t + 0.17 * double(m)) * decay(t, ring / (1 + 0.4 * double(m)));
    dry[first + k] += gain * (0.6f * v + 0.5f * rng.noise() * decay(t, 0.0008));
  }
}

}  // namespace

Stereo renderShotGun(std::uint64_t seed) {
  // A heavy charge through a wide bore: one tight muzzle blast, a boom that drops in pitch, and the bark that
  // carries: the blast's energy in the low mids, 250 Hz to 2 kHz, where small speakers still play it. The
  // boom is the body under it, not its loudness. Then a short slap from the field and the pump racked back
  // and home. A shot is 40 dB down within 0.4 s, so four a second never pile up into a roar.
  Rng rng(seed);
  std::vector<float> dry(framesFor(0.5));
  OnePole blastLp(6000.0), tailLp1(1600.0), tailLp2(1600.0);
  Svf bark, chest, boomHp, topLp;
  bark.set(900.0, 0.9);
  chest.set(380.0, 1.1);
  boomHp.set(45.0, 0.7);
  topLp.set(10000.0, 0.6);  // a rounded edge, so the encoders do not ring past full scale
  Osc thump, thumpOctave;
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float blast = blastLp.lowpass(w) * decay(t, 0.006);
    float mids = (bark.band(w) * 3.2f + chest.band(w) * 3.4f) * decay(t, 0.045);
    const double hz = 62.0 + 80.0 * std::exp(-t / 0.025);
    float boom = (thump.sine(hz) + 0.5f * thumpOctave.sine(2.0 * hz)) * decay(t, 0.05);
    float tail = tailLp2.lowpass(tailLp1.lowpass(w)) * 4.0f * swell(t, 0.01, 0.05);
    dry[i] = topLp.low(boomHp.high(drive(1.3f * blast + 1.5f * mids + 1.0f * boom + 0.7f * tail, 2.6f)));
  }
  // The pump: the slide's rattle and the lock's clack going back, a heavier clack home.
  addClick(dry, rng, 0.21, 0.05f, {1700.0, 2600.0, 3900.0, 5600.0}, 0.004);
  addClick(dry, rng, 0.30, 0.07f, {1300.0, 2200.0, 3400.0, 4800.0}, 0.005);
  Stereo s = outdoors(dry, 0.3, 2500.0, 0.2f);
  addEcho(s, dry, 0.09, 0.11, 0.05f);
  return s;
}

Stereo renderRifle(std::uint64_t seed) {
  // A light, fast round: the bullet's crack and one tight report. The gas-driven bolt cycles under the
  // report itself, so no click follows it: each shot is a single event, however fast they come.
  Rng rng(seed);
  std::vector<float> dry(framesFor(0.35));
  Svf crackHigh, report, boomHp, topLp;
  crackHigh.set(3000.0, 0.7);
  report.set(1400.0, 0.8);
  boomHp.set(60.0, 0.7);
  // The crack's edge is rounded off above 11 kHz: an instant step rings through the encoders past full scale.
  topLp.set(11000.0, 0.6);
  OnePole tailLp(1500.0), crackLp(9000.0);
  Osc thump;
  const double wave = 0.0006;  // the bullet's N-shaped pressure wave
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float nWave = t < wave ? static_cast<float>(1.0 - 2.0 * t / wave) : 0.0f;
    float crack = crackLp.lowpass(nWave) + 1.4f * crackHigh.high(w) * decay(t, 0.0015);
    float body = report.band(w) * 3.0f * decay(t, 0.02);
    float boom = thump.sine(90.0 + 110.0 * std::exp(-t / 0.01)) * decay(t, 0.03);
    float tail = tailLp.lowpass(w) * 2.0f * swell(t, 0.006, 0.035);
    dry[i] = topLp.low(boomHp.high(drive(1.3f * crack + 1.0f * body + 0.7f * boom + 0.5f * tail, 2.6f)));
  }
  return outdoors(dry, 0.25, 2500.0, 0.12f);
}

Stereo renderBird(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(1.6));

  // Chirps: quick up-and-down sweeps high in the treble, a faint second harmonic for body.
  struct Chirp {
    double start, length, base, sweep;
    bool falling;
  };
  std::vector<Chirp> chirps;
  double at = 0.03;
  for (int i = 0; i < 4; ++i) {
    chirps.push_back({at, rng.range(0.06, 0.11), rng.range(3200.0, 4200.0), rng.range(1200.0, 2200.0), false});
    at += chirps.back().length + rng.range(0.03, 0.07);
  }
  double trill = 1.0;
  for (int i = 0; i < 7; ++i) chirps.push_back({trill + i * 0.055, 0.035, 4600.0 - i * 90.0, 900.0, true});

  for (const Chirp& c : chirps) {
    Osc osc(rng.uniform()), flutter(rng.uniform());
    const double flutterHz = rng.range(55.0, 90.0);
    std::size_t first = framesFor(c.start), count = framesFor(c.length);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double u = double(k) / count;
      double hz = c.falling ? c.base + c.sweep * (1.0 - u) : c.base + c.sweep * std::sin(kPi * u);
      hz *= 1.0 + 0.025 * flutter.sine(flutterHz);  // the syrinx never holds a pitch quite still
      float env = static_cast<float>(std::pow(std::sin(kPi * u), 2.0));
      float v = osc.sine(hz);
      dry[first + k] += 0.5f * env * (v + 0.2f * (2.0f * v * v - 1.0f));
    }
  }

  // Wing flutter between the two calls: soft, dull air bursts at the wing-beat rate (feathers push air, they
  // do not click).
  Svf air;
  air.set(700.0, 0.8);
  OnePole beatLp(250.0), soft1(1500.0), soft2(1500.0);
  const double flutterStart = 0.5, flutterLength = 0.45, beatHz = 17.0;
  for (std::size_t i = framesFor(flutterStart); i < framesFor(flutterStart + flutterLength); ++i) {
    double t = double(i) / kRate - flutterStart;
    double beat = std::max(0.0, std::sin(kTwoPi * beatHz * t));
    float env = static_cast<float>(std::pow(beat, 4.0) * std::sin(kPi * t / flutterLength));
    float w = rng.noise();
    dry[i] += env * soft2.lowpass(soft1.lowpass(0.9f * air.band(w) + 1.5f * beatLp.lowpass(w)));
  }
  // Little, dark air around it: a long bright tail would blur the chirps into one steady whistle.
  return outdoors(dry, 0.3, 2500.0, 0.05f);
}

Stereo renderCrow(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(1.9));
  // Three caws, never twice the same: the second higher and clipped, the last lower, longer and hoarser.
  const struct {
    double start, length, pitch, bend, rasp;
  } caws[] = {{0.04, 0.36, 1.0, 0.25, 0.6}, {0.58, 0.27, 1.08, 0.32, 0.5}, {1.06, 0.5, 0.9, 0.18, 0.85}};
  for (const auto& caw : caws) {
    double length = caw.length * rng.range(0.95, 1.05);
    double f0 = rng.range(430.0, 500.0) * caw.pitch;
    Wander drift(rng, 25.0);
    Svf f1, f2, f3, breath;
    f1.set(1150.0 * caw.pitch, 3.0);
    f2.set(1800.0, 3.5);
    f3.set(2900.0, 4.0);
    breath.set(1700.0, 0.8);
    Adsr env{0.012, 0.2, 0.7, 0.06};
    // A torn voice: every glottal cycle has its own length and strength, and now and then one is skipped
    // or doubled, so the caw never settles into a steady buzz.
    double phase = 0.0, period = 1.0, strength = 1.0;
    std::size_t first = framesFor(caw.start), count = framesFor(length + 0.08);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double t = double(k) / kRate;
      double u = t / length;
      // Pitch bends up into the caw and sags at its end.
      double hz = f0 * (0.82 + caw.bend * std::sin(kPi * std::min(1.0, u * 1.6)) - 0.14 * std::max(0.0, u - 0.65)) *
                  (1.0 + 0.04 * drift.next());
      phase += hz / kRate / period;
      if (phase >= 1.0) {
        phase -= 1.0;
        period = 1.0 + caw.rasp * 0.12 * rng.noise();
        strength = 1.0 + caw.rasp * 0.7 * rng.noise();
        if (rng.chance(0.12 * caw.rasp)) strength *= 0.2;  // a cycle that barely sounds: the growl
      }
      // Each cycle is a sharp pulse that dies within it, with a puff of noise riding on it.
      float pulse = static_cast<float>(strength * std::exp(-phase * 7.0)) * (1.0f + 0.8f * rng.noise());
      float air = breath.band(rng.noise()) * static_cast<float>(caw.rasp) * 1.6f;
      float src = pulse + air;
      float voice = f1.band(src) + 0.8f * f2.band(src) + 0.45f * f3.band(src);
      dry[first + k] += static_cast<float>(env.at(t, length)) * drive(0.8f * voice, 2.5f);
    }
  }
  return outdoors(dry, 0.6, 4000.0, 0.12f);
}

Stereo renderEagle(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(1.8));
  struct Call {
    double start, length, from, peak, to;
  };
  const Call calls[] = {
      {0.04, 0.14, 2800.0, 3250.0, 2700.0},
      {0.26, 0.14, 2850.0, 3300.0, 2650.0},
      {0.50, 1.22, 2450.0, 3150.0, 1850.0},
  };
  for (const Call& c : calls) {
    Osc tone(rng.uniform()), waver(rng.uniform());
    // The waver of a straining voice, not a siren's: its speed and depth both drift, a fine tremor rides on
    // it, and now and then the voice cracks a little higher for a moment.
    Wander rate(rng, 2.5), depth(rng, 3.0), tremor(rng, 35.0), rasp(rng, 30.0);
    Svf breath, hoarse;
    hoarse.set(4200.0, 1.2);
    double crackUntil = -1.0, crackBy = 0.0;
    std::size_t first = framesFor(c.start), count = framesFor(c.length);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double t = double(k) / kRate;
      double u = double(k) / count;
      // A fast climb to the peak pitch, then a long slide down: the scream.
      double hz = u < 0.15 ? c.from + (c.peak - c.from) * (u / 0.15) : c.peak + (c.to - c.peak) * ((u - 0.15) / 0.85);
      if (k % 441 == 0 && t > crackUntil && rng.chance(0.04)) {
        crackUntil = t + rng.range(0.03, 0.08);
        crackBy = rng.range(0.04, 0.09);
      }
      const double wobble = (0.035 + 0.025 * depth.next()) * waver.sine(11.0 + 5.0 * rate.next());
      hz *= 1.0 + wobble + 0.01 * tremor.next() + (t < crackUntil ? crackBy : 0.0);
      if (k % 32 == 0) breath.set(hz, 2.0);
      double ph = tone.phase();
      float v = fastSin(ph) + 0.5f * fastSin(2 * ph) + 0.3f * fastSin(3 * ph) + 0.15f * fastSin(4 * ph);
      tone.sine(hz);
      // Hoarseness: noise around the voice's own pitch and a rough upper band, beating with the tone.
      float roughness = 0.5f + 0.5f * rasp.next();
      float noisy = 0.7f * breath.band(rng.noise()) + 0.35f * roughness * hoarse.band(rng.noise()) * (1.0f + 0.5f * v);
      float env = static_cast<float>(std::min({1.0, u / 0.06, (1.0 - u) / 0.12}));
      dry[first + k] += 0.4f * env * (v + noisy);
    }
  }
  return outdoors(dry, 1.1, 5000.0, 0.2f);
}

Stereo renderJet(std::uint64_t seed) {
  Rng rng(seed);
  const double length = 3.4, closest = 1.6;    // seconds
  const double speed = 140.0, height = 45.0;   // metres per second, metres
  const double sound = 343.0, ear = 1.7;       // speed of sound, listener height
  std::vector<float> dry(framesFor(length));
  PinkNoise pink(rng);
  BrownNoise brown(rng);
  Svf roarBand, roarBand2, hiss, bassHp, outHp;
  OnePole lowLp(160.0), air;
  Osc whine(rng.uniform()), whine2(rng.uniform()), whine3(rng.uniform());
  Wander surge(rng, 3.0);
  bassHp.set(40.0, 0.7);
  outHp.set(40.0, 0.7);
  // Ground reflection: a second path a few ms longer, whose sweeping delay gives the fly-by its whoosh.
  std::vector<float> reflection(2048, 0.0f);
  std::size_t wpos = 0;
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    double x = speed * (t - closest);
    double d = std::sqrt(x * x + height * height);
    double radial = speed * x / d;              // positive while flying away
    double shift = sound / (sound + radial);    // Doppler: above 1 approaching, below 1 leaving
    double near = height / d;
    if (i % 32 == 0) {
      // The roar is a broad band of exhaust noise centred in the mids, pushed up by the Doppler shift.
      roarBand.set(650.0 * shift, 0.9);
      roarBand2.set(1500.0 * shift, 1.1);
      hiss.set(4500.0 * shift, 0.8);
      air.setCutoff(2000.0 + 12000.0 * near);
    }
    float p = pink.next();
    float rumble = bassHp.high(lowLp.lowpass(brown.next())) * 5.0f;
    float roar = drive(3.0f * roarBand.band(p) + 2.0f * roarBand2.band(p), 1.8f) * (1.0f + 0.15f * surge.next());
    float hissing = 0.5f * static_cast<float>(shift) * hiss.band(rng.noise());
    // The turbine: a whine and its blade-pass partials, loudest as the jet approaches nose first.
    double turbine = 1150.0 * shift;
    float tone = static_cast<float>(0.22 * shift * shift) *
                 (whine.sine(turbine) + 0.6f * whine2.sine(turbine * 2.02) + 0.3f * whine3.sine(turbine * 3.1));
    float v = air.lowpass(0.9f * rumble + roar + hissing + tone) * static_cast<float>(std::pow(near, 1.5));

    reflection[wpos] = v;
    double delay = (std::sqrt(x * x + (height + ear) * (height + ear)) - d) / sound * kRate;
    double rpos = double(wpos) - delay;
    while (rpos < 0) rpos += reflection.size();
    std::size_t r0 = static_cast<std::size_t>(rpos) % reflection.size();
    std::size_t r1 = (r0 + 1) % reflection.size();
    float frac = static_cast<float>(rpos - std::floor(rpos));
    float echo = reflection[r0] + frac * (reflection[r1] - reflection[r0]);
    wpos = (wpos + 1) % reflection.size();
    dry[i] = outHp.high(v + 0.75f * echo);
  }
  return outdoors(dry, 1.4, 4000.0, 0.2f);
}

Stereo renderExplosion(std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = framesFor(2.6);
  Stereo s(n);
  // The core, the same in both ears: a sub-bass thump that falls from 90 to 38 Hz, felt more than heard,
  // under a roar of noise low-passed ever darker and driven so it breaks up in the mids. The roar is gone
  // in about a second, so a second jet shot down soon after is heard as its own blast.
  std::vector<float> core(n);
  Svf blastLp, blastLp2, snapLp;
  snapLp.set(3500.0, 0.7);
  Osc thump, thumpOctave;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    if (i % 32 == 0) {
      double cutoff = 350.0 + 2400.0 * std::exp(-t / 0.25);
      blastLp.set(cutoff, 0.7);
      blastLp2.set(cutoff, 0.7);
    }
    float w = rng.noise();
    // The roar swells in over a few milliseconds: the shot that brought the jet down cracks in the same
    // instant, and the two crests must not land on the same sample.
    float roar = drive(6.0f * blastLp2.low(blastLp.low(w)) * swell(t, 0.012, 0.4), 2.5f);
    double hz = 38.0 + 52.0 * std::exp(-t / 0.09);
    float sub = (thump.sine(hz) + 0.35f * thumpOctave.sine(2.0 * hz)) * swell(t, 0.004, 0.22);
    float snap = snapLp.low(w) * decay(t, 0.01);  // the shock front, dulled by distance: no click at the top
    core[i] = 0.8f * roar + 1.6f * sub + 0.4f * snap;
  }
  s.addMono(core, 0, 1.0f, 0.0f);

  // Each ear hears its own rolling rumble, supporting the core from below, and the crackle of burning debris:
  // short bursts of noise in the band where fire pops, never full-range clicks.
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    Rng chRng = rng.fork();
    BrownNoise brown(chRng);
    Wander roll(chRng, 6.0);
    Svf rumbleLp, crackleBand, crackleLp, crackleLp2, floorHp;
    floorHp.set(30.0, 0.7);
    crackleLp.set(4000.0, 0.7);
    crackleLp2.set(4000.0, 0.7);
    OnePole crackleRise(600.0);  // each pop swells in over a fraction of a millisecond: no step, no click
    float crackle = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      if (i % 32 == 0) rumbleLp.set(70.0 + 250.0 * std::exp(-t / 0.3), 0.7);
      float rumble = rumbleLp.low(brown.next()) * 5.0f * swell(t, 0.03, 0.5) * (1.0f + 0.4f * roll.next());
      double rate = t > 0.03 ? 120.0 * std::exp(-t / 0.5) + 6.0 * std::exp(-t / 1.2) : 0.0;
      if (chRng.uniform() < rate / kRate) {
        crackle = static_cast<float>(chRng.range(0.2, 0.7));
        crackleBand.set(chRng.range(600.0, 2400.0), 1.5);
      }
      crackle *= 0.996f;  // ~5 ms per crackle
      float pop = crackleLp2.low(crackleLp.low(crackleBand.band(chRng.noise() * crackleRise.lowpass(crackle)))) * 3.0f;
      (*ch)[i] = floorHp.high(drive((*ch)[i] + rumble, 1.4f) + pop);
    }
  }
  Stereo in = s;
  Reverb field(1.2, 2500.0, 1.2, 0.03);
  field.process(in, s, 0.22f);
  return s;
}

// The wind that drives the rain: a swell and lull of -1 … 1 that repeats only with the whole loop, so the
// loop joins its own start, and starts (and so ends) in a gust rather than in a lull. It is made of many
// gusts of 2 to 8 seconds with no one of them leading, so no swell comes back on a beat the ear can follow.
class Gusts {
 public:
  Gusts(Rng& rng, double period) : period_(period) {
    for (Part& p : parts_) p = {rng.range(0.6, 1.0), rng.uniform()};
    double peak = 0.0;
    for (double t = 0; t < period; t += 0.01) {
      peak = std::max(peak, std::fabs(raw(t)));
      if (raw(t) > raw(offset_)) offset_ = t;
    }
    scale_ = 1.0 / peak;
  }
  double at(double t) const { return raw(t + offset_) * scale_; }

 private:
  struct Part {
    double amplitude, phase;
  };
  static constexpr int kSlowest = 4;  // the longest gust: a quarter of the loop
  double raw(double t) const {
    double v = 0.0;
    for (std::size_t k = 0; k < parts_.size(); ++k) {
      v += parts_[k].amplitude * std::sin(kTwoPi * (double(k + kSlowest) * t / period_ + parts_[k].phase));
    }
    return v;
  }
  std::array<Part, 12> parts_{};
  double period_;
  double scale_ = 1.0, offset_ = 0.0;
};

Stereo renderRain(std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = framesFor(kRainLoopSeconds + kRainLoopOverlap);
  Stereo s(n);
  const Gusts gusts(rng, kRainLoopSeconds);
  double lag = 0.0;  // the right ear hears each gust a moment later: it sweeps across
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    // Each ear hears its own drops: independent noise keeps the rain wide.
    Rng chRng = rng.fork();
    PinkNoise pink(chRng);
    OnePole washLp1(900.0), washLp2(900.0), washHp(120.0);

    // Drops: many small ticks on leaves and stones at scattered pitches, and now and then a heavier drop
    // in a puddle that rises in pitch as its bubble rings.
    struct Drop {
      Osc osc;
      double hz = 0, chirp = 0;
      float amp = 0, fall = 0;
    };
    std::array<Drop, 64> drops{};
    std::size_t next = 0;
    double gust = 0.0;
    float level = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      if (i % 32 == 0) {
        // A gust drives the rain harder: louder, brighter, more drops; a lull leaves a thin, dull patter.
        gust = gusts.at(double(i) / kRate - lag);
        level = static_cast<float>(dbToGain(3.0 * gust));
        washLp1.setCutoff(900.0 * std::pow(2.0, 0.8 * gust));
        washLp2.setCutoff(900.0 * std::pow(2.0, 0.8 * gust));
      }
      float wash = washHp.highpass(washLp2.lowpass(washLp1.lowpass(pink.next()))) * 1.5f * level;
      if (chRng.uniform() < 900.0 * (1.0 + 0.7 * gust) / kRate) {
        Drop& d = drops[next++ % drops.size()];
        d.osc = Osc(chRng.uniform());
        // Pitches spread over three octaves, the low ones rarer.
        d.hz = 1200.0 * std::pow(2.0, 3.0 * std::sqrt(chRng.uniform()));
        d.chirp = 1.0 + chRng.range(0.0, 0.00004);
        d.amp = static_cast<float>(0.7 * std::pow(chRng.uniform(), 2.5)) * level;
        d.fall = static_cast<float>(std::exp(-1.0 / (chRng.range(0.0008, 0.003) * kRate)));
      } else if (chRng.uniform() < 10.0 / kRate) {
        Drop& d = drops[next++ % drops.size()];
        d.osc = Osc(0.0);
        d.hz = chRng.range(600.0, 1300.0);
        d.chirp = std::exp(std::log(1.5) / (0.02 * kRate));  // rises 50 % in 20 ms
        d.amp = static_cast<float>(chRng.range(0.25, 0.5));
        d.fall = static_cast<float>(std::exp(-1.0 / (0.012 * kRate)));
      }
      float ticks = 0.0f;
      for (Drop& d : drops) {
        if (d.amp < 1e-4f) continue;
        ticks += d.amp * d.osc.sine(d.hz);
        d.hz *= d.chirp;
        d.amp *= d.fall;
      }
      (*ch)[i] = wash + 1.2f * ticks;
    }
    lag = 0.15;
  }
  return s;
}

}  // namespace soundgen

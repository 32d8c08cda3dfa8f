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

}  // namespace

Stereo renderShotGun(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(1.3));
  OnePole blastLp(7000.0), bodyLp1(1500.0), bodyLp2(1500.0), tailLp1(500.0), tailLp2(500.0);
  Osc thump;
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float blast = blastLp.lowpass(w) * decay(t, 0.012);
    float body = bodyLp2.lowpass(bodyLp1.lowpass(w)) * 4.0f * decay(t, 0.07);
    float boom = thump.sine(42.0 + 80.0 * std::exp(-t / 0.025)) * decay(t, 0.12);
    float tail = tailLp2.lowpass(tailLp1.lowpass(w)) * 7.0f * swell(t, 0.02, 0.28);
    dry[i] = drive(1.2f * blast + 0.8f * body + 0.9f * boom + 0.6f * tail, 1.2f);
  }
  Stereo s = outdoors(dry, 0.9, 3500.0, 0.35f);
  addEcho(s, dry, 0.19, 0.23, 0.18f);
  return s;
}

Stereo renderRifle(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(0.9));
  Svf bodyBand, crackHigh;
  bodyBand.set(2200.0, 1.2);
  crackHigh.set(2500.0, 0.7);
  OnePole tailLp(1200.0);
  Osc thump;
  const double wave = 0.0007;  // the bullet's N-shaped pressure wave
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float crack = (t < wave ? static_cast<float>(1.0 - 2.0 * t / wave) : 0.0f) + crackHigh.high(w) * decay(t, 0.002);
    float body = bodyBand.band(w) * 2.0f * decay(t, 0.028);
    float boom = thump.sine(75.0 + 90.0 * std::exp(-t / 0.015)) * decay(t, 0.05);
    float tail = tailLp.lowpass(w) * 2.5f * swell(t, 0.01, 0.16);
    dry[i] = drive(1.2f * crack + 0.9f * body + 0.6f * boom + 0.5f * tail, 1.3f);
  }
  Stereo s = outdoors(dry, 0.7, 4500.0, 0.3f);
  addEcho(s, dry, 0.13, 0.16, 0.15f);
  return s;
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
    Osc osc(rng.uniform());
    std::size_t first = framesFor(c.start), count = framesFor(c.length);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double u = double(k) / count;
      double hz = c.falling ? c.base + c.sweep * (1.0 - u) : c.base + c.sweep * std::sin(kPi * u);
      float env = static_cast<float>(std::pow(std::sin(kPi * u), 2.0));
      float v = osc.sine(hz);
      dry[first + k] += 0.5f * env * (v + 0.2f * (2.0f * v * v - 1.0f));
    }
  }

  // Wing flutter between the two calls: soft air bursts at the wing-beat rate.
  Svf air;
  air.set(900.0, 0.8);
  OnePole beatLp(250.0);
  const double flutterStart = 0.5, flutterLength = 0.45, beatHz = 17.0;
  for (std::size_t i = framesFor(flutterStart); i < framesFor(flutterStart + flutterLength); ++i) {
    double t = double(i) / kRate - flutterStart;
    double beat = std::max(0.0, std::sin(kTwoPi * beatHz * t));
    float env = static_cast<float>(std::pow(beat, 4.0) * std::sin(kPi * t / flutterLength));
    float w = rng.noise();
    dry[i] += env * (0.9f * air.band(w) + 1.5f * beatLp.lowpass(w));
  }
  return outdoors(dry, 0.5, 6000.0, 0.15f);
}

Stereo renderCrow(std::uint64_t seed) {
  Rng rng(seed);
  std::vector<float> dry(framesFor(1.9));
  const double starts[] = {0.04, 0.62, 1.18};
  for (double start : starts) {
    double length = rng.range(0.34, 0.42);
    double f0 = rng.range(470.0, 560.0);
    Osc pulse(rng.uniform()), saw(rng.uniform()), rough(rng.uniform());
    Wander jitter(rng, 40.0);
    Svf f1, f2, f3, breath;
    f1.set(1150.0, 4.0);
    f2.set(1900.0, 5.0);
    f3.set(3000.0, 6.0);
    breath.set(2200.0, 1.0);
    Adsr env{0.02, 0.25, 0.7, 0.07};
    std::size_t first = framesFor(start), count = framesFor(length + 0.1);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double t = double(k) / kRate;
      double u = t / length;
      // Pitch bends up into the caw and sags at its end; the jitter and the fast wobble make it harsh.
      double hz = f0 * (0.82 + 0.25 * std::sin(kPi * std::min(1.0, u * 1.6)) - 0.12 * std::max(0.0, u - 0.7)) *
                  (1.0 + 0.03 * jitter.next());
      float src = 0.6f * pulse.pulse(hz, 0.18) + 0.4f * saw.saw(hz);
      src *= 1.0f + 0.35f * rough.sine(hz * 0.14);
      float voice = f1.band(src) + 0.7f * f2.band(src) + 0.4f * f3.band(src) + 0.1f * src;
      voice += 0.25f * breath.band(rng.noise());
      dry[first + k] += static_cast<float>(env.at(t, length)) * drive(voice, 1.5f);
    }
  }
  return outdoors(dry, 0.6, 5000.0, 0.15f);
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
    Osc tone(rng.uniform()), vib(rng.uniform()), trill(rng.uniform());
    Svf breath;
    std::size_t first = framesFor(c.start), count = framesFor(c.length);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double u = double(k) / count;
      // A fast climb to the peak pitch, then a long slide down: the scream.
      double hz = u < 0.15 ? c.from + (c.peak - c.from) * (u / 0.15) : c.peak + (c.to - c.peak) * ((u - 0.15) / 0.85);
      hz *= 1.0 + 0.04 * vib.sine(28.0);
      if (k % 32 == 0) breath.set(hz, 3.0);
      double ph = tone.phase();
      float v = fastSin(ph) + 0.45f * fastSin(2 * ph) + 0.22f * fastSin(3 * ph) + 0.1f * fastSin(4 * ph);
      tone.sine(hz);
      float am = 1.0f - 0.35f * (0.5f + 0.5f * trill.sine(24.0));
      float env = static_cast<float>(std::min({1.0, u / 0.06, (1.0 - u) / 0.12}));
      dry[first + k] += 0.4f * env * am * (v + 0.6f * breath.band(rng.noise()));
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
  Svf mid, hiss;
  OnePole lowLp(250.0), air;
  Osc whine(rng.uniform()), whine2(rng.uniform());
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
      mid.set(1500.0 * shift, 0.8);
      hiss.set(5000.0 * shift, 0.7);
      air.setCutoff(2500.0 + 14000.0 * near);
    }
    float roar = 1.2f * lowLp.lowpass(brown.next()) * 4.0f + 1.4f * mid.low(pink.next()) +
                 0.9f * static_cast<float>(shift) * hiss.band(rng.noise());
    float tone = static_cast<float>(0.2 * shift * shift) * (whine.sine(3100.0 * shift) + 0.5f * whine2.sine(4650.0 * shift));
    float v = air.lowpass(roar + tone) * static_cast<float>(std::pow(near, 1.5));

    reflection[wpos] = v;
    double delay = (std::sqrt(x * x + (height + ear) * (height + ear)) - d) / sound * kRate;
    double rpos = double(wpos) - delay;
    while (rpos < 0) rpos += reflection.size();
    std::size_t r0 = static_cast<std::size_t>(rpos) % reflection.size();
    std::size_t r1 = (r0 + 1) % reflection.size();
    float frac = static_cast<float>(rpos - std::floor(rpos));
    float echo = reflection[r0] + frac * (reflection[r1] - reflection[r0]);
    wpos = (wpos + 1) % reflection.size();
    dry[i] = v + 0.75f * echo;
  }
  return outdoors(dry, 1.4, 4000.0, 0.2f);
}

Stereo renderExplosion(std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = framesFor(3.8);
  Stereo s(n);
  std::vector<float> core(n);
  OnePole blastLp(6000.0);
  Svf crackBand;
  crackBand.set(2000.0, 0.9);
  Osc boom;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float blast = blastLp.lowpass(w) * decay(t, 0.03) + crackBand.band(w) * decay(t, 0.06);
    float low = boom.sine(30.0 + 55.0 * std::exp(-t / 0.08)) * swell(t, 0.004, 0.5);
    core[i] = 1.0f * blast + 1.3f * low;
  }
  s.addMono(core, 0, 1.0f, 0.0f);

  // Rumble rolls on separately in each ear; debris crackles as it falls back.
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    Rng chRng = rng.fork();
    BrownNoise brown(chRng);
    Wander roll(chRng, 6.0);
    Svf rumbleLp, debrisBand;
    debrisBand.set(2800.0, 1.0);
    float debris = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      if (i % 32 == 0) rumbleLp.set(90.0 + 500.0 * std::exp(-t / 0.3), 0.7);
      float rumble = rumbleLp.low(brown.next()) * 9.0f * swell(t, 0.03, 1.1) * (1.0f + 0.4f * roll.next());
      double rate = t > 0.05 ? 70.0 * std::exp(-t / 0.6) : 0.0;
      if (chRng.uniform() < rate / kRate) debris = static_cast<float>(chRng.range(0.15, 0.5));
      debris *= 0.9945f;  // ~4 ms per crackle
      (*ch)[i] += rumble + debrisBand.band(chRng.noise() * debris) * 3.0f;
      (*ch)[i] = drive((*ch)[i], 1.6f);
    }
  }
  Stereo in = s;
  Reverb field(2.2, 3000.0, 1.2, 0.03);
  field.process(in, s, 0.35f);
  return s;
}

Stereo renderRain(std::uint64_t seed) {
  Rng rng(seed);
  const std::size_t n = framesFor(12.0 + kRainLoopOverlap);
  Stereo s(n);
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    // Each ear hears its own drops: independent noise keeps the rain wide and steady.
    Rng chRng = rng.fork();
    PinkNoise pink(chRng);
    BrownNoise brown(chRng);
    Wander swellLfo(chRng, 0.3);
    Svf washHp;
    washHp.set(500.0, 0.7);
    OnePole washLp(9000.0), patterLp(200.0);

    struct Drop {
      Osc osc;
      double hz = 0, chirp = 0;
      float amp = 0, fall = 0;
    };
    std::array<Drop, 12> drops{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
      float wash = washLp.lowpass(washHp.high(pink.next())) * (1.0f + 0.15f * swellLfo.next());
      float patter = patterLp.lowpass(brown.next()) * 1.5f;
      // Ticks on leaves and roofs, and now and then a heavier drop in a puddle.
      if (chRng.uniform() < 180.0 / kRate) {
        Drop& d = drops[next++ % drops.size()];
        d.osc = Osc(chRng.uniform());
        d.hz = chRng.range(2000.0, 7000.0);
        d.chirp = 1.0;
        d.amp = static_cast<float>(0.8 * std::pow(chRng.uniform(), 3.0));
        d.fall = static_cast<float>(std::exp(-1.0 / (chRng.range(0.002, 0.006) * kRate)));
      } else if (chRng.uniform() < 6.0 / kRate) {
        Drop& d = drops[next++ % drops.size()];
        d.osc = Osc(0.0);
        d.hz = chRng.range(700.0, 1400.0);
        d.chirp = std::exp(std::log(1.4) / (0.015 * kRate));  // rises 40 % in 15 ms
        d.amp = 0.3f;
        d.fall = static_cast<float>(std::exp(-1.0 / (0.01 * kRate)));
      }
      float ticks = 0.0f;
      for (Drop& d : drops) {
        if (d.amp < 1e-4f) continue;
        ticks += d.amp * d.osc.sine(d.hz);
        d.hz *= d.chirp;
        d.amp *= d.fall;
      }
      (*ch)[i] = wash + 0.3f * patter + 0.5f * ticks;
    }
  }
  return s;
}

}  // namespace soundgen

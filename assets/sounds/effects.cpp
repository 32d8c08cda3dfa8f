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
  // A heavy charge through a wide bore: a broad muzzle blast over a low boom that drops in pitch, then the
  // field answers with a short, dark roll. Everything is gone well inside a second.
  Rng rng(seed);
  std::vector<float> dry(framesFor(0.8));
  OnePole blastLp(5500.0), tailLp1(700.0), tailLp2(700.0);
  Svf body, boomHp, topLp;
  body.set(650.0, 0.6);
  boomHp.set(40.0, 0.7);
  topLp.set(10000.0, 0.6);  // a rounded edge, so the encoders do not ring past full scale
  Osc thump;
  for (std::size_t i = 0; i < dry.size(); ++i) {
    double t = double(i) / kRate;
    float w = rng.noise();
    float blast = blastLp.lowpass(w) * decay(t, 0.006);
    float mids = body.band(w) * 3.0f * decay(t, 0.045);
    float boom = thump.sine(55.0 + 70.0 * std::exp(-t / 0.03)) * decay(t, 0.09);
    float tail = tailLp2.lowpass(tailLp1.lowpass(w)) * 5.0f * swell(t, 0.015, 0.14);
    dry[i] = topLp.low(boomHp.high(drive(1.3f * blast + 1.2f * mids + 1.1f * boom + 0.6f * tail, 2.2f)));
  }
  Stereo s = outdoors(dry, 0.6, 3000.0, 0.3f);
  addEcho(s, dry, 0.17, 0.21, 0.12f);
  return s;
}

Stereo renderRifle(std::uint64_t seed) {
  // A light, fast round: the bullet's crack and a tight report, then the bolt slamming back and home.
  Rng rng(seed);
  std::vector<float> dry(framesFor(0.55));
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
    float body = report.band(w) * 3.0f * decay(t, 0.035);
    float boom = thump.sine(90.0 + 110.0 * std::exp(-t / 0.01)) * decay(t, 0.04);
    float tail = tailLp.lowpass(w) * 2.5f * swell(t, 0.008, 0.1);
    dry[i] = topLp.low(boomHp.high(drive(1.3f * crack + 1.0f * body + 0.7f * boom + 0.5f * tail, 2.6f)));
  }
  // The bolt: two metallic clicks, back and home, each a few ringing modes of the steel.
  const struct {
    double at;
    float gain;
  } clicks[] = {{0.085, 0.35f}, {0.118, 0.5f}};
  for (const auto& click : clicks) {
    const double modes[] = {2300.0, 3700.0, 5200.0, 7900.0};
    std::size_t first = framesFor(click.at);
    for (std::size_t k = 0; k < framesFor(0.03) && first + k < dry.size(); ++k) {
      double t = double(k) / kRate;
      float ring = 0.0f;
      for (int m = 0; m < 4; ++m) ring += fastSin(modes[m] * t + 0.17 * m) * decay(t, 0.004 / (1 + 0.4 * m));
      dry[first + k] += click.gain * (0.6f * ring + 0.5f * rng.noise() * decay(t, 0.0008));
    }
  }
  Stereo s = outdoors(dry, 0.5, 2500.0, 0.18f);
  addEcho(s, dry, 0.12, 0.15, 0.1f);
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
  } caws[] = {{0.04, 0.36, 1.0, 0.25, 0.45}, {0.58, 0.27, 1.08, 0.32, 0.35}, {1.06, 0.5, 0.9, 0.18, 0.7}};
  for (const auto& caw : caws) {
    double length = caw.length * rng.range(0.95, 1.05);
    double f0 = rng.range(480.0, 540.0) * caw.pitch;
    Osc pulse(rng.uniform()), saw(rng.uniform()), rough(rng.uniform());
    Wander jitter(rng, 40.0), shimmer(rng, 90.0);
    Svf f1, f2, f3, breath;
    f1.set(1100.0 * caw.pitch, 4.0);
    f2.set(1850.0, 5.0);
    f3.set(2900.0, 6.0);
    breath.set(2000.0, 0.9);
    Adsr env{0.015, 0.22, 0.7, 0.07};
    std::size_t first = framesFor(caw.start), count = framesFor(length + 0.1);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double t = double(k) / kRate;
      double u = t / length;
      // Pitch bends up into the caw and sags at its end; the jitter makes it harsh.
      double hz = f0 * (0.82 + caw.bend * std::sin(kPi * std::min(1.0, u * 1.6)) - 0.14 * std::max(0.0, u - 0.65)) *
                  (1.0 + 0.035 * jitter.next());
      float src = 0.6f * pulse.pulse(hz, 0.18) + 0.4f * saw.saw(hz);
      // Rasp: every other glottal cycle weaker (a subharmonic growl) and bursts of breath noise on each pulse.
      float growl = rough.sine(hz * 0.5);
      src *= 1.0f + static_cast<float>(caw.rasp) * (0.6f * growl + 0.3f * shimmer.next());
      float voice = f1.band(src) + 0.7f * f2.band(src) + 0.4f * f3.band(src) + 0.1f * src;
      float pulseGate = 0.5f + 0.5f * static_cast<float>(pulse.phase() < 0.3);
      voice += static_cast<float>(caw.rasp) * 0.5f * pulseGate * breath.band(rng.noise());
      dry[first + k] += static_cast<float>(env.at(t, length)) * drive(voice, 2.0f);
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
    Osc tone(rng.uniform()), vib(rng.uniform()), trill(rng.uniform());
    Wander vibRate(rng, 6.0), vibDepth(rng, 4.0), catchInVoice(rng, 11.0);
    Svf breath;
    std::size_t first = framesFor(c.start), count = framesFor(c.length);
    for (std::size_t k = 0; k < count && first + k < dry.size(); ++k) {
      double u = double(k) / count;
      // A fast climb to the peak pitch, then a long slide down: the scream.
      double hz = u < 0.15 ? c.from + (c.peak - c.from) * (u / 0.15) : c.peak + (c.to - c.peak) * ((u - 0.15) / 0.85);
      // The vibrato never settles: its rate wanders between about 16 and 34 Hz, its depth breathes, and
      // now and then the voice catches.
      const float rate = vibRate.next();
      hz *= 1.0 + (0.025 + 0.02 * vibDepth.next()) * vib.sine(25.0 + 9.0 * rate) +
            0.012 * catchInVoice.next();
      if (k % 32 == 0) breath.set(hz, 3.0);
      double ph = tone.phase();
      float v = fastSin(ph) + 0.45f * fastSin(2 * ph) + 0.22f * fastSin(3 * ph) + 0.1f * fastSin(4 * ph);
      tone.sine(hz);
      float am = 1.0f - 0.35f * (0.5f + 0.5f * trill.sine(21.0 + 6.0 * rate));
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
  const std::size_t n = framesFor(3.8);
  Stereo s(n);
  // The core, the same in both ears: a thump that drops from 120 to 60 Hz under the blast itself, noise
  // low-passed ever darker and driven hard so it roars and breaks up in the mids.
  std::vector<float> core(n);
  Svf blastLp, blastLp2;
  Osc thump;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    if (i % 32 == 0) {
      double cutoff = 500.0 + 2600.0 * std::exp(-t / 0.35);
      blastLp.set(cutoff, 0.7);
      blastLp2.set(cutoff, 0.7);
    }
    float w = rng.noise();
    float roar = drive(6.0f * blastLp2.low(blastLp.low(w)) * swell(t, 0.002, 0.7), 2.5f);
    float low = thump.sine(60.0 + 60.0 * std::exp(-t / 0.12)) * swell(t, 0.003, 0.35);
    float snap = w * decay(t, 0.008);
    core[i] = 0.9f * roar + 0.8f * low + 0.5f * snap;
  }
  s.addMono(core, 0, 1.0f, 0.0f);

  // Each ear hears its own rolling rumble, supporting the core from below, and the crackle of burning debris.
  for (std::vector<float>* ch : {&s.left, &s.right}) {
    Rng chRng = rng.fork();
    BrownNoise brown(chRng);
    Wander roll(chRng, 6.0);
    Svf rumbleLp, crackleBand, floorHp;
    floorHp.set(40.0, 0.7);
    float crackle = 0.0f;
    double crackleHz = 1200.0;
    for (std::size_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      if (i % 32 == 0) rumbleLp.set(80.0 + 300.0 * std::exp(-t / 0.4), 0.7);
      float rumble = rumbleLp.low(brown.next()) * 5.0f * swell(t, 0.03, 1.0) * (1.0f + 0.4f * roll.next());
      double rate = t > 0.02 ? 180.0 * std::exp(-t / 0.7) + 8.0 * std::exp(-t / 2.0) : 0.0;
      if (chRng.uniform() < rate / kRate) {
        crackle = static_cast<float>(chRng.range(0.2, 0.8));
        crackleHz = chRng.range(700.0, 2600.0);
        crackleBand.set(crackleHz, 2.0);
      }
      crackle *= 0.995f;  // ~4 ms per crackle
      float v = (*ch)[i] + rumble + crackleBand.band(chRng.noise() * crackle) * 4.0f;
      (*ch)[i] = floorHp.high(drive(v, 1.4f));
    }
  }
  Stereo in = s;
  Reverb field(2.0, 3000.0, 1.2, 0.03);
  field.process(in, s, 0.3f);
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
    Wander swellLfo(chRng, 0.3);
    OnePole washLp1(900.0), washLp2(900.0), washHp(120.0);

    // Drops: many small ticks on leaves and stones at scattered pitches, and now and then a heavier drop
    // in a puddle that rises in pitch as its bubble rings.
    struct Drop {
      Osc osc;
      double hz = 0, chirp = 0;
      float amp = 0, fall = 0;
    };
    std::array<Drop, 48> drops{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
      float wash = washHp.highpass(washLp2.lowpass(washLp1.lowpass(pink.next()))) * 1.5f *
                   (1.0f + 0.2f * swellLfo.next());
      if (chRng.uniform() < 900.0 / kRate) {
        Drop& d = drops[next++ % drops.size()];
        d.osc = Osc(chRng.uniform());
        // Pitches spread over three octaves, the low ones rarer.
        d.hz = 1200.0 * std::pow(2.0, 3.0 * std::sqrt(chRng.uniform()));
        d.chirp = 1.0 + chRng.range(0.0, 0.00004);
        d.amp = static_cast<float>(0.7 * std::pow(chRng.uniform(), 2.5));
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
  }
  return s;
}

}  // namespace soundgen

// Finishing a rendered sound: DC removal, fades, loudness measurement, peak limiting and seamless loops.
#pragma once

#include "synth.h"

namespace soundgen {

// How loud a finished sound is, measured the way the content check measures it.
enum class Loudness {
  kLoudestMoment,  // highest mean square followed over 50 ms: short effects with silence around them
  kOverall,        // RMS of the whole sound: music
};

struct MasterTarget {
  Loudness measure;
  double loudnessDb;  // dBFS the measure is brought to
  double ceilingDb;   // no sample above this (leaves room for the encoder's overshoot)
  double fadeIn;      // seconds; 0 for none (a loop that must join its own end)
  double fadeOut;
};

double peakDb(const Stereo& s);
double overallRmsDb(const Stereo& s);
double loudestMomentDb(const Stereo& s);  // 50 ms time constant, loudest channel

void removeDc(Stereo& s);
void scale(Stereo& s, double gain);
void applyFades(Stereo& s, double in, double out);
// Look-ahead peak limiter: no sample above `ceilingDb`, gain changes smooth enough not to click.
void limit(Stereo& s, double ceilingDb);
// Crossfades the last `overlap` seconds into the start and drops them: the result plays seamlessly in a loop.
void makeLoop(Stereo& s, double overlap);

void master(Stereo& s, const MasterTarget& target);

}  // namespace soundgen

// Finishing a rendered sound: DC removal, fades, loudness measurement, peak limiting and seamless loops.
#pragma once

#include "synth.h"

namespace soundgen {

// How the loudness of a finished sound is judged, both as heard (K-weighted, EBU R 128).
enum class Loudness {
  kMomentaryMax,  // the loudest 400 ms: short effects with silence around them
  kIntegrated,    // the whole sound, gated: music and steady loops
};

struct MasterTarget {
  Loudness measure;
  double lufs;        // loudness the measure is brought to
  double ceilingDb;   // no sample above this (leaves room for the encoder's overshoot)
  double fadeIn;      // seconds; 0 for none (a loop that must join its own end)
  double fadeOut;
};

double peakDb(const Stereo& s);
double overallRmsDb(const Stereo& s);
double loudnessOf(const Stereo& s, Loudness measure);  // LUFS

void removeDc(Stereo& s);
void scale(Stereo& s, double gain);
void applyFades(Stereo& s, double in, double out);
// Look-ahead peak limiter: no sample above `ceilingDb`, gain changes smooth enough not to click.
void limit(Stereo& s, double ceilingDb);
// Crossfades the last `overlap` seconds into the start and drops them: the result plays seamlessly in a loop.
void makeLoop(Stereo& s, double overlap);

void master(Stereo& s, const MasterTarget& target);

}  // namespace soundgen

// The written music of a piece: notes on tracks, a small note notation, chords, and the form's sections.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Note {
  double beat;   // from the start of the piece
  double beats;  // how long the key is held
  int pitch;     // MIDI note number (unused by unpitched drums)
  float velocity;
  float tone = 0.5f;  // 0…1: the instrument's colour for this note (a filter's opening, a bow's pressure)
};

// What an instrument is told about one note when it plays it.
struct Strike {
  double hz;
  double seconds;  // how long the note is held
  float velocity;
  float tone;
  double brightness;  // the track's overall colour
};

// An instrument renders one note into a mono buffer that starts at the note's onset.
using Instrument = std::vector<float> (*)(const Strike& strike, Rng& rng);

struct Track {
  Instrument instrument;
  float gain;
  float pan;          // -1 left … +1 right
  float send;         // share sent to the hall
  bool pitched = true;  // drums are not: their notes carry no melody or harmony
  bool wide = false;  // right side slightly late: a wide, soft image for sustained sounds
  double brightness = 1.0;
  std::vector<Note> notes = {};

  void add(double beat, double beats, int pitch, float velocity, float tone = 0.5f) {
    notes.push_back({beat, beats, pitch, velocity, tone});
  }
  void add(const std::vector<Note>& line) { notes.insert(notes.end(), line.begin(), line.end()); }
};

struct Section {
  std::string name;
  int bars;
};

struct Score {
  double bpm;
  double reverbSeconds, reverbDamping;
  std::vector<Section> form;
  std::map<std::string, Track> tracks;

  double beatOf(const std::string& section) const;  // first beat of the named section (4 beats a bar)
};

// What each piece's composer starts from: its score and its own random numbers, with tracks and bars by name.
class Composition {
 protected:
  explicit Composition(std::uint64_t seed) : rng_(seed) {}
  Track& track(const char* name) { return score_.tracks.at(name); }
  double barBeat(const char* section, int bar) const { return score_.beatOf(section) + bar * 4.0; }

  Rng rng_;
  Score score_;
};

// Throws when a section's pitched notes, on all tracks together, repeat an earlier section of the same length
// note for note: a return must come back varied.
void requireNoCopiedSection(const Score& score);

int pitchClass(int pitch);
int pitchOf(std::string_view name);  // "c4" = 60, "f#3", "bb5"

// A melody line written out: "f#5:4 r:2 a4:2" is F sharp 5 for four sixteenths, two sixteenths' rest, A 4
// for two. The notes are held slightly short of their length (`legato` of it), from `beat` on.
std::vector<Note> line(std::string_view text, double beat, float velocity, double legato = 0.92);
std::vector<Note> transposed(std::vector<Note> notes, int semitones);
double endOf(const std::vector<Note>& notes);  // the beat the last note's written length ends on

// A chord by its symbol: "D", "Bm", "A7", "F#m7", "Gmaj7", "Bdim", "Esus4", "C/E" (the bass under a slash).
struct Chord {
  int root;                // pitch class
  std::vector<int> tones;  // pitch classes, root first
  int bass;                // pitch class
};
Chord chord(std::string_view symbol);
// The chord's tones between `low` and `low + 12`, the inversion that moves least from `previous` (if any).
std::vector<int> voicing(const Chord& c, int low, const std::vector<int>& previous);
int inRegister(int pitchClassOf, int low);  // the pitch of that class at or above `low`, within an octave

// Drum hits written sixteen steps a bar: '.' rest, '1'–'9' velocity.
void hits(Track& t, std::string_view pattern, double beat, float scale, Rng& rng);

}  // namespace soundgen

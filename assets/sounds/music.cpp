// The menu music: a small composer (harmony, motifs, arrangement) and the instruments that play its score.
#include "music.h"

#include <algorithm>
#include <map>
#include <string>

namespace soundgen {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// The score
// ---------------------------------------------------------------------------------------------------------------

enum class Voice { kBrass, kBell, kLead, kPad, kStrings, kBass, kPluck, kKick, kSnare, kRim, kHat, kOpenHat, kCrash, kTimpani, kRiser };

// Times are in quarter-note beats with four to the bar, so a sixteenth is 0.25 and bar index 3
// starts at beat 12. The score stays free of tempo until perform() multiplies by the seconds per
// beat.
struct Note {
  double beat;   // from the start of the piece
  double beats;  // how long the key is held
  int pitch;     // MIDI note number (unused by the drums)
  float velocity;
};

// Composer::compose() fills this by position and relies on the defaults for the trailing fields,
// so a new field belongs at the end, or those lists must change with it.
struct Track {
  Voice voice;
  float gain;
  float pan;          // -1 left … +1 right
  float send;         // share sent to the reverb
  bool wide = false;  // right side slightly late: a wide, soft image for pads
  double brightness = 1.0;
  std::vector<Note> notes = {};
};

// All the qualities are triads. voiceChord() and arp() depend on that: they index three chord
// tones directly.
enum class Quality { kMajor, kMinor, kDiminished, kSus4 };
struct Chord {
  int root;  // semitones above the key's tonic
  Quality quality;
};
constexpr Chord maj(int root) { return {root, Quality::kMajor}; }
constexpr Chord min(int root) { return {root, Quality::kMinor}; }
constexpr Chord dim(int root) { return {root, Quality::kDiminished}; }
constexpr Chord sus(int root) { return {root, Quality::kSus4}; }

// Semitones above the chord's root, in root, middle, fifth order. No two tones of a chord lie a
// semitone apart, which Harmony::scale() relies on when it moves a note onto a chord tone.
std::vector<int> intervals(Quality q) {
  switch (q) {
    case Quality::kMajor: return {0, 4, 7};
    case Quality::kMinor: return {0, 3, 7};
    case Quality::kDiminished: return {0, 3, 6};
    case Quality::kSus4: return {0, 5, 7};
  }
  // Reached only by a value outside the enumeration; it gives the function a defined result on
  // that path too.
  return {0, 4, 7};
}

// The remainder in C++ takes the sign of the dividend, so -1 % 12 is -1. Adding 12 and reducing
// again gives 11, which makes differences such as `c - pc` usable here.
int pitchClass(int p) { return ((p % 12) + 12) % 12; }

// ---------------------------------------------------------------------------------------------------------------
// The style of a piece and its sections
// ---------------------------------------------------------------------------------------------------------------

using Cell = std::vector<std::pair<int, int>>;  // one bar: (onset, length) in sixteenths

enum class Melody { kNone, kHint, kVerse, kChorus, kBridge, kEnding };

// Melodies are laid out in two-bar slots, so `bars` is a multiple of two, and four or more where a
// melody is asked for. `chords` must not be empty, because perBar() takes a remainder by its size.
struct Section {
  int bars;
  std::vector<Chord> chords;  // one per bar, repeated when shorter than the section
  int drums;                  // 0 none, 1 light, 2 full, 3 full with extras
  bool bass, pad, arp;
  Melody melody;
  bool fill = false;   // drum fill in the last bar
  bool riser = false;  // noise swell into the next section
};

// How a piece announces a full section: each piece its own, so the three never sound alike at their peaks.
enum class Lift {
  kCrash,         // a cymbal crash on the downbeat (and a final crash)
  kTimpaniRoll,   // a timpani roll swelling through the last two beats before, a stroke on the downbeat
  kNone,          // the drums simply come in; the piece ends on its last chord alone
};

// The composer and Harmony keep references to this, so it must outlive both. `cells` and `steps`
// must not be empty, and neither may a cell, since makeMotif() draws from them and reads a cell's
// last note.
struct Style {
  Lift lift = Lift::kCrash;
  double bpm;
  int tonic;               // MIDI pitch of the key note in the bass octave
  std::vector<int> scale;  // pitch classes above the tonic
  int melodyLow, melodyHigh, melodyAnchor;
  std::vector<Cell> cells;
  std::vector<int> steps;  // melodic steps to draw from (scale steps)
  bool fanfare;            // motifs open with a leap up
  // Drum patterns, sixteen steps a bar: '.' rest, '1'–'9' velocity. Index by intensity 1..3.
  std::array<std::string, 4> kick, snare, hat, openHat;
  Voice snareVoice;
  // Exactly sixteen characters are needed, one per sixteenth: Composer::bass() reads all sixteen
  // positions without checking the length.
  std::string bass;  // 'R' root, 'F' fifth, 'O' octave, 'A' approach to the next root, '-' hold, '.' rest
  double bassGate;
  // Indexes run from 0 to 4: the three voiced chord tones from the bottom up, then the lowest two
  // again an octave higher. The list restarts at each bar.
  std::vector<int> arp;  // chord-tone indexes, one per arp step
  int arpStep;           // sixteenths per arp note
  Voice arpVoice, lead, hintVoice;
  bool timpani;      // timpani mark the quiet sections' beats
  double padBrightness;
  double reverbSeconds, reverbDamping;
};

// ---------------------------------------------------------------------------------------------------------------
// Harmony helpers
// ---------------------------------------------------------------------------------------------------------------

class Harmony {
 public:
  // The chord list must hold at least one chord, as at() clamps to its last index.
  Harmony(const Style& style, std::vector<Chord> perBar) : style_(style), chords_(std::move(perBar)) {}

  // A bar outside the piece takes the nearest chord, so looking one bar ahead needs no check by
  // the caller.
  const Chord& at(int bar) const { return chords_[std::clamp(bar, 0, int(chords_.size()) - 1)]; }
  std::vector<int> tones(int bar) const {
    std::vector<int> pcs;
    for (int i : intervals(at(bar).quality)) pcs.push_back(pitchClass(style_.tonic + at(bar).root + i));
    return pcs;
  }
  // The key's scale bent to the chord: a scale note a semitone from a chord tone gives way to it,
  // so passing notes never rub against borrowed chords.
  std::vector<int> scale(int bar) const {
    // In D major (tonic 38) over maj(8), the chord is {10, 2, 5} and the scale {2, 4, 6, 7, 9, 11,
    // 1}. 4 and 6 become 5, 9 and 11 become 10, and 1 becomes 2, leaving {2, 5, 7, 10}. The result
    // can therefore have fewer notes than the key, and one melodic step over such a chord covers
    // more semitones.
    std::vector<int> chord = tones(bar), out;
    for (int s : style_.scale) {
      int pc = pitchClass(style_.tonic + s);
      // Decided before the loop, so that a note which is itself a chord tone stays put whatever
      // its neighbours are.
      bool inChord = std::count(chord.begin(), chord.end(), pc) > 0;
      for (int c : chord)
        if (!inChord && (pitchClass(c - pc) == 1 || pitchClass(pc - c) == 1)) pc = c;
      out.push_back(pc);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  // Searches outward one semitone at a time and tries the lower side first, so a tie goes down:
  // between 60 and 62, pitch 61 becomes 60. Distances up to 11 cover every pitch class, so the
  // last return is for an empty list.
  static int nearest(int pitch, const std::vector<int>& pcs) {
    for (int d = 0; d < 12; ++d) {
      if (std::count(pcs.begin(), pcs.end(), pitchClass(pitch - d))) return pitch - d;
      if (std::count(pcs.begin(), pcs.end(), pitchClass(pitch + d))) return pitch + d;
    }
    return pitch;
  }
  // Snaps to the list first and then counts only notes that belong to it: from 61 in C major, one
  // step up is 60, then 62. With zero steps it only snaps. The list must not be empty when steps
  // are asked for, or the walk would not end.
  static int move(int pitch, int steps, const std::vector<int>& pcs) {
    int p = nearest(pitch, pcs);
    while (steps > 0) {
      do ++p; while (!std::count(pcs.begin(), pcs.end(), pitchClass(p)));
      --steps;
    }
    while (steps < 0) {
      do --p; while (!std::count(pcs.begin(), pcs.end(), pitchClass(p)));
      ++steps;
    }
    return p;
  }
  // The lowest pitch at or above `octaveBase` with the chord root's pitch class, so the result
  // stays within the twelve semitones from there. With tonic 38 and base 36, a chord on 7 gives
  // 45, while one on 10 would be 48 and wraps to 36.
  int root(int bar, int octaveBase) const { return octaveBase + pitchClass(style_.tonic + at(bar).root - octaveBase); }

 private:
  const Style& style_;
  std::vector<Chord> chords_;
};

// ---------------------------------------------------------------------------------------------------------------
// Motifs
// ---------------------------------------------------------------------------------------------------------------

struct Motif {
  // The first note's `step` stays 0 and is not used, since melody() places that note from the
  // anchor.
  struct Step {
    int onset, length, step;  // sixteenths within two bars; scale steps from the previous note
  };
  std::vector<Step> notes;
};

// Joins two one-bar rhythms and then draws the melodic steps. The motif holds relative steps and
// no pitches, so the same motif can be played from another height, inverted or over other chords.
Motif makeMotif(Rng& rng, const Style& style, bool longNotes) {
  auto pick = [&](bool ending) {
    // Drawing by rejection with a limit. For long notes, cells of more than three notes are
    // refused during the first 40 tries and allowed in the last ten, so a style without slow cells
    // still gets a motif.
    for (int tries = 0; tries < 50; ++tries) {
      const Cell& c = style.cells[rng.below(int(style.cells.size()))];
      bool slow = c.size() <= 3;
      if (longNotes && !slow && tries < 40) continue;
      // The second bar must end on a note of at least a quarter, so the motif comes to rest before
      // the next one starts.
      if (ending && c.back().second < 4) continue;
      return c;
    }
    return style.cells.front();
  };
  Cell first = pick(false), second = pick(true);
  Motif m;
  for (auto [on, len] : first) m.notes.push_back({on, len, 0});
  for (auto [on, len] : second) m.notes.push_back({16 + on, len, 0});
  // Running height in scale steps above the first note. It is kept between -4 and 5 by turning a
  // step round when it would leave that range: at height 4 a step of 2 would reach 6, so it
  // becomes -2 and lands on 2.
  int height = 0;
  for (std::size_t i = 1; i < m.notes.size(); ++i) {
    int s = style.steps[rng.below(int(style.steps.size()))];
    // The leap replaces a step that has already been drawn, so the random sequence takes that draw
    // in both kinds of style.
    if (i == 1 && style.fanfare) s = rng.chance(0.5) ? 3 : 4;
    if (height + s > 5 || height + s < -4) s = -s;
    height += s;
    m.notes[i].step = s;
  }
  return m;
}

// melodyFor() writes these by position: shift, invert, cadence, fragment, augment, velocity. Four
// of them are neighbouring flags, so changing their order would silently alter the melodies.
struct Variation {
  int shift = 0;  // scale steps above the anchor
  bool invert = false;
  bool cadence = false;  // end on the chord's root, held to the end of the two bars
  bool fragment = false;  // first bar twice
  bool augment = false;   // twice as slow: four bars
  float velocity = 0.8f;
};

// ---------------------------------------------------------------------------------------------------------------
// The composer: fills the tracks section by section
// ---------------------------------------------------------------------------------------------------------------

class Composer {
 public:
  // Both arguments are kept by reference and must live until compose() has returned. The three
  // motifs come from one generator in this order, so swapping the lines or adding a draw between
  // them gives a different piece for the same seed.
  Composer(const Style& style, const std::vector<Section>& sections, std::uint64_t seed)
      : style_(style), sections_(sections), rng_(seed), harmony_(style, perBar(sections)) {
    motifA_ = makeMotif(rng_, style, false);
    motifB_ = makeMotif(rng_, style, false);
    motifC_ = makeMotif(rng_, style, true);
  }

  // Meant for a single call per composer: it moves the tracks out at the end, and the generator
  // and the last chord voicing carry on from where they stopped.
  std::map<std::string, Track> compose();

 private:
  // Flattens the sections into one chord per bar of the whole piece, so the rest of the composer
  // can use plain bar numbers. Four chords in an eight-bar section are played twice.
  static std::vector<Chord> perBar(const std::vector<Section>& sections) {
    std::vector<Chord> out;
    for (const Section& s : sections)
      for (int b = 0; b < s.bars; ++b) out.push_back(s.chords[b % s.chords.size()]);
    return out;
  }
  void add(Track& t, double beat, double beats, int pitch, float velocity) {
    t.notes.push_back({beat, beats, pitch, velocity});
  }
  void melody(Track& t, int bar, const Motif& m, const Variation& v);
  void melodyFor(const Section& s, int bar);
  void drums(const Section& s, int bar, bool lastBar, bool finalBar);
  void bass(int bar, bool finalBar, float velocity);
  void voiceChord(int bar);
  void pad(int bar, double beats, float velocity);
  void arp(int bar, float velocity);

  const Style& style_;
  const std::vector<Section>& sections_;
  Rng rng_;
  Harmony harmony_;
  Motif motifA_, motifB_, motifC_;
  // The chord last voiced, lowest note first. It is the reference for the next voicing and the
  // source of the notes for pad() and arp().
  std::vector<int> voicing_;
  std::map<std::string, Track> tracks_;
};

// Turns a motif into notes from `bar` on. The pitch is carried from note to note, so a snap to a
// chord tone, or a fold by an octave into the melody's range, also moves what follows.
void Composer::melody(Track& t, int bar, const Motif& m, const Variation& v) {
  const int scaleBy = v.augment ? 2 : 1;
  std::vector<Motif::Step> notes = m.notes;
  if (v.fragment) {
    // Only notes of the first bar are kept, then repeated 16 sixteenths later. The size is taken
    // before the loop because the list grows inside it. The repeat's first note goes one step down
    // from the note before it, as its own step is 0.
    notes.erase(std::remove_if(notes.begin(), notes.end(), [](const Motif::Step& n) { return n.onset >= 16; }), notes.end());
    std::size_t n = notes.size();
    for (std::size_t i = 0; i < n; ++i) notes.push_back({notes[i].onset + 16, notes[i].length, i == 0 ? -1 : notes[i].step});
  }
  // The anchor is moved in the scale of the starting bar, so the same shift can mean different
  // semitones over different chords.
  int pitch = Harmony::move(style_.melodyAnchor, v.shift, harmony_.scale(bar));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    int onset = notes[i].onset * scaleBy;
    int length = notes[i].length * scaleBy;
    int b = bar + onset / 16;
    // Looks up the scale of the bar this note falls in, since a motif crosses a bar line and
    // usually a chord change. An augmented note at onset 20 is played at 40, which is the third
    // bar.
    if (i > 0) pitch = Harmony::move(pitch, v.invert ? -notes[i].step : notes[i].step, harmony_.scale(b));
    // The first and third beats of the bar. Notes there are pulled to a chord tone, which keeps
    // the tune in the harmony while those between may pass freely. It is judged after the
    // augmentation, so it follows where the note really sounds.
    bool strong = onset % 8 == 0;
    if (strong || i == 0) pitch = Harmony::nearest(pitch, harmony_.tones(b));
    bool last = i + 1 == notes.size();
    if (last && v.cadence) {
      int root = pitchClass(style_.tonic + harmony_.at(b).root);
      pitch = Harmony::nearest(pitch, {root});
      // Fills the phrase to its end: an onset of 28 leaves 4 sixteenths, and the same note
      // augmented sits at 56 and gets 8.
      length = 32 * scaleBy - onset;
    }
    while (pitch > style_.melodyHigh) pitch -= 12;
    while (pitch < style_.melodyLow) pitch += 12;
    float vel = v.velocity * (strong ? 1.0f : 0.85f) * static_cast<float>(rng_.range(0.93, 1.05));
    // The key is released at 94 % of the length, leaving a small gap so that a repeated pitch is
    // heard as a new note.
    add(t, bar * 4.0 + onset / 4.0, length / 4.0 * 0.94, pitch, vel);
  }
}

// Chooses which motif plays in which two-bar slot. Phrases that close a section carry the cadence
// flag, so they come home to the chord's root, and the ones before stay open.
void Composer::melodyFor(const Section& s, int bar) {
  Track& lead = tracks_["lead"];
  Track& hint = tracks_["hint"];
  auto at = [&](int slot) { return bar + 2 * slot; };
  switch (s.melody) {
    case Melody::kNone: break;
    case Melody::kHint:
      // The last two-bar slot of a section: with four bars this is slot 1, the third and fourth
      // bars, so the call leads straight into what follows.
      melody(hint, at(s.bars / 2 - 1), motifA_, {0, false, true, false, false, 0.55f});
      break;
    case Melody::kVerse:
      melody(lead, at(0), motifA_, {0, false, false, false, false, 0.75f});
      // The same motif one scale step higher, then a second motif higher still, and the first one
      // back at the anchor to close: a rise and a return over eight bars.
      melody(lead, at(1), motifA_, {1, false, false, false, false, 0.75f});
      if (s.bars >= 8) {
        melody(lead, at(2), motifB_, {2, false, false, false, false, 0.8f});
        melody(lead, at(3), motifA_, {0, false, true, false, false, 0.75f});
      }
      break;
    case Melody::kChorus:
      melody(lead, at(0), motifC_, {3, false, false, false, false, 0.9f});
      // Repeats just the first bar of the motif, a step higher, which tightens the phrase before
      // the full motif returns.
      melody(lead, at(1), motifC_, {4, false, false, true, false, 0.9f});
      if (s.bars >= 8) {
        melody(lead, at(2), motifC_, {3, false, false, false, false, 0.95f});
        melody(lead, at(3), motifB_, {2, false, true, false, false, 0.9f});
      }
      break;
    case Melody::kBridge:
      melody(hint, at(0), motifB_, {0, true, false, false, false, 0.7f});
      melody(hint, at(1), motifB_, {-1, true, true, false, false, 0.7f});
      // Augmented, so this one phrase lasts four bars and fills both remaining slots.
      if (s.bars >= 8) melody(lead, at(2), motifA_, {2, false, true, false, true, 0.8f});
      break;
    case Melody::kEnding:
      // Four bars long because of the augmentation, so an ending section needs at least four.
      melody(lead, at(0), motifA_, {0, false, true, false, true, 0.8f});
      break;
  }
}

// Writes one bar of percussion. The final bar replaces the pattern altogether, and it is tested
// first so that a piece can end on a stroke even if its last section has no drums.
void Composer::drums(const Section& s, int bar, bool lastBar, bool finalBar) {
  double b0 = bar * 4.0;
  // Digits become velocities in ninths, with a small random spread: '9' is about 1.0 and '5' about
  // 0.56. Other characters are rests. The pitch is 0 because these voices do not use one.
  auto hits = [&](const std::string& pattern, Track& t, float scale) {
    for (int i = 0; i < 16 && i < int(pattern.size()); ++i)
      if (pattern[i] >= '1' && pattern[i] <= '9')
        add(t, b0 + i / 4.0, 0.25, 0, scale * (pattern[i] - '0') / 9.0f * static_cast<float>(rng_.range(0.92, 1.04)));
  };
  if (finalBar) {
    if (style_.lift == Lift::kNone) return;
    add(tracks_["kick"], b0, 1, 0, 1.0f);
    if (style_.lift == Lift::kCrash) add(tracks_["crash"], b0, 1, 0, 1.0f);
    add(tracks_["timpani"], b0, 2, harmony_.root(bar, style_.tonic - 3), 1.0f);
    return;
  }
  if (s.drums == 0) return;
  int level = std::clamp(s.drums, 1, 3);
  // `root - 5` has the pitch class of the chord's fifth, an octave below it, so the drum swings
  // between root and fifth as a pair of tuned kettledrums would.
  if (level == 1 && style_.timpani) {
    int root = harmony_.root(bar, style_.tonic - 3);
    add(tracks_["timpani"], b0, 1, root, 0.75f);
    add(tracks_["timpani"], b0 + 2.5, 0.5, root - 5, 0.45f);
    add(tracks_["timpani"], b0 + 3, 1, root - 5, 0.6f);
  }
  bool filling = lastBar && s.fill;
  std::string kick = style_.kick[level], snare = style_.snare[level];
  // Guarantees that positions 8 to 15 exist before the fill writes to them, however short the
  // style's pattern is.
  snare.resize(16, '.');
  if (filling) {
    // Integer division gives the digits 3, 3, 4, 5, 6, 6, 7, 8. They replace the second half of
    // the normal pattern, and the first half still plays.
    for (int i = 8; i < 16; ++i) snare[i] = char('3' + (i - 8) * 6 / 8);  // crescendo of sixteenths
    add(tracks_["timpani"], b0 + 3.5, 0.5, harmony_.root(bar, style_.tonic - 3) + 7, 0.8f);
  }
  hits(kick, tracks_["kick"], 1.0f);
  hits(snare, tracks_["snare"], 1.0f);
  hits(style_.hat[level], tracks_["hat"], 1.0f);
  hits(style_.openHat[level], tracks_["openhat"], 1.0f);
}

// Reads the style's sixteen-step pattern against this bar's chord. The final bar ignores it and
// holds the root for the whole bar.
void Composer::bass(int bar, bool finalBar, float velocity) {
  Track& t = tracks_["bass"];
  int root = harmony_.root(bar, style_.tonic - 2);  // from a tone below the tonic up to its seventh
  if (finalBar) {
    add(t, bar * 4.0, 4.0, root, velocity);
    return;
  }
  int nextRoot = harmony_.root(bar + 1, style_.tonic - 2);
  const std::string& p = style_.bass;
  for (int i = 0; i < 16; ++i) {
    char c = p[i];
    if (c == '.' || c == '-') continue;
    // A note lasts one step plus the '-' signs behind it. In "R-----R-F---R-A-" the first R takes
    // 6 sixteenths, or 1.5 beats, and a gate of 0.9 then shortens it to 1.35.
    int len = 1;
    while (i + len < 16 && p[i + len] == '-') ++len;
    int pitch = root;
    if (c == 'F') pitch = root + 7;
    if (c == 'O') pitch = root + 12;
    // A semitone below the next bar's root, so the line slides into the chord change.
    if (c == 'A') pitch = nextRoot - 1;
    add(t, bar * 4.0 + i / 4.0, len / 4.0 * style_.bassGate, pitch, velocity * (i % 4 == 0 ? 1.0f : 0.8f));
  }
}

void Composer::voiceChord(int bar) {
  // Three chord tones around middle C, each chord the inversion closest to the one before.
  std::vector<int> pcs = harmony_.tones(bar);
  std::vector<int> best;
  // Ties go to the candidate found first, because only a strictly lower cost replaces it. The
  // opening D major chord, measured from 60, costs 11 both as 54-57-62 and as 57-62-66, and the
  // first of these is kept.
  int bestCost = 1 << 30;
  for (int inv = 0; inv < 3; ++inv) {
    // Thirteen semitones in a row hold every pitch class, so each inversion finds a starting note
    // and `best` is filled.
    for (int base = 52; base <= 64; ++base) {
      if (pitchClass(base) != pcs[inv]) continue;
      std::vector<int> v{base};
      for (int k = 1; k < 3; ++k) {
        // Climbs to the next chord tone above the last one, which gives a close chord in rising
        // order. The cost below compares voices by position and depends on that order.
        int p = v.back() + 1;
        while (pitchClass(p) != pcs[(inv + k) % 3]) ++p;
        v.push_back(p);
      }
      int cost = 0;
      for (std::size_t k = 0; k < v.size(); ++k) cost += voicing_.empty() ? std::abs(v[k] - 60) : std::abs(v[k] - voicing_[k]);
      if (cost < bestCost) bestCost = cost, best = v;
    }
  }
  // Kept from bar to bar, also where neither pad nor arpeggio plays, so that they come in close to
  // the chord that went before.
  voicing_ = best;
}

void Composer::pad(int bar, double beats, float velocity) {
  for (int p : voicing_) add(tracks_["pad"], bar * 4.0, beats, p, velocity);
}

// Plays the current voicing, so voiceChord() must have run for this bar. It works on a copy, as
// the added octave notes must not enter the voice leading.
void Composer::arp(int bar, float velocity) {
  std::vector<int> chord = voicing_;
  std::sort(chord.begin(), chord.end());
  chord.push_back(chord[0] + 12);
  chord.push_back(chord[1] + 12);
  int n = 0;
  for (int i = 0; i < 16; i += style_.arpStep, ++n) {
    int idx = style_.arp[n % style_.arp.size()];
    add(tracks_["arp"], bar * 4.0 + i / 4.0, style_.arpStep / 4.0 * 0.6, chord[idx],
        velocity * (i % 8 == 0 ? 1.0f : 0.75f));
  }
}

// Sets up the tracks first, then writes the sections in order. The other methods fetch tracks by
// name, and a name missing here would make an empty track without a proper voice. Tracks that stay
// without notes cost nothing later, as perform() skips them.
std::map<std::string, Track> Composer::compose() {
  tracks_["lead"] = {style_.lead, 0.5f, 0.05f, 0.30f};
  tracks_["hint"] = {style_.hintVoice, 0.45f, -0.25f, 0.40f};
  tracks_["pad"] = {Voice::kPad, 0.16f, 0.0f, 0.45f, true, style_.padBrightness};
  tracks_["arp"] = {style_.arpVoice, 0.25f, 0.3f, 0.30f};
  tracks_["bass"] = {Voice::kBass, 0.50f, 0.0f, 0.05f};
  tracks_["kick"] = {Voice::kKick, 0.45f, 0.0f, 0.04f};
  tracks_["snare"] = {style_.snareVoice, 0.45f, 0.08f, 0.22f};
  // Hats tick rather than hiss: little of them goes to the hall, whose tail would smear them into a steady wash.
  tracks_["hat"] = {Voice::kHat, 0.3f, 0.35f, 0.02f};
  tracks_["openhat"] = {Voice::kOpenHat, 0.2f, -0.3f, 0.03f};
  tracks_["crash"] = {Voice::kCrash, 0.3f, -0.2f, 0.25f};
  tracks_["timpani"] = {Voice::kTimpani, 0.45f, -0.1f, 0.35f};
  tracks_["riser"] = {Voice::kRiser, 0.3f, 0.0f, 0.5f, true};

  int bar = 0;
  for (std::size_t si = 0; si < sections_.size(); ++si) {
    const Section& s = sections_[si];
    bool lastSection = si + 1 == sections_.size();
    std::map<std::string, std::size_t> before;
    // Remembers where each track stood, so that the level at the end of the loop touches only
    // notes added for this section.
    for (auto& [name, t] : tracks_) before[name] = t.notes.size();
    const int firstBar = bar;
    melodyFor(s, bar);
    // A piece's opening has nothing to lift from, and a roll there would start before beat 0.
    if (s.drums >= 2 && bar > 0) {
      const float accent = s.drums >= 3 ? 1.0f : 0.8f;
      if (style_.lift == Lift::kCrash) add(tracks_["crash"], bar * 4.0, 1, 0, accent);
      if (style_.lift == Lift::kTimpaniRoll) {
        const int root = harmony_.root(bar, style_.tonic - 3);
        // Eight sixteenths growing from 0.25 to 0.81 of the accent, the last one a quarter of a
        // beat before the downbeat. They lie in the previous section's time but are written here,
        // so they take the level of the section they announce.
        for (int k = 0; k < 8; ++k) add(tracks_["timpani"], bar * 4.0 - 2.0 + k * 0.25, 0.25, root, accent * (0.25f + 0.08f * k));
        add(tracks_["timpani"], bar * 4.0, 2, root, accent);
      }
    }
    // Covers the last two bars of the section, eight beats, so a section with a riser needs at
    // least two bars.
    if (s.riser) add(tracks_["riser"], (bar + s.bars - 2) * 4.0, 8.0, 0, 1.0f);
    float intensity = 0.7f + 0.1f * s.drums;
    for (int b = 0; b < s.bars; ++b, ++bar) {
      bool finalBar = lastSection && b + 1 == s.bars;
      // Must come before pad() and arp(), which play the voicing it leaves behind.
      voiceChord(bar);
      drums(s, bar, b + 1 == s.bars, finalBar);
      if (s.bass) bass(bar, finalBar, intensity);
      // The last chord is held six beats, two beyond the bar, and sounds even if the section has
      // no pad. It is normally the last key released, and so sets the length of the piece.
      if (s.pad || finalBar) pad(bar, finalBar ? 6.0 : 4.0, intensity);
      if (s.arp && !finalBar) arp(bar, intensity);
    }
    // Sections with light drums play softer (and, through the velocity, darker) so that the full ones lift;
    // sections without drums are thin already, so they keep more of their level and stay heard: the quiet
    // passages sit about 10-14 dB under the full ones. The last chord of the piece keeps its full weight.
    const float level = std::array<float, 4>{0.8f, 0.6f, 0.88f, 1.0f}[std::clamp(s.drums, 0, 3)];
    // In the last section, notes from this beat on are left alone. Elsewhere `level` multiplies
    // `intensity`: a pad gets 0.7 × 0.8 = 0.56 without drums, 0.48 with light ones, about 0.79
    // with full ones and 1.0 at the top.
    const double finalBeat = (firstBar + s.bars - 1) * 4.0;
    for (auto& [name, t] : tracks_)
      for (std::size_t i = before[name]; i < t.notes.size(); ++i)
        if (!lastSection || t.notes[i].beat < finalBeat) t.notes[i].velocity *= level;
  }
  // A member is not moved implicitly on return, so without the explicit move the whole score would
  // be copied.
  return std::move(tracks_);
}

// ---------------------------------------------------------------------------------------------------------------
// The instruments
// ---------------------------------------------------------------------------------------------------------------

float fall(double t, double tau) { return static_cast<float>(fastExp(-t / tau)); }

// Renders one note as mono samples from its start, usually longer than the key is held, so that it
// can ring out. Starting phases and noise come from the shared generator, so one more draw in a
// voice changes the notes after it as well. In the brass, lead, bass and pluck a higher velocity
// also opens the filter, so loud notes are brighter.
std::vector<float> play(const Track& track, const Note& n, double secondsPerBeat, Rng& rng) {
  const double gate = n.beats * secondsPerBeat;
  const double hz = midiToHz(n.pitch);
  const float vel = n.velocity;
  const double bright = track.brightness;
  std::vector<float> out;
  auto sized = [&](double seconds) {
    out.assign(framesFor(seconds), 0.0f);
    return out.size();
  };

  switch (track.voice) {
    case Voice::kBrass: {
      Adsr env{0.04, 0.35, 0.8, 0.2};
      Osc a(rng.uniform()), b(rng.uniform()), sub(rng.uniform());
      Svf f;
      std::size_t len = sized(env.length(gate));
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        // Vibrato sets in after 0.25 s and is complete at 0.55 s, so short notes stay straight and
        // long ones come alive.
        double vib = 1.0 + 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * fastSin(5.5 * t);
        // The filter is reset every 16 samples, as its cutoff moves far more slowly than the
        // sound. It starts at 1.2 times the pitch, opens within about 50 ms and then eases back.
        // At full velocity the added part settles near 3300 × 0.55, about 1800 Hz.
        if (k % 16 == 0) {
          double cutoff = hz * 1.2 + (700.0 + 2600.0 * vel * bright) * (1.0 - fastExp(-t / 0.05)) * (0.55 + 0.45 * fastExp(-t / 0.35));
          f.set(cutoff, 0.8);
        }
        // Two saws 0.35 % above and below the pitch beat slowly against each other, about 3 Hz at
        // 440 Hz, which sounds like more than one player. The pulse lies an octave lower.
        float s = a.saw(hz * vib * 1.0035) + b.saw(hz * vib * 0.9965) + 0.35f * sub.pulse(hz * vib * 0.5, 0.5);
        out[k] = 0.5f * vel * f.low(s) * static_cast<float>(env.at(t, gate));
      }
      break;
    }
    case Voice::kBell: {
      double phc = rng.uniform(), phm = 0.0, phs = 0.0;
      std::size_t len = sized(gate + 1.5);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        // The modulation starts strong and fades faster than the note, so the strike is bright and
        // what remains is nearly a pure tone. The modulator runs at twice the pitch, which keeps
        // the overtones harmonic.
        double index = 1.6 * fastExp(-t / 0.25) + 0.35;
        float mod = fastSin(phm);
        float v = 0.7f * fastSin(phc + index * mod / kTwoPi) + 0.3f * fastSin(phs);
        phc += hz / kRate;
        phm += 2.0 * hz / kRate;
        phs += hz * 1.002 / kRate;
        // Three factors: the natural decay, a 2 ms rise against a click, and a faster decay once
        // the key is up. The 1.5 s added after the gate are six time constants of that last one,
        // so the buffer ends near silence.
        float env = fall(t, 0.9) * (t < 0.002 ? float(t / 0.002) : 1.0f) * (t > gate ? fall(t - gate, 0.25) : 1.0f);
        out[k] = 0.9f * vel * v * env;
      }
      break;
    }
    case Voice::kLead: {
      Adsr env{0.006, 0.25, 0.65, 0.12};
      Osc a(rng.uniform()), b(rng.uniform());
      Svf f;
      std::size_t len = sized(env.length(gate));
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        double vib = 1.0 + 0.003 * std::clamp((t - 0.2) / 0.2, 0.0, 1.0) * fastSin(6.0 * t);
        if (k % 16 == 0) f.set(hz * 2.0 + 800.0 + 3000.0 * vel * bright * fastExp(-t / 0.25), 1.1);
        float s = 0.6f * a.pulse(hz * vib, 0.35) + 0.4f * b.saw(hz * vib * 1.004);
        out[k] = 0.5f * vel * f.low(s) * static_cast<float>(env.at(t, gate));
      }
      break;
    }
    case Voice::kPad:
    case Voice::kStrings: {
      bool strings = track.voice == Voice::kStrings;
      // A fixed attack would swallow short notes. An arpeggio note of 0.3 beats at 112 bpm lasts
      // 0.16 s, so its attack shrinks from 0.18 s to about 0.05 s. The pad keeps its slow rise and
      // long release, so one chord melts into the next.
      Adsr env = strings ? Adsr{std::min(0.18, gate * 0.3), 0.6, 0.85, 0.5} : Adsr{0.45, 1.0, 0.85, 0.9};
      Osc o1(rng.uniform()), o2(rng.uniform()), o3(rng.uniform());
      Svf f;
      // A random starting point for the slow filter sweep, and for the strings' vibrato, so the
      // notes of a chord do not move in step.
      double lfo = rng.uniform();
      std::size_t len = sized(env.length(gate));
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        double vib = strings ? 1.0 + 0.003 * fastSin(5.0 * t + lfo) : 1.0;
        if (k % 32 == 0) {
          double base = strings ? 1800.0 : 900.0;
          f.set((base + hz) * bright * (1.0 + 0.25 * fastSin(0.2 * t + lfo)), 0.7);
        }
        float s = o1.saw(hz * vib * 0.994) + o2.saw(hz * vib) + o3.saw(hz * vib * 1.006);
        out[k] = 0.35f * vel * f.low(s) * static_cast<float>(env.at(t, gate));
      }
      break;
    }
    case Voice::kBass: {
      Adsr env{0.004, 0.25, 0.75, 0.06};
      Osc a(rng.uniform()), sub(rng.uniform());
      Svf f;
      std::size_t len = sized(env.length(gate));
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        if (k % 16 == 0) f.set(150.0 + hz * 2.0 + 1400.0 * vel * bright * fastExp(-t / 0.1), 1.0);
        // The sine bypasses the filter, so the fundamental keeps its weight while the saw above it
        // darkens.
        float s = f.low(a.saw(hz)) + 0.8f * sub.sine(hz);
        out[k] = 0.6f * vel * s * static_cast<float>(env.at(t, gate));
      }
      break;
    }
    case Voice::kPluck: {
      Osc a(rng.uniform()), b(rng.uniform());
      Svf f;
      std::size_t len = sized(std::min(gate, 0.6) + 0.15);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        if (k % 16 == 0) f.set(hz * 1.5 + 3500.0 * vel * bright * fastExp(-t / 0.07), 1.2);
        float s = a.saw(hz) + 0.5f * b.pulse(hz * 1.003, 0.3);
        float env = fall(t, 0.3) * (t < 0.002 ? float(t / 0.002) : 1.0f) * (t > gate ? fall(t - gate, 0.03) : 1.0f);
        out[k] = 0.5f * vel * f.low(s) * env;
      }
      break;
    }
    case Voice::kKick: {
      Osc body;
      std::size_t len = sized(0.45);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        // The pitch drops from 166 Hz towards 46 Hz with a time constant of 28 ms, which gives the
        // thump. The short noise burst added next is the beater's click.
        float s = body.sine(46.0 + 120.0 * fastExp(-t / 0.028)) * fall(t, 0.28) * (t < 0.001 ? float(t / 0.001) : 1.0f);
        s += 0.3f * rng.noise() * fall(t, 0.0015);
        out[k] = vel * s;
      }
      break;
    }
    case Voice::kSnare: {
      Osc tone(rng.uniform());
      Svf hp;
      // Only the noise passes this filter. The low body comes from the tone, so the two do not
      // muddy each other.
      hp.set(1200.0, 0.7);
      std::size_t len = sized(0.35);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        float s = 0.6f * tone.sine(190.0 * (1.0 + 0.3 * fastExp(-t / 0.01))) * fall(t, 0.05) + hp.high(rng.noise()) * fall(t, 0.12);
        out[k] = vel * s;
      }
      break;
    }
    case Voice::kRim: {
      Osc tone(rng.uniform());
      Svf band;
      band.set(2500.0, 3.0);
      std::size_t len = sized(0.1);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        out[k] = vel * (2.0f * band.band(rng.noise()) * fall(t, 0.012) + 0.6f * tone.sine(900.0) * fall(t, 0.008));
      }
      break;
    }
    case Voice::kHat:
    case Voice::kOpenHat:
    case Voice::kCrash: {
      // An open hat shorter than an eighth note at any of the tempos, so off-beat hats never join into a hiss.
      double tau = track.voice == Voice::kHat ? 0.025 : track.voice == Voice::kOpenHat ? 0.08 : 0.9;
      Svf hp;
      hp.set(track.voice == Voice::kCrash ? 4500.0 : 7200.0, 0.7);
      std::array<Osc, 4> metal{};
      const float ringing = track.voice == Voice::kCrash ? 0.15f : 0.05f;  // a hi-hat ticks more than it rings
      // Frequencies that are not multiples of one another, so together they sound like metal and
      // not like a chord.
      const double partials[] = {3120.0, 4230.0, 5390.0, 7460.0};
      std::size_t len = sized(tau * 5.0);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        float ring = 0.0f;
        for (int i = 0; i < 4; ++i) ring += metal[i].pulse(partials[i], 0.5);
        out[k] = vel * hp.high(rng.noise() + ringing * ring) * fall(t, tau) * (t < 0.0005 ? float(t / 0.0005) : 1.0f);
      }
      break;
    }
    case Voice::kTimpani: {
      // Both phases start at zero, so the strokes begin alike and build from silence. The struck
      // pitch starts 8 % high and settles, and the second partial lies a fifth above.
      Osc a(0.0), b(0.0);
      OnePole thud(400.0);
      std::size_t len = sized(1.6);
      for (std::size_t k = 0; k < len; ++k) {
        double t = double(k) / kRate;
        double f = hz * (1.0 + 0.08 * fastExp(-t / 0.04));
        float s = a.sine(f) * fall(t, 0.7) + 0.5f * b.sine(f * 1.5) * fall(t, 0.3) + thud.lowpass(rng.noise()) * fall(t, 0.02);
        out[k] = vel * s * (t < 0.002 ? float(t / 0.002) : 1.0f);
      }
      break;
    }
    case Voice::kRiser: {
      Svf band;
      std::size_t len = sized(gate);
      for (std::size_t k = 0; k < len; ++k) {
        double u = double(k) / len;
        // Sweeps from 300 to 6000 Hz by equal ratios, so the rise sounds even: halfway it is at
        // about 1340 Hz, not 3150.
        if (k % 32 == 0) band.set(300.0 * std::pow(20.0, u), 1.5);
        // The level is highest at the end, so the last hundredth is faded out to keep the cut from
        // clicking.
        float fade = u > 0.99 ? float((1.0 - u) / 0.01) : 1.0f;
        out[k] = vel * band.band(rng.noise()) * float(u * u) * fade;
      }
      break;
    }
  }
  return out;
}

// Mixes the score to stereo, track by track. A map runs in order of its keys, and the tracks share
// one generator, so renaming a track changes the random draws and with them the sound.
Stereo perform(const Style& style, std::map<std::string, Track> tracks, std::uint64_t seed, double tail) {
  Rng rng(seed);
  const double spb = 60.0 / style.bpm;
  double end = 0.0;
  for (auto& [name, t] : tracks)
    for (const Note& n : t.notes) end = std::max(end, n.beat + n.beats);
  // Long enough for the last key release plus `tail`, in which releases and the reverb die away.
  // Whatever still sounds beyond that is cut.
  Stereo mix(framesFor(end * spb + tail));
  Stereo send(mix.frames());
  const std::size_t haas = framesFor(0.011);
  std::vector<float> mono(mix.frames());  // one track at a time, reused: the pieces are long
  for (auto& [name, t] : tracks) {
    if (t.notes.empty()) continue;
    std::fill(mono.begin(), mono.end(), 0.0f);
    bool drum = t.voice == Voice::kKick || t.voice == Voice::kSnare || t.voice == Voice::kHat || t.voice == Voice::kOpenHat ||
                t.voice == Voice::kRim || t.voice == Voice::kCrash;
    for (const Note& n : t.notes) {
      // A few milliseconds of looseness, as from real hands; the drums stay tighter.
      double nudge = rng.range(-1.0, 1.0) * (drum ? 0.002 : 0.005);
      // A note on beat 0 may be nudged before the start, so it is held at zero.
      double at = std::max(0.0, n.beat * spb + nudge);
      std::vector<float> sound = play(t, n, spb, rng);
      std::size_t start = framesFor(at);
      for (std::size_t k = 0; k < sound.size() && start + k < mono.size(); ++k) mono[start + k] += sound[k];
    }
    // Equal-power panning, scaled so that a centred track gets a factor of 1.0 on both sides. A
    // track hard to one side gets about 1.41 there and nothing on the other, so its power stays
    // the same.
    double angle = (std::clamp(t.pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float gl = t.gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    const float gr = t.gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    const std::size_t lag = t.wide ? haas : 0;  // the right side a little late: a wide, soft image
    for (std::size_t i = 0; i < mono.size(); ++i) {
      float l = gl * mono[i];
      float r = i >= lag ? gr * mono[i - lag] : 0.0f;
      mix.left[i] += l;
      mix.right[i] += r;
      // The share is taken after gain and pan, so the hall hears each track at its place in the
      // mix. One reverb then serves the whole piece.
      send.left[i] += t.send * l;
      send.right[i] += t.send * r;
    }
  }
  Reverb hall(style.reverbSeconds, style.reverbDamping, 1.3, 0.025);
  hall.process(send, mix, 2.0f);
  return mix;
}

Stereo render(const Style& style, const std::vector<Section>& sections, std::uint64_t seed) {
  Composer composer(style, sections, seed);
  // The performance gets a seed of its own, derived from the piece's. With the same seed it would
  // repeat the very numbers that chose the motifs. The same `seed` still gives the same piece.
  return perform(style, composer.compose(), seed ^ 0x9E3779B97F4A7C15ull, 3.5);
}

}  // namespace

Stereo composeAgainstEvil(std::uint64_t seed) {
  Style s;
  s.bpm = 112;
  s.tonic = 38;  // D
  s.scale = {0, 2, 4, 5, 7, 9, 11};
  s.melodyLow = 67, s.melodyHigh = 88, s.melodyAnchor = 74;
  s.cells = {{{0, 6}, {6, 2}, {8, 4}, {12, 4}}, {{0, 4}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 4}, {8, 6}, {14, 2}},
             {{0, 12}, {12, 4}}, {{0, 3}, {3, 1}, {4, 4}, {8, 8}}, {{0, 8}, {8, 4}, {12, 4}}};
  // Repeats act as weights: of ten entries, three are a step up and three a step down, so the tune
  // moves mostly by neighbouring notes.
  s.steps = {1, 1, -1, -1, 2, -2, 0, 1, -1, 3};
  s.fanfare = true;
  // Index 0 is not read, because drums() returns before the patterns when a section has no drums.
  // It is there so that the intensity can be used directly as the index.
  s.kick = {"", "9.......7.......", "9.......7.7.....", "9.....7.9.7....."};
  s.snare = {"", "............6...", "....8.......8...", "....9..3....9.34"};
  s.hat = {"", "5...5...5...5...", "5.4.5.4.5.4.5.4.", "5.4.5.4.5.4.5.45"};
  s.openHat = {"", "", "", "..............6."};
  s.snareVoice = Voice::kSnare;
  s.bass = "R-----R-F---R-A-";
  s.bassGate = 0.9;
  s.arp = {0, 2, 3, 2, 1, 2, 3, 2};
  s.arpStep = 2;
  s.arpVoice = Voice::kStrings, s.lead = Voice::kBrass, s.hintVoice = Voice::kStrings;
  s.timpani = true, s.padBrightness = 1.2;
  s.reverbSeconds = 2.0, s.reverbDamping = 5000.0;

  const std::vector<Chord> verse = {maj(0), maj(7), min(9), maj(5), maj(0), maj(7), maj(5), maj(7)};
  // The chords on 8 and 10 are borrowed from the minor key. Harmony::scale() bends the melody to
  // them, so the major scale above needs no exceptions.
  const std::vector<Chord> chorus = {maj(8), maj(10), maj(0), min(9), maj(5), maj(7), maj(0), maj(0)};
  const std::vector<Chord> bridge = {min(9), maj(5), maj(0), maj(7), min(9), maj(5), maj(8), sus(7)};
  // A march in arch form: a horn call over the pad, verse, chorus, a quiet interlude for strings alone, the
  // bridge, the chorus at full strength, and a short coda. Timpani rolls, not cymbals, carry it into each chorus.
  s.lift = Lift::kTimpaniRoll;
  const std::vector<Section> sections = {
      {4, {maj(0), maj(5), min(9), maj(7)}, 0, false, true, false, Melody::kHint},
      {8, verse, 1, true, true, false, Melody::kVerse},
      {8, chorus, 2, true, true, true, Melody::kChorus, true},
      {4, {min(9), maj(5), maj(8), sus(7)}, 0, false, true, false, Melody::kHint},
      {8, bridge, 1, true, true, false, Melody::kBridge, true},
      {8, chorus, 3, true, true, true, Melody::kChorus, true},
      {4, {maj(0), maj(5), maj(8), maj(0)}, 1, true, true, false, Melody::kEnding},
  };
  return render(s, sections, seed);
}

// 40 bars at 96 bpm: the last chord ends at beat 162, or 101.25 s, and the tail follows.
Stereo composeEndOfGame(std::uint64_t seed) {
  Style s;
  s.bpm = 96;
  s.tonic = 41;  // F
  s.scale = {0, 2, 3, 5, 7, 8, 11};  // harmonic minor: the raised seventh keeps the dominant pulling home
  s.melodyLow = 65, s.melodyHigh = 84, s.melodyAnchor = 72;
  s.cells = {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}}, {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}}, {{0, 6}, {6, 6}, {12, 4}},
             {{0, 2}, {2, 6}, {8, 2}, {10, 6}}, {{0, 8}, {8, 8}}};
  s.steps = {1, -1, 1, -1, 0, 2, -2, 1, -1};
  s.fanfare = false;
  s.kick = {"", "9.........7.....", "9.....6...7.....", "9.....6...7...5."};
  s.snare = {"", "............7...", "....6.......8...", "....7..4....8..4"};
  s.hat = {"", "5.3.5.3.5.3.5.3.", "5232523252325232", "6343634363436343"};
  s.openHat = {"", "", "", ""};
  s.snareVoice = Voice::kRim;
  // The pattern restrikes the root on every eighth and squeezes the approach note into the last
  // sixteenth. With the 0.6 gate below, an eighth sounds for under 0.2 s, so the bass pulses and
  // does not hum.
  s.bass = "R-R-R-R-R-R-R-RA";
  s.bassGate = 0.6;
  s.arp = {0, 3, 2, 3, 1, 3, 2, 3};
  s.arpStep = 2;
  s.arpVoice = Voice::kPluck, s.lead = Voice::kBell, s.hintVoice = Voice::kBell;
  s.timpani = false, s.padBrightness = 0.7;
  s.reverbSeconds = 2.6, s.reverbDamping = 3500.0;

  const std::vector<Chord> verse = {min(0), maj(8), min(5), maj(7), min(0), maj(8), maj(1), maj(7)};
  const std::vector<Chord> chorus = {min(5), min(0), maj(8), maj(7), min(5), maj(10), maj(3), maj(7)};
  // A slow tightening: the verse twice, the second time with fuller drums; then everything drops away to pad
  // and bells for a long, near-silent breakdown before the one climax; the coda fades on its last chord with
  // no drums at all.
  s.lift = Lift::kNone;
  const std::vector<Section> sections = {
      {4, {min(0), min(0), maj(8), maj(7)}, 0, false, true, true, Melody::kHint},
      {8, verse, 1, true, true, true, Melody::kVerse},
      {8, verse, 2, true, true, true, Melody::kVerse, true},
      {8, {maj(1), maj(1), dim(11), maj(7), min(5), min(5), maj(1), maj(7)}, 0, false, true, false, Melody::kBridge},
      {8, chorus, 3, true, true, true, Melody::kChorus, true},
      {4, {min(0), maj(8), maj(7), min(0)}, 0, false, true, false, Melody::kEnding},
  };
  return render(s, sections, seed);
}

// 48 bars at 138 bpm: the last chord ends at beat 194, about 84.3 s, before the tail. `lift` keeps
// its default, so cymbal crashes mark the full sections and the end.
Stereo composeWhosNext(std::uint64_t seed) {
  Style s;
  s.bpm = 138;
  s.tonic = 40;  // E
  s.scale = {0, 2, 3, 5, 7, 8, 10};
  s.melodyLow = 64, s.melodyHigh = 86, s.melodyAnchor = 71;
  // Only the last cell has three notes or fewer, so the slow chorus motif will almost surely use
  // it for both bars.
  s.cells = {{{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}}, {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 6}},
             {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}}, {{0, 4}, {4, 2}, {6, 6}, {12, 4}}, {{0, 8}, {8, 4}, {12, 4}}};
  s.steps = {1, -1, 2, -2, 0, 1, -1, 4, -3};
  s.fanfare = false;
  s.kick = {"", "9...9...9...9...", "9...9...9...9...", "9...9...9...9..7"};
  s.snare = {"", "............7...", "....9.......9...", "....9.......9..5"};
  s.hat = {"", "5...5...5...5...", "5.4.5.4.5.4.5.4.", "5.4.5.435.4.5.43"};
  s.openHat = {"", "", "", "......7.......7."};
  s.snareVoice = Voice::kSnare;
  s.bass = "R-R-O-R-R-R-O-RA";
  s.bassGate = 0.75;
  // Sixteen indexes for sixteen sixteenths, so the figure fills the bar once. Index 4 is the
  // highest note available.
  s.arp = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 4, 3, 2, 1, 2};
  s.arpStep = 1;
  s.arpVoice = Voice::kPluck, s.lead = Voice::kLead, s.hintVoice = Voice::kPluck;
  s.timpani = false, s.padBrightness = 1.0;
  s.reverbSeconds = 1.3, s.reverbDamping = 6000.0;

  const std::vector<Chord> verse = {min(0), maj(8), maj(3), maj(10), min(0), maj(8), min(5), maj(10)};
  // The major chord on 7 needs a note outside the key: the scale's 10 is a semitone from that
  // chord's third and moves up to it, so the lead agrees with the chord.
  const std::vector<Chord> chorus = {maj(8), maj(10), min(0), min(0), maj(8), maj(10), maj(7), maj(7)};
  const std::vector<Chord> brk = {min(5), min(5), min(0), min(0), maj(8), maj(8), maj(10), maj(10)};
  // Dance form: the arpeggio alone, a short build with the piece's one riser, verse and chorus, a break with
  // no drums or bass, a four-bar build back on a snare fill, the last chorus and a tag.
  const std::vector<Section> sections = {
      {4, {min(0), maj(8), maj(3), maj(10)}, 0, false, true, true, Melody::kNone},
      {4, {min(0), maj(8), maj(3), maj(10)}, 1, true, true, true, Melody::kHint, true, true},
      {8, verse, 2, true, true, true, Melody::kVerse, true},
      {8, chorus, 3, true, true, true, Melody::kChorus, true},
      {8, brk, 0, false, true, true, Melody::kBridge},
      {4, {min(5), min(5), maj(8), maj(10)}, 1, true, true, true, Melody::kNone, true},
      {8, chorus, 3, true, true, true, Melody::kChorus, true},
      {4, {min(0), maj(8), maj(10), min(0)}, 2, true, true, true, Melody::kEnding},
  };
  return render(s, sections, seed);
}

}  // namespace soundgen

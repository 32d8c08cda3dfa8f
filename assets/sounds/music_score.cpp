// Reading the note notation and chord symbols, voicing chords, and refusing a score with a copied section.
#include "music_score.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <tuple>

namespace soundgen {

// Turns note text and chord symbols into numbered pitches and timed notes, and checks a finished
// score for repeated sections. The readers take their text by reference and eat it from the front,
// so a caller can test what is left over. Pitches are folded to 0..11 for harmony, with negatives
// wrapping upward (-1 becomes 11), and set in a register only afterwards. Text that cannot be read
// throws std::invalid_argument, while a copied section throws std::logic_error when perform checks
// the score before playing.
int pitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }

namespace {

// A note letter with its sharps or flats, from the front of `text`, in semitones above the octave's C (so
// "cb" is -1 and "b#" 12: the pitch across the octave line, as written music means it); consumes what it read.
int readNoteName(std::string_view& text) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // a … g
  if (text.empty() || text[0] < 'a' || text[0] > 'g') throw std::invalid_argument("music: bad note name");
  int semitones = kLetters[text[0] - 'a'];
  text.remove_prefix(1);
  // The first letter is already consumed, so a "b" here is a flat: "bb" reads as 11 - 1 = 10.
  while (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    semitones += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  return semitones;
}

int readNumber(std::string_view& text) {
  int n = 0;
  bool any = false;
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    n = n * 10 + (text[0] - '0');
    text.remove_prefix(1);
    any = true;
  }
  if (!any) throw std::invalid_argument("music: number expected");
  return n;
}

}  // namespace

int pitchOf(std::string_view name) {
  int semitones = readNoteName(name);
  int octave = readNumber(name);
  if (!name.empty()) throw std::invalid_argument("music: bad note name");
  // Octaves start at C, with a4 = 12 * 5 + 9 = 69; "cb4" gives 59, the same key as b3.
  return 12 * (octave + 1) + semitones;
}

// Lengths are in sixteenths, four to a beat, and `beat` is the running cursor: "a4:3 a4:1" from
// beat 0 starts notes at 0 and 0.75. Legato shortens only the sounding length, never the distance
// to the next note.
std::vector<Note> line(std::string_view text, double beat, float velocity, double legato) {
  std::vector<Note> out;
  while (!text.empty()) {
    if (text[0] == ' ') {
      text.remove_prefix(1);
      continue;
    }
    std::size_t end = text.find(' ');
    std::string_view token = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("music: note without a length");
    std::string_view lengthText = token.substr(colon + 1);
    double beats = readNumber(lengthText) / 4.0;
    // A rest writes no note but still moves the cursor below.
    if (token[0] != 'r') out.push_back({beat, beats * legato, pitchOf(token.substr(0, colon)), velocity});
    beat += beats;
  }
  return out;
}

std::vector<Note> transposed(std::vector<Note> notes, int semitones) {
  for (Note& n : notes) n.pitch += semitones;
  return notes;
}

double endOf(const std::vector<Note>& notes) {
  double end = 0.0;
  for (const Note& n : notes) end = std::max(end, n.beat + n.beats);
  return end;
}

Chord chord(std::string_view symbol) {
  Chord c;
  std::size_t slash = symbol.find('/');
  std::string_view body = symbol.substr(0, slash);
  std::string name(body);
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string_view rest = name;
  // `rest` is a view into `name`, and reading the root leaves just the quality in it.
  c.root = pitchClass(readNoteName(rest));
  // Quality from what follows the root; "maj7" before "m" so the major seventh is not read as minor.
  std::vector<int> intervals = {0, 4, 7};
  if (rest == "m") intervals = {0, 3, 7};
  else if (rest == "7") intervals = {0, 4, 7, 10};
  else if (rest == "m7") intervals = {0, 3, 7, 10};
  else if (rest == "maj7") intervals = {0, 4, 7, 11};
  else if (rest == "dim") intervals = {0, 3, 6};
  else if (rest == "dim7") intervals = {0, 3, 6, 9};
  else if (rest == "sus4") intervals = {0, 5, 7};
  else if (rest == "5") intervals = {0, 7};
  else if (!rest.empty()) throw std::invalid_argument("music: unknown chord quality");
  // Tones stay in root, third, fifth, seventh order, which voicing relies on to build inversions;
  // E7 gives 4, 8, 11, 2.
  for (int i : intervals) c.tones.push_back(pitchClass(c.root + i));
  c.bass = c.root;
  if (slash != std::string_view::npos) {
    std::string bass(symbol.substr(slash + 1));
    for (char& ch : bass) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string_view b = bass;
    // A slash bass is kept apart from the tones, so it does not affect voicing.
    c.bass = pitchClass(readNoteName(b));
  }
  return c;
}

// The lowest pitch of that class at or above `low`, so at most low + 11: class 2 from 36 gives 38.
// The class may come unfolded, such as root + 7.
int inRegister(int pitchClassOf, int low) { return low + pitchClass(pitchClassOf - low); }

// Tries each inversion in close position, its lowest note within an octave above `low`. D from 55
// with no previous chord offers 62 66 69, 66 69 74 and 57 62 66; measured against 61 they cost 14,
// 26 and 10, so the last wins.
std::vector<int> voicing(const Chord& c, int low, const std::vector<int>& previous) {
  const int n = static_cast<int>(c.tones.size());
  std::vector<int> best;
  int bestCost = 1 << 30;
  for (int inversion = 0; inversion < n; ++inversion) {
    std::vector<int> v{inRegister(c.tones[inversion], low)};
    for (int k = 1; k < n; ++k) {
      int p = v.back() + 1;
      while (pitchClass(p) != c.tones[(inversion + k) % n]) ++p;
      v.push_back(p);
    }
    // Least total movement from the chord before; without one, the voicing closest to the register's middle.
    int cost = 0;
    for (int k = 0; k < n; ++k) {
      // When a seventh chord follows a triad, its fourth voice has no predecessor and is measured
      // from the middle instead.
      int target = k < static_cast<int>(previous.size()) ? previous[k] : low + 6;
      cost += std::abs(v[k] - target);
    }
    // Strictly less, so a tie keeps the earlier inversion and the result is repeatable.
    if (cost < bestCost) bestCost = cost, best = v;
  }
  return best;
}

// One character per sixteenth; digits strike, anything else is silent. The generator is drawn from
// only on a strike, so editing a pattern also shifts later random choices made from the same
// generator.
void hits(Track& t, std::string_view pattern, double beat, float scale, Rng& rng) {
  for (std::size_t i = 0; i < 16 && i < pattern.size(); ++i)
    if (pattern[i] >= '1' && pattern[i] <= '9')
      t.add(beat + i / 4.0, 0.25, 0, scale * (pattern[i] - '0') / 9.0f * static_cast<float>(rng.range(0.92, 1.04)));
}

double Score::beatOf(const std::string& section) const {
  int bar = 0;
  for (const Section& s : form) {
    if (s.name == section) return bar * 4.0;
    bar += s.bars;
  }
  throw std::invalid_argument("music: no section " + section);
}

void requireNoCopiedSection(const Score& score) {
  using Key = std::tuple<std::string, long, long, int>;  // track, onset and length in 1/96 beats, pitch
  // Runs parallel to `form`, so even a section without pitched notes must add its entry.
  std::vector<std::vector<Key>> written;
  int bar = 0;
  for (const Section& s : score.form) {
    // Onsets are counted from the section's own start, so a copy matches wherever it stands. A
    // note belongs to the section it starts in, even if it rings past the end.
    const double from = bar * 4.0, to = (bar + s.bars) * 4.0;
    std::vector<Key> keys;
    for (const auto& [name, track] : score.tracks) {
      // Drum patterns may repeat freely.
      if (!track.pitched) continue;
      for (const Note& n : track.notes)
        if (n.beat >= from && n.beat < to)
          keys.emplace_back(name, std::lround((n.beat - from) * 96), std::lround(n.beats * 96), n.pitch);
    }
    // Sorting makes the comparison independent of the order in which notes were added.
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < written.size(); ++i)
      if (score.form[i].bars == s.bars && !keys.empty() && written[i] == keys)
        throw std::logic_error("music: section " + s.name + " repeats section " + score.form[i].name + " note for note");
    written.push_back(std::move(keys));
    bar += s.bars;
  }
}

}  // namespace soundgen

// "Against Evil": a heroic march for a brass band. Fanfare, the strain, a soft trio in the subdominant, a
// dogfight break, the strain returned re-harmonised with ornaments, descant and counter-line, and a stinger.
#include <algorithm>
#include <array>

#include "music.h"
#include "music_instruments.h"
#include "music_performance.h"

namespace soundgen {
namespace {

constexpr std::array<int, 7> kDMajor = {2, 4, 6, 7, 9, 11, 1};

// The scale note next to `pitch`, one step up (+1) or down (-1) in D major.
int neighbour(int pitch, int direction) {
  int p = pitch + direction;
  while (std::find(kDMajor.begin(), kDMajor.end(), pitchClass(p)) == kDMajor.end()) p += direction;
  return p;
}

// A bar's chords: one symbol, or two for the two halves of the bar.
std::vector<Chord> chordsOf(std::string_view bar) {
  std::vector<Chord> out;
  std::size_t space = bar.find(' ');
  out.push_back(chord(bar.substr(0, space)));
  if (space != std::string_view::npos) out.push_back(chord(bar.substr(space + 1)));
  return out;
}

class March : Composition {
 public:
  explicit March(std::uint64_t seed) : Composition(seed) {
    score_.bpm = 112;
    score_.reverbSeconds = 1.8, score_.reverbDamping = 5500.0;  // an outdoor parade ground, not a hall
    score_.form = {{"fanfare", 2}, {"strain", 16}, {"trio", 8}, {"dogfight", 4}, {"return", 12}, {"stinger", 2}};
    auto& t = score_.tracks;
    t["trumpets"] = {playTrumpet, 0.55f, 0.1f, 0.28f};
    t["trombones"] = {playTrumpet, 0.5f, -0.35f, 0.25f, true, false, 0.55};
    t["horns"] = {playTuba, 0.45f, -0.15f, 0.3f, true, true};
    t["tuba"] = {playTuba, 0.75f, 0.0f, 0.08f};
    t["flute"] = {playPiccolo, 0.6f, 0.25f, 0.4f};
    t["piccolo"] = {playPiccolo, 0.3f, 0.4f, 0.3f};
    t["glockenspiel"] = {playGlockenspiel, 0.3f, 0.45f, 0.3f};
    t["timpani"] = {playTimpani, 0.5f, -0.1f, 0.3f};
    t["snare"] = {playFieldSnare, 0.4f, 0.15f, 0.2f, false};
    t["bass drum"] = {playBassDrum, 0.38f, 0.0f, 0.15f, false};
    t["clash"] = {playClash, 0.22f, -0.25f, 0.2f, false};
  }

  Score compose() {
    fanfare();
    strain();
    trio();
    dogfight();
    returned();
    stinger();
    return std::move(score_);
  }

 private:
  // The band under the tune: tuba on the strong beats, horns on the after-beats, bass drum and clash.
  void oomPah(double beat, std::string_view chords, float level, bool clash) {
    std::vector<Chord> cs = chordsOf(chords);
    for (int half = 0; half < 2; ++half) {
      const Chord& c = cs[std::min<std::size_t>(half, cs.size() - 1)];
      double at = beat + half * 2.0;
      // The tuba takes the written bass first, then alternates to the fifth below when the chord stays.
      int bass = cs.size() == 1 && half == 1 ? inRegister(c.root + 7, 31) : inRegister(c.bass, 36);
      track("tuba").add(at, 0.9, bass, level);
      horns_ = voicing(c, 55, horns_);
      for (int p : horns_) track("horns").add(at + 1.0, 0.45, p, 0.75f * level);
      track("bass drum").add(at, 1.0, 0, (half == 0 ? 0.9f : 0.7f) * level);
      if (clash && half == 0) track("clash").add(at, 0.5, 0, level);
    }
  }

  // Sixteenths with accents, and a thirty-second roll growing into the phrase's last downbeat.
  void snareBar(double beat, std::string_view pattern, float level, bool roll) {
    hits(track("snare"), pattern, beat, level, rng_);
    if (!roll) return;
    for (int k = 0; k < 16; ++k) track("snare").add(beat + 2.0 + k / 8.0, 0.125, 0, level * (0.3f + 0.035f * k));
  }

  void timpaniRoll(double beat, double beats, int pitch, float from, float to) {
    const int strokes = static_cast<int>(beats * 6);
    for (int k = 0; k < strokes; ++k)
      track("timpani").add(beat + k / 6.0, 1.0 / 6.0, pitch, from + (to - from) * k / std::max(1, strokes - 1));
  }

  void fanfare() {
    const double b = barBeat("fanfare", 0);
    track("trumpets").add(line("a4:3 a4:1 d5:4 f#5:4 a5:4 e5:3 e5:1 a5:4 c#6:4 r:4", b, 0.85f));
    track("trombones").add(line("d4:3 d4:1 f#4:4 a4:4 d4:4 c#4:3 c#4:1 e4:4 g4:4", b, 0.7f));
    track("timpani").add(b, 1.0, pitchOf("d2"), 0.9f);
    timpaniRoll(b + 6.0, 2.0, pitchOf("a1"), 0.3f, 0.9f);
    snareBar(b + 4.0, "9...............", 0.9f, true);
  }

  void strain() {
    static constexpr std::array<std::string_view, 16> kTune = {
        "f#5:6 e5:2 d5:4 a4:4", "d5:3 e5:1 f#5:4 a5:8",      "b5:6 a5:2 g5:4 b5:4", "a5:4 f#5:4 d5:8",
        "d5:3 c#5:1 b4:4 f#5:4 b5:4", "e5:3 f#5:1 g#5:4 b5:4 g#5:4", "a5:6 g5:2 f#5:4 e5:4", "e5:4 c#5:4 a4:8",
        "f#5:6 e5:2 d5:4 a4:4", "d5:3 e5:1 f#5:4 a5:4 c6:4", "b5:6 a5:2 g5:4 e5:4", "g5:4 bb5:4 d5:8",
        "f#5:6 a5:2 d6:4 a5:4", "b5:4 f#5:4 d5:4 b4:4",      "e5:4 g5:4 c#5:4 e5:4", "d5:8 r:8"};
    static constexpr std::array<std::string_view, 16> kChords = {"D", "D", "G",   "D",  "Bm",  "E7", "A",       "A7",
                                                                  "D", "D7", "G", "Gm", "D/A", "Bm", "Em7 A7", "D"};
    for (int bar = 0; bar < 16; ++bar) {
      const double b = barBeat("strain", bar);
      // The second half of the strain answers louder, and the clashes join it.
      const float level = bar < 8 ? 0.62f : 0.78f;
      track("trumpets").add(line(kTune[bar], b, level + 0.08f));
      oomPah(b, kChords[bar], level, bar >= 8);
      snareBar(b, bar % 4 == 3 ? "8..36..3........" : "8..36..38..36.33", level, bar % 4 == 3);
    }
  }

  // The trio: the subdominant, the flute alone with the tune, the band hushed, no snare at all.
  void trio() {
    static constexpr std::array<std::string_view, 8> kTune = {"d5:8 b4:4 c5:4", "d5:6 g5:2 g5:8",   "e5:8 g5:4 e5:4",
                                                               "d5:12 b4:4",     "c5:8 e5:4 a5:4",   "a5:6 f#5:2 d5:4 c5:4",
                                                               "b4:4 d5:4 g5:4 b4:4", "a4:12 r:4"};
    static constexpr std::array<std::string_view, 8> kChords = {"G", "G", "C", "G", "Am", "D7", "G/D", "D7"};
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("trio", bar);
      track("flute").add(line(kTune[bar], b, 0.6f, 0.98));
      // A soft counter-line in the trombones' tenor: the chord's third, held for the bar.
      Chord c = chord(kChords[bar]);
      track("trombones").add(b, 3.8, inRegister(c.tones[1], 52), 0.2f);
      std::vector<Chord> cs = chordsOf(kChords[bar]);
      track("tuba").add(b, 0.9, inRegister(cs[0].bass, 36), 0.3f);
      track("tuba").add(b + 2.0, 0.9, inRegister(cs[0].root + 7, 31), 0.25f);
      horns_ = voicing(cs[0], 55, horns_);
      for (int p : horns_) {
        track("horns").add(b + 1.0, 0.8, p, 0.17f);
        track("horns").add(b + 3.0, 0.8, p, 0.15f);
      }
      track("bass drum").add(b, 1.0, 0, 0.25f);
    }
  }

  // The dogfight: low brass call, trumpets answer, in E minor, heading back to the home key's dominant.
  void dogfight() {
    static constexpr std::array<std::string_view, 4> kCalls = {"e3:2 e3:2 g3:2 a3:2 b3:4 e3:4", "b4:2 b4:2 a4:2 g4:2 f#4:4 e4:4",
                                                               "c3:2 c3:2 e3:2 f#3:2 g3:4 c3:4", "a4:2 a4:2 c#5:2 d5:2 e5:4 g5:4"};
    for (int bar = 0; bar < 4; ++bar) {
      const double b = barBeat("dogfight", bar);
      if (bar % 2 == 0) {
        track("trombones").add(line(kCalls[bar], b, 0.95f, 0.8));
        track("tuba").add(transposed(line(kCalls[bar], b, 0.9f, 0.8), -12));
        track("timpani").add(b, 1.0, pitchOf(bar == 0 ? "e2" : "c2"), 0.9f);
      } else {
        track("trumpets").add(line(kCalls[bar], b, 0.95f, 0.8));
        track("horns").add(b, 3.8, pitchOf("g3"), 0.6f);
        track("horns").add(b, 3.8, pitchOf(bar == 1 ? "b3" : "c#4"), 0.6f);
      }
      snareBar(b, "9.3.6.3.9.3.6333", 0.85f, bar == 3);
      track("bass drum").add(b, 1.0, 0, 0.9f);
      track("bass drum").add(b + 2.5, 1.0, 0, 0.6f);
    }
    timpaniRoll(barBeat("dogfight", 3) + 2.0, 2.0, pitchOf("a1"), 0.4f, 1.0f);
  }

  // The tune ornamented: a turn into each long note, a grace note before each held downbeat.
  std::vector<Note> ornamented(std::vector<Note> notes) {
    std::vector<Note> out;
    for (const Note& n : notes) {
      const bool downbeat = std::fmod(n.beat, 1.0) < 1e-9;
      if (n.beats >= 1.4) {
        const double q = 0.25;
        out.push_back({n.beat, q * 0.9, neighbour(n.pitch, +1), n.velocity * 0.85f});
        out.push_back({n.beat + q, q * 0.9, n.pitch, n.velocity * 0.8f});
        out.push_back({n.beat + 2 * q, q * 0.9, neighbour(n.pitch, -1), n.velocity * 0.8f});
        out.push_back({n.beat + 3 * q, n.beats - 3 * q, n.pitch, n.velocity});
      } else if (downbeat && n.beats >= 0.9 && rng_.chance(0.5)) {
        out.push_back({n.beat - 0.08, 0.07, neighbour(n.pitch, +1), n.velocity * 0.6f});
        out.push_back(n);
      } else {
        out.push_back(n);
      }
    }
    return out;
  }

  void returned() {
    static constexpr std::array<std::string_view, 12> kTune = {
        "f#5:6 e5:2 d5:4 a4:4", "d5:3 e5:1 f#5:4 a5:8",  "b5:6 a5:2 g5:4 b5:4",  "a5:4 f#5:4 d5:8",
        "f#5:6 a5:2 d6:4 a5:4", "b5:4 f#5:4 d5:4 b4:4",  "e5:4 g5:4 c#5:4 e5:4", "d5:4 f#5:4 b5:8",
        "g5:4 b5:4 d6:8",       "e5:4 a5:4 c#6:8",       "d6:6 c#6:2 b5:4 a5:4", "d6:4 a5:4 f#5:4 a5:4"};
    // The strain's harmony coloured anew: the bass walks up, a deceptive minor, a major seventh, a climb.
    static constexpr std::array<std::string_view, 12> kChords = {"D", "D/F#", "G", "Bm", "D/A", "Gmaj7",
                                                                  "Em7 A7", "Bm", "G", "A", "D/A A7", "D"};
    std::vector<int> descant, counter;
    for (int bar = 0; bar < 12; ++bar) {
      const double b = barBeat("return", bar);
      const float level = bar < 8 ? 0.95f : 1.0f;
      std::vector<Note> tune = ornamented(line(kTune[bar], b, level));
      track("trumpets").add(tune);
      track("glockenspiel").add(transposed(line(kTune[bar], b, 0.7f), 12));
      std::vector<Chord> cs = chordsOf(kChords[bar]);
      // The piccolo's descant: chord tones in running eighths high above the tune.
      descant = voicing(cs[0], 74, descant);
      static constexpr std::array<int, 8> kFigure = {0, 1, 2, 1, 2, 0, 1, 2};
      for (int k = 0; k < 8; ++k) {
        int p = descant[kFigure[k] % descant.size()] + (k >= 4 && bar % 2 == 1 ? 12 : 0);
        const Chord& c = cs[std::min<std::size_t>(k / 4, cs.size() - 1)];
        if (k >= 4 && cs.size() > 1) p = inRegister(c.tones[kFigure[k] % c.tones.size()], 74);
        track("piccolo").add(b + k * 0.5, 0.45, p, 0.55f);
      }
      // The trombones' counter-line: a tone of the bar's last chord held under the tune, from a voicing that
      // moves as little as it can, so the line moves mostly by step.
      counter = voicing(cs.back(), 50, counter);
      track("trombones").add(b, 3.6, counter[bar % 2 == 0 ? 1 : counter.size() - 1], 0.7f);
      oomPah(b, kChords[bar], level, true);
      snareBar(b, bar % 4 == 3 ? "9..36..39..3...." : "9.36.369.36.9.36", level, bar % 4 == 3);
    }
  }

  void stinger() {
    const double b = barBeat("stinger", 0);
    track("trumpets").add(line("a5:2 a5:2 a5:2 a5:2 d6:8", b, 1.0f));
    track("trombones").add(line("d4:2 d4:2 d4:2 d4:2 f#4:8", b, 0.9f));
    track("piccolo").add(line("a6:2 a6:2 a6:2 a6:2 d7:8", b, 0.5f));
    timpaniRoll(b + 2.0, 2.0, pitchOf("a1"), 0.4f, 1.0f);
    snareBar(b, "9.9.9.9.........", 0.9f, true);
    // The last chord: everyone at once on the downbeat, then silence under the ring of the hall.
    const double last = b + 4.0;
    for (const char* name : {"trumpets", "trombones"})
      for (int p : voicing(chord("D"), std::string_view(name) == "trumpets" ? 66 : 50, {})) track(name).add(last, 1.2, p, 1.0f);
    track("tuba").add(last, 1.5, pitchOf("d2"), 1.0f);
    track("timpani").add(last, 1.5, pitchOf("d2"), 1.0f);
    track("bass drum").add(last, 1.5, 0, 1.0f);
    track("clash").add(last, 2.0, 0, 1.0f);
    track("snare").add(last, 0.25, 0, 1.0f);
  }

  std::vector<int> horns_;
};

}  // namespace

Stereo composeAgainstEvil(std::uint64_t seed) {
  March march(seed);
  return perform(march.compose(), seed);
}

}  // namespace soundgen

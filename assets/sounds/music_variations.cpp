// "End Of Game": a tense theme and variations in F minor for strings, bells and drums, rising to one climax.
// A clock ticks under the bare theme and speeds up through the variations; at the climax it stops.
#include <algorithm>
#include <array>

#include "music.h"
#include "music_instruments.h"
#include "music_performance.h"

namespace soundgen {
namespace {

// The theme as the cello first plays it (an octave lower), one bar a string, and its harmony.
constexpr std::array<std::string_view, 8> kTheme = {"f4:4 ab4:4 g4:4 f4:4", "e4:8 g4:4 c5:4", "c5:6 bb4:2 ab4:4 g4:4",
                                                    "ab4:8 f4:8",           "db5:4 c5:4 bb4:4 db5:4", "c5:8 e4:8",
                                                    "f4:4 ab4:4 db5:4 c5:4", "c5:12 r:4"};
constexpr std::array<std::string_view, 8> kHarmony = {"Fm", "C/E", "Fm/Eb", "Bb7/D", "Bbm", "C", "Fm/Ab", "C7"};
// The same tune heard as a bass line, with new chords above it: a Neapolitan, diminished sevenths.
constexpr std::array<std::string_view, 8> kReharmony = {"Db/F", "Edim7", "Ab/C", "Db", "Gb/Db", "C7", "Bbm/F", "Edim7"};

class Variations : Composition {
 public:
  explicit Variations(std::uint64_t seed) : Composition(seed) {
    score_.bpm = 96;
    score_.reverbSeconds = 3.2, score_.reverbDamping = 3800.0;  // a large dark hall: the tension hangs in the air
    score_.form = {{"tick", 2}, {"theme", 8}, {"music box", 8}, {"ground", 8}, {"climax", 8}, {"ending", 4}};
    auto& t = score_.tracks;
    t["cello"] = {playCello, 0.8f, -0.2f, 0.35f};
    t["bells"] = {playBell, 0.3f, 0.3f, 0.45f};
    t["pizzicato"] = {playPizzicato, 0.6f, 0.25f, 0.3f};
    t["strings"] = {playStrings, 0.32f, 0.05f, 0.45f, true, true};
    t["low strings"] = {playStrings, 0.4f, -0.15f, 0.3f, true, false, 0.7};
    t["choir"] = {playChoir, 0.5f, 0.0f, 0.5f, true, true};
    t["drone"] = {playDrone, 0.55f, 0.0f, 0.25f};
    t["heartbeat"] = {playHeartbeat, 0.9f, 0.0f, 0.05f, false};
    t["clock"] = {playTick, 0.22f, 0.45f, 0.15f, false};
    t["taiko"] = {playTaiko, 0.75f, -0.05f, 0.3f, false};
    t["swell"] = {playSwell, 0.2f, 0.2f, 0.4f, false};
  }

  Score compose() {
    tick();
    theme();
    musicBox();
    ground();
    climax();
    ending();
    return std::move(score_);
  }

 private:
  // The clock: `perBeat` ticks a beat, tick and tock alternating.
  void clock(double beat, int perBeat, float level) {
    for (int k = 0; k < 4 * perBeat; ++k) track("clock").add(beat + double(k) / perBeat, 0.1, 0, level, k % 2 ? 0.2f : 0.8f);
  }

  void heartbeat(double beat, float level) {
    track("heartbeat").add(beat, 0.2, 0, level);
    track("heartbeat").add(beat + 0.35, 0.2, 0, 0.7f * level);
  }

  void tick() {
    const double b = barBeat("tick", 0);
    // A pedal under the first two sections: F and C, the key's bare bones, no third to say which way it turns.
    track("drone").add(b, 10 * 4.0 - 0.5, pitchOf("f2"), 0.6f);
    for (int bar = 0; bar < 2; ++bar) clock(b + bar * 4.0, 1, 0.5f + 0.1f * bar);
  }

  void theme() {
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("theme", bar);
      std::vector<Note> tune = transposed(line(kTheme[bar], b, 0.55f + 0.02f * bar, 0.97), -12);
      for (Note& n : tune) n.tone = 0.35f;  // a light bow: the theme stated, not yet pressed
      track("cello").add(tune);
      clock(b, 1, 0.65f);
    }
  }

  // Variation 1: the tune up in the bells, its long notes broken into a music box's figures, plucked bass,
  // the cello holding the chord's third, the clock ticking twice a beat and a heartbeat under it all.
  void musicBox() {
    std::vector<int> held;
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("music box", bar);
      Chord c = chord(kHarmony[bar]);
      std::vector<int> tones = voicing(c, 65, {});
      for (const Note& n : transposed(line(kTheme[bar], b, 0.65f), 12)) {
        if (n.beats < 1.5) {
          track("bells").add(n.beat, n.beats, n.pitch, n.velocity);
          continue;
        }
        // A held note becomes the note and the chord's tones above it, in eighths.
        std::vector<int> above;
        for (int t : tones) above.push_back(inRegister(t, n.pitch + 1));
        std::sort(above.begin(), above.end());
        for (int k = 0; k < static_cast<int>(n.beats / 0.5 + 0.5); ++k)
          track("bells").add(n.beat + k * 0.5, 0.45, k % 2 == 0 ? n.pitch : above[(k / 2) % above.size()], k == 0 ? 0.65f : 0.45f);
      }
      const int root = inRegister(c.bass, 41);
      static constexpr std::array<int, 8> kWalk = {0, 7, 12, 7, 0, 7, 12, 15};
      for (int k = 0; k < 8; ++k) track("pizzicato").add(b + k * 0.5, 0.4, root + kWalk[k], k % 4 == 0 ? 0.7f : 0.5f);
      held = voicing(c, 50, held);
      track("cello").add(b, 3.9, held[1], 0.42f, 0.5f);
      clock(b, 2, 0.55f);
      heartbeat(b, 0.6f);
      heartbeat(b + 2.0, 0.45f);
    }
    track("drone").add(barBeat("music box", 0), 7.5 * 4.0, pitchOf("f1"), 0.35f);
  }

  // Variation 2: the tune sinks into the bass as a ground (the cello rests), tremolo strings re-harmonise it above, the bells
  // answer its opening upside down, the clock runs in sixteenths and the drums gather.
  void ground() {
    std::vector<int> chordTones;
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("ground", bar);
      const float rise = 0.5f + 0.07f * bar;
      std::vector<Note> bass = transposed(line(kTheme[bar], b, rise, 0.98), -24);
      for (Note& n : bass) n.tone = 0.8f;
      track("low strings").add(bass);
      Chord c = chord(kReharmony[bar]);
      chordTones = voicing(c, 60, chordTones);
      for (int p : chordTones) track("strings").add(b, 3.95, p, 1.3f * rise, 0.85f);
      if (bar % 2 == 0) {
        // The theme's first four notes, inverted around their first: up where it went down.
        std::vector<Note> head = transposed(line(kTheme[0], b + 2.0, 0.45f), 12);
        const int axis = head.front().pitch;
        for (Note& n : head) track("bells").add(n.beat, n.beats * 0.5, 2 * axis - n.pitch + 3, n.velocity);
      }
      clock(b, 4, 0.35f + 0.04f * bar);
      if (bar >= 4) {
        track("taiko").add(b, 1.0, pitchOf("f2"), 0.35f + 0.12f * (bar - 4));
        track("taiko").add(b + 2.5, 1.0, pitchOf("c2"), 0.25f + 0.1f * (bar - 4));
      }
      heartbeat(b, rise);
      heartbeat(b + 1.0, rise * 0.8f);
      heartbeat(b + 2.0, rise);
      heartbeat(b + 3.0, rise * 0.8f);
    }
    track("swell").add(barBeat("ground", 7), 4.0, 0, 0.8f);
  }

  // The one climax: the tune in octaves on all the strings, the choir on its first chords, taiko drums, no clock.
  void climax() {
    std::vector<int> voices;
    static constexpr std::array<std::string_view, 2> kDrums = {"9..6..9.7.6.9..5", "9..6..9.7.6.8.77"};
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("climax", bar);
      std::vector<Note> tune = line(kTheme[bar], b, 1.0f, 0.98);
      track("strings").add(tune);
      track("strings").add(transposed(tune, 12));
      // The cello drives the tune below in hammered eighths, bowed hard.
      for (const Note& n : transposed(tune, -12))
        for (double at = n.beat; at < n.beat + n.beats - 0.1; at += 0.5) track("cello").add(at, 0.45, n.pitch, 0.9f, 0.9f);
      Chord c = chord(kHarmony[bar]);
      voices = voicing(c, 55, voices);
      for (int p : voices) track("choir").add(b, 3.9, p, 0.8f);
      const int bass = inRegister(c.bass, 29);
      for (int k = 0; k < 8; ++k) track("low strings").add(b + k * 0.5, 0.45, bass + (k % 4 == 3 ? 12 : 0), 0.85f, 0.4f);
      // Two drums a fifth apart: the strong strokes on the low one.
      const std::string_view drums = kDrums[bar % 2];
      for (int i = 0; i < 16; ++i)
        if (drums[i] != '.')
          track("taiko").add(b + i / 4.0, 1.0, bass + 12 + (drums[i] >= '8' ? 0 : 7), (drums[i] - '0') / 9.0f * float(rng_.range(0.92, 1.04)));
      track("bells").add(b, 2.0, inRegister(c.root, 77), 0.6f);
    }
  }

  // The ending: the theme's opening slowed to half speed in the bells, the cello's last low F, the drone back,
  // the heart slowing, and one last tick.
  void ending() {
    const double b = barBeat("ending", 0);
    track("bells").add(line("f5:8 ab5:8 g5:8 f5:8", b, 0.5f));
    track("cello").add(line("c4:16 f3:28", b, 0.5f));
    track("drone").add(b, 15.0, pitchOf("f2"), 0.5f);
    track("strings").add(line("ab4:16 ab4:16", b, 0.35f));
    track("strings").add(line("c5:16 db5:8 c5:8", b, 0.3f));
    static constexpr std::array<double, 4> kSlowing = {0.0, 3.5, 8.0, 13.5};
    for (int k = 0; k < 4; ++k) heartbeat(b + kSlowing[k], 0.5f - 0.1f * k);
    track("clock").add(b + 15.0, 0.1, 0, 0.6f, 0.8f);
  }
};

}  // namespace

Stereo composeEndOfGame(std::uint64_t seed) {
  Variations piece(seed);
  return perform(piece.compose(), seed);
}

}  // namespace soundgen

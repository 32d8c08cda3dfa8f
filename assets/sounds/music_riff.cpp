// "Who's Next": a driving dance piece in E minor built on one bass riff that never comes back the same:
// it opens its filter, fills its gaps, follows new chords, stretches out in the break, lands off the beat
// in the drop doubled two octaves up, and thins out to nothing.
#include <algorithm>
#include <array>

#include "music.h"
#include "music_instruments.h"
#include "music_performance.h"

namespace soundgen {
namespace {

// The riff as first heard, and grown denser: one bar on E, the gaps later filled with ghost notes.
constexpr std::string_view kRiff = "e2:2 e2:1 e3:1 r:2 e2:1 g2:1 r:2 e2:1 d3:1 e2:2 b2:2";
constexpr std::string_view kDenseRiff = "e2:2 e2:1 e3:1 e2:1 e2:1 g2:1 e2:1 e3:1 e2:1 e2:1 d3:1 e2:2 b2:1 d3:1";
// The dense riff climbing out of every fourth bar into the next phrase.
constexpr std::string_view kClimbingRiff = "e2:2 e2:1 e3:1 e2:1 e2:1 g2:1 e2:1 e3:1 e2:1 e2:1 d3:1 g2:1 a2:1 b2:1 d3:1";

// Where the riff stands in each pair of bars once the harmony moves, and whether that chord is major.
struct Turn {
  std::string_view chord;
  int shift;
  bool major;
};
constexpr std::array<Turn, 4> kTurns = {{{"Em", 0, false}, {"C", -4, true}, {"D", -2, true}, {"B", -5, true}}};

// The riff moved under another chord; over a major chord its minor third rises to the major one.
std::vector<Note> riffOn(std::string_view riff, double beat, float velocity, const Turn& turn) {
  std::vector<Note> notes = line(riff, beat, velocity, 0.8);
  for (Note& n : notes) {
    if (turn.major && pitchClass(n.pitch - pitchOf("e2")) == 3) ++n.pitch;
    n.pitch += turn.shift;
  }
  return notes;
}

// The riff started `sixteenths` late and wrapped inside its bar: the same notes, against the beat.
std::vector<Note> displaced(std::vector<Note> notes, double barBeat, int sixteenths) {
  for (Note& n : notes) n.beat = barBeat + std::fmod(n.beat - barBeat + sixteenths / 4.0, 4.0);
  return notes;
}

class Riff : Composition {
 public:
  explicit Riff(std::uint64_t seed) : Composition(seed) {
    score_.bpm = 138;
    score_.reverbSeconds = 1.2, score_.reverbDamping = 7000.0;  // a club: short and bright
    score_.form = {{"riff", 8}, {"groove", 8}, {"turn", 8}, {"break", 8}, {"drop", 8}, {"outro", 4}};
    auto& t = score_.tracks;
    // The club's stage: kick and bass in the middle and lean in the lows, the lead and the stabs spread
    // wide on either side, hats to the right, the claps and the riser filling the room.
    t["acid"] = {playAcidBass, 0.55f, 0.0f, 0.06f};
    t["lead"] = {playSynthLead, 0.6f, -0.5f, 0.3f, true, true};
    t["stabs"] = {playStab, 0.6f, 0.5f, 0.35f, true, true};
    t["kick"] = {playKick, 0.36f, 0.0f, 0.03f, false};
    t["clap"] = {playClap, 0.4f, -0.15f, 0.3f, false, true};
    t["hats"] = {playHat, 0.38f, 0.6f, 0.05f, false};
    t["riser"] = {playRiser, 0.34f, 0.0f, 0.5f, false, true};
  }

  Score compose() {
    riff();
    groove();
    turn();
    breakdown();
    drop();
    outro();
    return std::move(score_);
  }

 private:
  void acid(std::vector<Note> notes, float tone) {
    // Accents on the downbeats open the filter further, the ghost notes close it: the riff talks.
    for (Note& n : notes) n.tone = std::clamp(tone + (std::fmod(n.beat, 1.0) < 1e-9 ? 0.12f : -0.05f), 0.0f, 1.0f);
    track("acid").add(notes);
  }

  void beat(double b, std::string_view kick, std::string_view clap, float level) {
    hits(track("kick"), kick, b, level, rng_);
    hits(track("clap"), clap, b, level, rng_);
    hits(track("hats"), "4.3.4.3.4.3.4.3.", b, level * 0.8f, rng_);
    for (int k = 0; k < 4; ++k) track("hats").add(b + k + 0.5, 0.25, 0, 0.7f * level, 0.9f);  // open on the off-beats
  }

  void stab(double beat, double beats, std::string_view symbol, float velocity, float tone) {
    stabVoicing_ = voicing(chord(symbol), 60, stabVoicing_);
    for (int p : stabVoicing_) track("stabs").add(beat, beats, p, velocity, tone);
  }

  // The riff alone, its filter opening bar by bar; closed hats join halfway, a riser leads into the groove.
  void riff() {
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("riff", bar);
      acid(line(kRiff, b, 0.8f, 0.8), 0.12f + 0.05f * bar);
      if (bar >= 4) hits(track("hats"), bar < 6 ? "3...3...3...3..." : "3.2.3.2.3.2.3.2.", b, 0.8f, rng_);
    }
    track("riser").add(barBeat("riff", 6), 8.0, 0, 0.7f);
  }

  // The full beat comes in; the riff fills its gaps and the stabs answer it on the off-beats.
  void groove() {
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("groove", bar);
      acid(line(bar % 4 == 3 ? kClimbingRiff : kDenseRiff, b, 0.85f, 0.8), 0.5f + 0.02f * bar);
      beat(b, "9...9...9...9...", "....9.......9...", 0.9f);
      stab(b + 1.5, 0.3, "Em", 0.5f, 0.35f);
      if (bar % 2 == 1) stab(b + 3.5, 0.3, "Em", 0.45f, 0.3f);
      if (bar >= 4) stab(b + 2.75, 0.2, "Em", 0.4f, 0.4f);  // a push before the third beat as the groove settles
    }
  }

  // The harmony moves under the riff, two bars a chord, and the lead's hook arrives.
  void turn() {
    static constexpr std::array<std::string_view, 4> kHook = {"b4:6 g4:2 e5:4 d5:4 b4:8 r:8", "c5:6 g4:2 e5:4 d5:4 c5:8 r:8",
                                                              "d5:6 a4:2 f#5:4 e5:4 d5:8 r:8", "d#5:6 b4:2 f#5:4 e5:4 d#5:12 r:4"};
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("turn", bar);
      const Turn& t = kTurns[bar / 2];
      acid(riffOn(bar % 4 == 3 ? kClimbingRiff : kDenseRiff, b, 0.9f, t), 0.62f);
      beat(b, bar % 2 ? "9...9...9...9.5." : "9...9...9...9...", "....9.......9...", 0.95f);
      stab(b + 1.5, 0.3, t.chord, 0.5f, 0.45f);
      stab(b + 3.5, 0.3, t.chord, 0.45f, 0.4f);
      if (bar % 2 == 0) track("lead").add(line(kHook[bar / 2], b, 0.8f));
    }
  }

  // The break: no kick, no bass; the riff stretched to half speed, two octaves up on the lead, softly, over
  // held chords, and claps gathering speed into the drop.
  void breakdown() {
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("break", bar);
      const Turn& t = kTurns[bar / 2];
      stab(b, 3.9, t.chord, 0.28f, 0.12f + 0.04f * bar);
      if (bar % 2 == 0) {
        std::vector<Note> slow = riffOn(kRiff, 0.0, 0.32f, t);
        for (Note& n : slow) track("lead").add(b + 2.0 * n.beat, 2.0 * n.beats, n.pitch + 24, n.velocity, 0.3f);
      }
      if (bar == 6) hits(track("clap"), "5...5...5...5...", b, 0.7f, rng_);
      if (bar == 7) hits(track("clap"), "5.5.6.6.66667789", b, 0.8f, rng_);
    }
    track("riser").add(barBeat("break", 6), 8.0, 0, 1.0f);
  }

  // The drop: the riff lands three sixteenths late against the kick, doubled two octaves up by the lead.
  void drop() {
    for (int bar = 0; bar < 8; ++bar) {
      const double b = barBeat("drop", bar);
      const Turn& t = kTurns[bar / 2];
      std::vector<Note> riff = displaced(riffOn(kDenseRiff, b, 1.0f, t), b, 3);
      acid(riff, 0.82f);
      std::vector<Note> high = transposed(riff, 24);
      for (Note& n : high) n.velocity *= 0.55f;
      track("lead").add(high);
      beat(b, bar % 2 ? "9...9...9...9.7." : "9...9...9...9...", bar == 7 ? "....9.......9.77" : "....9.......9...", 1.0f);
      stab(b + 0.5, 0.3, t.chord, 0.5f, 0.7f);
      stab(b + 2.5, 0.3, t.chord, 0.5f, 0.7f);
    }
  }

  // The riff comes apart: each bar keeps fewer of its notes, and the last downbeat is all that is left.
  void outro() {
    for (int bar = 0; bar < 3; ++bar) {
      const double b = barBeat("outro", bar);
      std::vector<Note> riff = line(kRiff, b, 0.8f - 0.1f * bar, 0.8);
      std::vector<Note> kept;
      for (std::size_t i = 0; i < riff.size(); ++i)
        if (i % static_cast<std::size_t>(bar + 2) == 0) kept.push_back(riff[i]);
      acid(kept, 0.55f - 0.12f * bar);
      hits(track("kick"), "9...9...9...9...", b, 0.9f - 0.15f * bar, rng_);
      if (bar == 0) hits(track("clap"), "....9.......9...", b, 0.7f, rng_);
    }
    const double last = barBeat("outro", 3);
    acid({{last, 1.5, pitchOf("e2"), 1.0f}}, 0.7f);
    track("kick").add(last, 0.5, 0, 1.0f);
    stab(last, 1.5, "Em", 0.6f, 0.5f);
  }

  std::vector<int> stabVoicing_;
};

}  // namespace

Stereo composeWhosNext(std::uint64_t seed) {
  Riff piece(seed);
  return perform(piece.compose(), seed);
}

}  // namespace soundgen

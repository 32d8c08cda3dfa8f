// The score's notation, chords and voicing, and the check that no section of a piece copies an earlier one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "music_score.h"

namespace soundgen {
namespace {

TEST(MusicNotation, LineReadsPitchesLengthsRestsAndAccidentals) {
  std::vector<Note> notes = line("f#5:4 r:2 bb4:2 cb4:1 b#3:3", 8.0, 0.5f, 1.0);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].pitch, 78);
  EXPECT_DOUBLE_EQ(notes[0].beat, 8.0);
  EXPECT_DOUBLE_EQ(notes[0].beats, 1.0);
  EXPECT_EQ(notes[1].pitch, 70);
  EXPECT_DOUBLE_EQ(notes[1].beat, 9.5);  // after the rest
  EXPECT_EQ(notes[2].pitch, 59);         // C flat 4 sounds as B 3
  EXPECT_EQ(notes[3].pitch, 60);         // B sharp 3 sounds as C 4
  EXPECT_DOUBLE_EQ(endOf(notes), 11.0);
  EXPECT_DOUBLE_EQ(line("c4:4", 0.0, 1.0f).front().beats, 0.92);  // held a little short by default
}

TEST(MusicNotation, MalformedTextIsRefused) {
  for (const char* text : {"c4", "h4:2", "c:2", "c4:", "c4x:2"}) EXPECT_THROW(line(text, 0.0, 1.0f), std::invalid_argument) << text;
  EXPECT_THROW(chord("Cwhatever"), std::invalid_argument);
}

TEST(MusicChords, SymbolsGiveTonesAndBass) {
  struct Case {
    const char* symbol;
    std::vector<int> tones;
    int bass;
  };
  for (const Case& c : std::vector<Case>{{"D", {2, 6, 9}, 2},
                                         {"F#m", {6, 9, 1}, 6},
                                         {"Bb7/D", {10, 2, 5, 8}, 2},
                                         {"Gmaj7", {7, 11, 2, 6}, 7},
                                         {"Edim7", {4, 7, 10, 1}, 4},
                                         {"Esus4", {4, 9, 11}, 4},
                                         {"Gb/Db", {6, 10, 1}, 1}}) {
    Chord got = chord(c.symbol);
    EXPECT_EQ(got.tones, c.tones) << c.symbol;
    EXPECT_EQ(got.bass, c.bass) << c.symbol;
  }
}

TEST(MusicChords, VoicingStaysInItsRegisterAndMovesLittle) {
  std::vector<int> first = voicing(chord("C"), 55, {});
  ASSERT_EQ(first.size(), 3u);
  for (int p : first) {
    EXPECT_GE(p, 55);
    EXPECT_LT(p, 55 + 24);
  }
  // From C (G3 C4 E4 or the like) to F the nearest inversion keeps the common tone C and moves by steps.
  std::vector<int> next = voicing(chord("F"), 55, first);
  int moved = 0;
  for (std::size_t k = 0; k < next.size(); ++k) moved += std::abs(next[k] - first[k]);
  EXPECT_LE(moved, 3);
}

// Two four-bar sections; the second is written by `second`.
Score twoSections(const std::vector<Note>& first, const std::vector<Note>& second) {
  Score s{120, 1.0, 1000.0, {{"A", 4}, {"A again", 4}}, {}};
  s.tracks["tune"] = {nullptr, 1.0f, 0.0f, 0.0f};
  s.tracks["drums"] = {nullptr, 1.0f, 0.0f, 0.0f, false};
  s.tracks["tune"].add(first);
  s.tracks["tune"].add(second);
  return s;
}

TEST(MusicForm, ASectionCopiedNoteForNoteIsRefused) {
  const char* tune = "d5:4 e5:4 f#5:8 a5:16 g5:8 f#5:8 e5:16";
  Score copied = twoSections(line(tune, 0.0, 0.8f), line(tune, 16.0, 0.6f));  // louder or softer is still a copy
  try {
    requireNoCopiedSection(copied);
    FAIL() << "a copied section passed";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("A again repeats section A"), std::string::npos) << e.what();
  }
  // One note moved, a different register, or another rhythm: a varied return, accepted.
  EXPECT_NO_THROW(requireNoCopiedSection(twoSections(line(tune, 0.0, 0.8f), line("d5:4 e5:4 f#5:8 a5:16 g5:8 f#5:8 d5:16", 16.0, 0.8f))));
  EXPECT_NO_THROW(requireNoCopiedSection(twoSections(line(tune, 0.0, 0.8f), transposed(line(tune, 16.0, 0.8f), 12))));
  EXPECT_NO_THROW(requireNoCopiedSection(twoSections(line(tune, 0.0, 0.8f), line(tune, 16.5, 0.8f))));
}

TEST(MusicForm, DrumsAloneRepeatingIsNoCopy) {
  Score s = twoSections({}, {});
  Rng rng(1);
  hits(s.tracks["drums"], "9...9...9...9...", 0.0, 1.0f, rng);
  hits(s.tracks["drums"], "9...9...9...9...", 16.0, 1.0f, rng);
  EXPECT_NO_THROW(requireNoCopiedSection(s));
}

}  // namespace
}  // namespace soundgen

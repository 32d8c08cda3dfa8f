// Recording a whole game headless and replaying its journal: the same frames, state and files; a replay
// missing any one journaled source parts from the run; a cut journal replays up to its cut.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "game_scenario.h"
#include "platform/journal.h"
#include "world/game_state.h"

namespace {

namespace fs = std::filesystem;
using platform::journal::Entry;
using platform::journal::Kind;

// Menu → "Play", then aiming, quick and held clicks, the weapon switch (right button), a pause with Esc
// and back, a middle-click pause, until the runner stops the stage at 40 s of game time.
constexpr const char* kStagePlay =
    "@8000 move 400 160\n@8100 press 1\n@8200 release 1\n"
    "@12000 move 300 200\n@12100 press 1\n@12150 release 1\n"
    "@13000 move 500 250\n@13050 press 1\n@13900 release 1\n"
    "@14500 press 2\n@14550 release 2\n"
    "@15000 move 200 300\n@15100 press 1\n@15120 release 1\n"
    "@17000 key 27\n@19000 key 27\n"
    "@21000 press 3\n@21100 release 3\n@23000 press 3\n@23100 release 3\n"
    "@25000 move 600 150\n@25100 press 1\n@25300 release 1\n";

// Named for the process: tests of this program run side by side, each in a process of its own.
fs::path scratchFile(const std::string& name) {
  return fs::temp_directory_path() / ("vorlunde_journal_test_" + std::to_string(::getpid()) + "_" + name);
}

std::shared_ptr<platform::journal::Reader> openJournal(const fs::path& path) {
  std::string error;
  std::shared_ptr<platform::journal::Reader> reader = platform::journal::Reader::open(path, error);
  EXPECT_TRUE(reader) << error;
  return reader;
}

struct Recorded {
  scenario::Outcome outcome;
  std::map<std::string, std::string> startFiles;
  fs::path journal;
};

Recorded record(const std::string& name, scenario::Scenario s) {
  Recorded r;
  r.journal = scratchFile(name);
  s.run.recordJournal = r.journal;
  r.outcome = scenario::play(s);
  return r;
}

scenario::Outcome replay(const fs::path& journal) {
  scenario::Scenario s;
  s.run.journal = openJournal(journal);
  if (!s.run.journal) return {};
  for (const auto& f : s.run.journal->header().files) {
    if (f.bytes) s.files[f.path] = *f.bytes;
  }
  s.run.maxSeconds = 1e300;
  return scenario::play(s);
}

// A copy of a journal with each entry passed through `change` (which may drop it by returning false).
fs::path rewritten(const fs::path& journal, const std::string& name, const std::function<bool(Entry&)>& change) {
  const auto reader = openJournal(journal);
  const fs::path out = scratchFile(name);
  if (!reader) return out;
  platform::journal::Writer writer(out, reader->header());
  for (const Entry* e = reader->peek(); e; e = reader->peek()) {
    Entry copy = *e;
    reader->take();
    if (change(copy)) writer.add(copy);
  }
  writer.close();
  return out;
}

class Journal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scenario::Scenario s;
    s.run.script = kStagePlay;
    s.run.maxSeconds = 40;
    s.run.keepFrames = {600, 1500};
    stage = new Recorded(record("stage", s));
  }
  static void TearDownTestSuite() {
    fs::remove(stage->journal);
    delete stage;
  }
  static Recorded* stage;
};
Recorded* Journal::stage = nullptr;

TEST_F(Journal, ReplaysARecordedStageFrameForFrameWithItsStateAndFiles) {
  const scenario::Outcome& original = stage->outcome;
  ASSERT_EQ(original.exitStatus, 3);
  ASSERT_GT(original.frames, 1500);
  const auto recordedScore = CURRENTSCORE;
  const auto recordedStage = LEVELSTAGE;
  const auto recordedSeconds = SECONDS;

  scenario::Scenario s;
  s.run.journal = openJournal(stage->journal);
  s.run.keepFrames = {600, 1500};
  s.run.maxSeconds = 1e300;
  const scenario::Outcome replayed = scenario::play(s);
  ASSERT_TRUE(replayed.replay);
  EXPECT_TRUE(replayed.replay->matched) << "diverged at " << replayed.replay->divergedAt;
  EXPECT_EQ(replayed.exitStatus, original.exitStatus);
  EXPECT_EQ(replayed.frames, original.frames);
  EXPECT_EQ(CURRENTSCORE, recordedScore);
  EXPECT_EQ(LEVELSTAGE, recordedStage);
  EXPECT_EQ(SECONDS, recordedSeconds);
  EXPECT_EQ(replayed.written, original.written);
  EXPECT_EQ(replayed.keptFrames, original.keptFrames);
  EXPECT_NE(replay::stateJson(replayed).find("\"journal\":\"matched\""), std::string::npos);
}

TEST_F(Journal, AStageOfPlayKeepsItsJournalSmall) {
  // Forty seconds of a stage at the default 90 frames a second: a 95-second stage stays well under 200 kB.
  EXPECT_LT(fs::file_size(stage->journal), 80'000u);
}

// Each source the journal keeps is needed: the replay answered as the headless backend would have answered
// on its own (or with any other answer) parts from the run.
TEST_F(Journal, AReplayWithoutAnyOneSourceDiverges) {
  struct Source {
    const char* name;
    std::function<bool(Entry&)> without;
  };
  const Source sources[] = {
      {"time of day", [](Entry& e) { return e.kind != Kind::TimeOfDay || (e.number += 1'000'000, true); }},
      {"clock", [first = std::int64_t(-1)](Entry& e) mutable {
         if (e.kind != Kind::Clock) return true;
         if (first < 0) first = e.number;
         e.number += (e.number - first) / 10;  // a clock a tenth fast
         return true;
       }},
      {"precise clock", [first = -1.0](Entry& e) mutable {
         if (e.kind != Kind::PreciseClock) return true;
         if (first < 0) first = e.precise;
         e.precise += (e.precise - first) / 10;
         return true;
       }},
      {"handlers", [n = 0](Entry& e) mutable { return e.kind != Kind::Handler || ++n % 50 != 0; }},
      {"mouse", [](Entry& e) {
         if (e.kind == Kind::MouseEvent) e = Entry{.kind = Kind::NoMouseEvent};
         return true;
       }},
      {"keys", [](Entry& e) { return e.kind != Kind::Key || (e.number = 0, true); }},
      {"sound queries", [](Entry& e) { return e.kind != Kind::SoundPlaying || (e.number = 0, true); }},
  };
  for (const Source& source : sources) {
    const fs::path without = rewritten(stage->journal, "without", source.without);
    const scenario::Outcome replayed = replay(without);
    ASSERT_TRUE(replayed.replay) << source.name;
    EXPECT_FALSE(replayed.replay->matched) << source.name;
    EXPECT_GT(replayed.replay->divergedAt, 0) << source.name;
    fs::remove(without);
  }
}

// A crash or a kill leaves a journal cut anywhere: it replays, with every checksum on the way matching,
// up to its last complete entry.
TEST_F(Journal, AJournalCutAtARandomByteReplaysToItsLastCompleteEntry) {
  std::ifstream in(stage->journal, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::mt19937 random(36);
  long lastFrames = -1;
  for (int cut : {int(bytes.size()) / 3, int(bytes.size()) - 40,
                  std::uniform_int_distribution<int>(40, int(bytes.size()) - 1)(random)}) {
    const fs::path cutJournal = scratchFile("cut");
    std::ofstream(cutJournal, std::ios::binary) << bytes.substr(0, std::size_t(cut));
    const scenario::Outcome replayed = replay(cutJournal);
    ASSERT_TRUE(replayed.replay) << cut;
    EXPECT_TRUE(replayed.replay->ended) << cut << " diverged at " << replayed.replay->divergedAt << " "
                                        << replayed.replay->damage;
    EXPECT_EQ(replayed.replay->divergedAt, 0) << cut;
    EXPECT_LE(replayed.frames, stage->outcome.frames);
    EXPECT_NE(replayed.frames, lastFrames) << "a cut elsewhere replays to elsewhere";
    lastFrames = replayed.frames;
    fs::remove(cutJournal);
  }
}

// A runtime error's answer decides whether the game goes on: a replay with the other answer parts from it.
TEST(JournalSources, TheAnswersToRuntimeErrorsAreNeeded) {
  scenario::Scenario s;
  s.missing = {"Images/cursor.png"};
  s.run.endOnError = true;
  const Recorded r = record("errors", s);
  ASSERT_EQ(r.outcome.exitStatus, 2);
  scenario::Scenario again;
  again.missing = s.missing;
  again.run.journal = openJournal(r.journal);
  EXPECT_TRUE(scenario::play(again).replay->matched);
  const fs::path flipped = rewritten(r.journal, "flipped", [](Entry& e) {
    if (e.kind == Kind::ErrorAnswer) e.number = 0;
    return true;
  });
  again.run.journal = openJournal(flipped);
  const scenario::Outcome replayed = scenario::play(again);
  EXPECT_GT(replayed.replay->divergedAt, 0);
  fs::remove(flipped);
  fs::remove(r.journal);
}

// The window's answers: minimised (the menu and the stage stop drawing) and the mode in force.
TEST(JournalSources, TheWindowsAnswersAreNeeded) {
  scenario::Scenario s;
  s.run.script = "@8000 move 400 400\n@14000 press 1\n@14100 release 1\n";  // "Exit" once back
  s.run.onPoll = [](replay::Session& session) {
    const auto ms = session.elapsedMs();
    session.backend().window.isMinimised = ms > 9000 && ms < 12000;
  };
  const Recorded r = record("window", s);
  ASSERT_EQ(r.outcome.exitStatus, 1);
  for (Kind kind : {Kind::Minimised, Kind::WindowMode}) {
    const fs::path other = rewritten(r.journal, "other", [kind](Entry& e) {
      if (e.kind == kind) e.number = kind == Kind::Minimised ? 0 : 1;
      return true;
    });
    const scenario::Outcome replayed = replay(other);
    EXPECT_GT(replayed.replay->divergedAt, 0) << int(kind);
    fs::remove(other);
  }
  EXPECT_TRUE(replay(r.journal).replay->matched);
  fs::remove(r.journal);
}

// The settings and save files the run started from decide what it plays: a replay from other ones parts.
TEST(JournalSources, TheStartFilesAreNeeded) {
  scenario::Scenario s;
  s.files = {{"Save_Game/save.dat", std::string("\0\0\5\0", 4)}};
  s.run.script = "@8000 move 400 160\n@8100 press 1\n@8200 release 1\n";
  s.run.maxSeconds = 15;
  const Recorded r = record("files", s);
  EXPECT_TRUE(replay(r.journal).replay->matched);
  scenario::Scenario fresh;
  fresh.run.journal = openJournal(r.journal);
  fresh.run.maxSeconds = 1e300;
  EXPECT_GT(scenario::play(fresh).replay->divergedAt, 0);
  fs::remove(r.journal);
}

// A disk that fills up (or any failed write) is said once; the game plays on to its own end.
TEST(JournalRecording, AFailedWriteNeverStopsTheGame) {
  scenario::Scenario s;
  s.run.script = "@8000 move 400 400\n@8100 press 1\n";
  s.run.recordJournal = "/dev/full";
  testing::internal::CaptureStderr();
  const scenario::Outcome outcome = scenario::play(s);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("/dev/full"), std::string::npos) << said;
}

}  // namespace

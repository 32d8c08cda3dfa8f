// The run journal at the runtime's boundary: recording what the game thread takes from outside, and
// feeding it back in a replay. The game never knows which of the two is going on, or whether either is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/journal_format.h"

namespace platform::journal {

// ---- What a journal holds --------------------------------------------------------------------------
// One game thread runs every line of game code and handlers run only at check points, so a run is
// decided by what that thread takes from outside: the time of day it seeds from, every clock reading,
// which handlers ran at which check point, the mouse events and keys each poll took, the window's
// answers (closed, its mode, minimised), the sound queries' answers, the answers to runtime errors,
// and the settings and save files it started from. Every 30th presented frame and the screen image at
// the end add a checksum, so a replay proves it shows what the run showed.

inline constexpr long kChecksumEvery = 30;

// Exit statuses of a replay that did not play the run through.
inline constexpr int kExitDiverged = 4;      // the game did something else than the journal says
inline constexpr int kExitJournalEnded = 5;  // the journal ends before the run did (cut by a crash)
inline constexpr int kExitBadJournal = 65;   // the journal is damaged or holds values no run produces

// A checksum of a frame as the window shows it: the screen with its hardware images over it (composed
// in `scratch`, kept between calls so checking a frame allocates nothing).
std::uint64_t frameChecksum(const PresentedFrame& frame, std::vector<Colour>& scratch);

class Session;

// Records the run on the backend in force from construction on: its clock, mouse, keyboard, window,
// display and error report are wrapped (and given back at destruction), and the check points and sound
// queries note what they did. `startFiles` are read now, relative to the working folder.
class Recorder {
 public:
  Recorder(const std::string& path, const std::string& build, std::span<const std::string> arguments,
           std::span<const std::string> startFiles);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The run ended with `exitStatus`, by itself or stopped from outside the game (a runner's time
  // limit): the end entry, and the file closed.
  void finish(int exitStatus, bool stoppedFromOutside = false);
  const std::string& path() const;

 private:
  std::unique_ptr<Session> session_;
};

// How a replay went, once it stopped.
struct ReplayOutcome {
  bool matched = false;       // every checksum and the end agreed
  long divergedAt = 0;        // the frame where the game and the journal first parted (0: they never did)
  bool ended = false;         // the journal ran out before the run's end
  std::string damage;         // what is wrong with the journal, when it turned out damaged mid-way
};

// Plays a journal back on the backend in force (the headless one): the game's queries are answered from
// the journal, its presented frames checked against the journal's checksums. `followClock` hears every
// clock reading (milliseconds), so sound mixed on game time keeps up.
class Player {
 public:
  Player(std::shared_ptr<Reader> reader, std::function<void(std::int64_t)> followClock);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The game returned `exitStatus`; compares the end with the journal's and says how the replay went.
  ReplayOutcome finish(int exitStatus);

 private:
  std::unique_ptr<Session> session_;
};

// The journal file being written by this run, "" when none is (the error report names it).
const std::string& recordingPath();

// ---- Hooks the runtime's shared code calls -----------------------------------------------------------
namespace hooks {
// True while a journal is being played back: the check points then run what it says ran.
bool replaying();
// The check point counted `checkPoint` ran the handler of `slot` / ended the program for a closed window.
void handlerRan(int slot, std::uint64_t checkPoint);
void quitAtCheckPoint(std::uint64_t checkPoint);
// At a check point of a replay: runs the handlers the journal ran here, in its order; ends the program
// where it ended. `runHandler` runs a slot's handler, false when the slot has none.
void replayCheckPoint(const std::function<bool(int slot)>& runHandler);
// A sound query the game branches on: the live answer is recorded, or the journal's is returned.
bool soundPlaying(bool live);
// The game closed a file: a stage's end and the settings saved are moments to put the journal on disk.
void fileClosed();
}  // namespace hooks

}  // namespace platform::journal

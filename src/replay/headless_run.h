// One whole game on the headless backend: scripted or driven input, virtual time, frames and sound in
// memory. The replay program and the scenario tests both run the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/journal.h"

namespace replay {

class Session;
class VideoExport;

struct RunOptions {
  std::vector<std::string> arguments;  // the game's command line after the program name
  std::string script;                  // an input script (platform/input_script.h), "" for none
  std::uint64_t seed = 0;              // 0: the fixed day; else the run's time of day starts at this many µs
  double maxSeconds = 600;             // game time after which the run is stopped (exit status 3)
  bool endOnError = false;             // decline every runtime error report instead of continuing
  std::set<long> keepFrames;           // presented frames (from 1) whose pixels are kept, as shown
  bool captureSound = false;           // keep the whole mix (interleaved stereo floats at the mixer rate)
  VideoExport* video = nullptr;        // fed every presented frame and the mix as the run goes, finished at its end
  // Plays this journal back: its command line, clock and input instead of `arguments` and `script`. The
  // working folder must already hold the start files it names.
  std::shared_ptr<platform::journal::Reader> journal;
  std::string recordJournal;           // writes the run's journal to this file ("" none)
  std::string buildIdentity = "headless run";  // the build a recorded journal names
  // Run at every poll of the mouse or the keyboard, and after every presented frame: a test's player
  // reads the game's records there and queues input through the session.
  std::function<void(Session&)> onPoll;
  std::function<void(Session&)> onPresent;
};

// What a run's caller can do while it runs, from inside the callbacks.
class Session {
 public:
  explicit Session(platform::headless::HeadlessBackend& backend) : backend_(backend) {}
  platform::headless::HeadlessBackend& backend() { return backend_; }
  long framesPresented() const { return backend_.display.presentCount(); }
  std::int64_t elapsedMs() const { return backend_.clock.elapsedMs(); }
  // Input that arrives at the game's next poll, after whatever is already queued.
  void moveTo(float x, float y);
  void press(int button);
  void release(int button);
  void key(int code);

 private:
  platform::headless::HeadlessBackend& backend_;
};

struct ReportedError {
  int code = 0;
  std::string file;  // source file of the failing call, without its folders
  unsigned line = 0;
  std::string detail;
};

struct RunResult {
  int exitStatus = 0;
  long frames = 0;           // frames presented
  double gameSeconds = 0;    // virtual time the run took
  std::vector<ReportedError> errors;
  std::map<long, std::vector<std::uint32_t>> keptFrames;  // 800 x 600 pixels each, as the window shows them
  std::vector<float> sound;
  bool badScript = false;    // the script did not parse; nothing ran
  std::optional<platform::journal::ReplayOutcome> replay;  // how a journal's replay went
  int badScriptLine = 0;
};

// Runs the game in the current directory (a game folder) to its end or the time limit. One run at a time.
RunResult runHeadless(const RunOptions& options);

// The result and the game's state as one line of JSON: "exit", "frames", "game_seconds", "errors",
// then "LEVELSTAGE", "CURRENTSCORE", "HIGHSCORE", "SECONDS" and "W" with its fields; after a journal's
// replay, "journal": "matched", "diverged", "ended" (the journal stops before the run did) or "damaged".
std::string stateJson(const RunResult& result);

}  // namespace replay

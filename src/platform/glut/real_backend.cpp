// Bringing up and tearing down the real backend, and the runtime's error report in the window.
#include "platform/glut/real_backend.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/journal.h"
#include "platform/present.h"
#include "platform/text_screen.h"

namespace platform::real {
namespace {

// The report the player sees over the game's last frame: number, description, line, and a question
// answered with Y or N. No periodic handler runs while it waits (it passes no check point).
class WindowErrorReport final : public ErrorReport {
 public:
  explicit WindowErrorReport(GlutWindow& window) : window_(window) {}

  ErrorDecision report(const RuntimeError& error) override {
    const std::string description(errorDescription(error.code));
    std::string file = error.where.file_name();
    if (const auto slash = file.find_last_of('/'); slash != std::string::npos) file.erase(0, slash + 1);
    std::vector<std::string> lines = {
        "Runtime error " + std::to_string(error.code) + ": " + description,
        "Line " + std::to_string(error.where.line()) + " (" + file + ")",
    };
    if (!error.detail.empty()) lines.push_back(error.detail);
    // What to attach to a report of the fault: the journal replays the run up to this very moment.
    const std::string& journal = journal::recordingPath();
    if (!journal.empty()) lines.push_back("Journal: " + journal);
    lines.emplace_back("");
    lines.emplace_back("Continue? (Y/N)");
    // The terminal keeps a trace for whoever started the game from one.
    std::fprintf(stderr, "Runtime error %d (%s) at %s:%u %s\n", error.code, description.c_str(), file.c_str(),
                 static_cast<unsigned>(error.where.line()), error.detail.c_str());
    if (!journal.empty()) std::fprintf(stderr, "The run's journal, to attach to a report: %s\n", journal.c_str());
    return window_.askToContinue(lines) ? ErrorDecision::Continue : ErrorDecision::End;
  }

  void waitForEndKey() override { pressAnyKeyToContinue(); }

 private:
  GlutWindow& window_;
};

}  // namespace

void GameClock::sleepMs(std::int64_t ms) {
  presentAutomatically();
  real_.sleepMs(ms);
}

void GameClock::sleepUntilMs(double deadlineMs) {
  presentAutomatically();
  real_.sleepUntilMs(deadlineMs);
}

void GameClock::sleepUntilMsOrFiring(double deadlineMs) {
  presentAutomatically();
  real_.sleepUntilMsOrFiring(deadlineMs);
}

RealBackend::RealBackend()
    : window_(std::make_unique<GlutWindow>()),
      errors_(std::make_unique<WindowErrorReport>(*window_)),
      sound_(SoundSystem::openPlayback()) {
  Backend b;
  b.clock = &gameClock_;
  b.errors = errors_.get();
  b.sound = sound_.get();
  b.mouse = window_.get();
  b.window = window_.get();
  b.display = window_.get();
  b.keyboard = window_.get();
  installBackend(b);
  timerService_ = std::make_unique<TimerService>(clock_);
}

RealBackend::~RealBackend() {
  uninstallBackend(&gameClock_);
  timerService_.reset();
  sound_.reset();
  window_.reset();
}

}  // namespace platform::real

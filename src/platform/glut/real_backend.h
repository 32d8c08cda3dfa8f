// The real backend: the window on its own thread, the real clock with its timer service thread,
// sound on the player's device, and the error report shown in the window.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/glut/glut_window.h"
#include "platform/openal/sound_system.h"
#include "platform/timer_service.h"

namespace platform::real {

// The game thread's clock: the real one, and every wait on it (the delay, the frame limiter) is a
// moment to present automatically while that is on, as the window does until the game's first present.
// The timer service keeps the plain clock: it must never present.
class GameClock final : public Clock {
 public:
  explicit GameClock(Clock& real) : real_(real) {}
  std::int64_t nowMs() override { return real_.nowMs(); }
  void sleepMs(std::int64_t ms) override;
  double preciseNowMs() override { return real_.preciseNowMs(); }
  void sleepUntilMs(double deadlineMs) override;
  void sleepUntilMsOrFiring(double deadlineMs) override;
  std::int64_t timeOfDayUs() override { return real_.timeOfDayUs(); }

 private:
  Clock& real_;
};

// Owns the real pieces and installs them as the backend in force for its lifetime; destroying it
// uninstalls them.
// Throws std::runtime_error when no window can be opened.
class RealBackend {
 public:
  RealBackend();
  ~RealBackend();
  RealBackend(const RealBackend&) = delete;
  RealBackend& operator=(const RealBackend&) = delete;

  GlutWindow& window() { return *window_; }

 private:
  RealClock clock_;
  GameClock gameClock_{clock_};
  std::unique_ptr<GlutWindow> window_;
  std::unique_ptr<ErrorReport> errors_;
  std::unique_ptr<SoundSystem> sound_;
  std::unique_ptr<TimerService> timerService_;
};

}  // namespace platform::real

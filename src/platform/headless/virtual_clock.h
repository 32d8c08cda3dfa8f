// The headless backend's clock: time moves only when someone sleeps, and the timers follow it exactly.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/clock.h"

namespace platform::headless {

// Each millisecond of a sleep applies the firing rule once, as the real service thread would,
// so a 90-second stage plays in a fraction of a second with the same firings every time.
class VirtualClock final : public Clock {
 public:
  // Starts far from 0, as a real monotonic clock does, so a first firing is never mistaken for "not armed".
  explicit VirtualClock(std::int64_t startMs = 1'000'000) : start_(startMs), now_(startMs) {}

  std::int64_t nowMs() override { return now_; }
  void sleepMs(std::int64_t ms) override { advanceMs(ms); }

  // Moves time forward, polling the timers at every millisecond (tests use it to stand for slow work).
  // Passing the time limit ends the run with kExitTimeLimit.
  void advanceMs(std::int64_t ms);
  // Moves time without polling: a clock that jumps (backwards too), for the limiter's edge cases.
  void jumpTo(std::int64_t ms) { now_ = ms; }

  // Milliseconds since the clock started (the stamps of "@ms" script events count from there).
  std::int64_t elapsedMs() const { return now_ - start_; }
  // Ends the run (ProgramExit with kExitTimeLimit) once more than `ms` milliseconds have elapsed: a game
  // that waits for input that never comes stops instead of waiting for ever.
  void setLimitMs(std::int64_t ms) { limit_ = ms; }
  bool limited() const { return limit_ != kNoLimit; }

  // The time of day in microseconds since 1970, which the game seeds its random numbers from: a fixed
  // day, moving with game time. A run may start it elsewhere to draw other numbers, as repeatably.
  void setTimeOfDayUs(std::int64_t us) { timeOfDayAtZero_ = us - now_ * 1000; }
  std::int64_t timeOfDayUs() override { return timeOfDayAtZero_ + now_ * 1000; }

  // The exit status of a run stopped by its time limit.
  static constexpr int kExitTimeLimit = 3;

 private:
  static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
  std::int64_t start_;
  std::int64_t now_;
  std::int64_t limit_ = kNoLimit;
  std::int64_t timeOfDayAtZero_ = kFixedTimeOfDayUs;  // the time of day when nowMs() would be 0
};

}  // namespace platform::headless

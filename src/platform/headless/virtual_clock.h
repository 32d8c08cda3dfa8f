// The headless backend's clock: time moves only when someone sleeps, and the timers follow it exactly.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace platform::headless {

// Each millisecond of a sleep applies the firing rule once, as the real service thread would,
// so a 90-second stage plays in a fraction of a second with the same firings every time.
class VirtualClock final : public Clock {
 public:
  // Starts far from 0, as a real monotonic clock does, so a first firing is never mistaken for "not armed".
  explicit VirtualClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}

  std::int64_t nowMs() override { return now_; }
  void sleepMs(std::int64_t ms) override { advanceMs(ms); }

  // Moves time forward, polling the timers at every millisecond (tests use it to stand for slow work).
  void advanceMs(std::int64_t ms);
  // Moves time without polling: a clock that jumps (backwards too), for the limiter's edge cases.
  void jumpTo(std::int64_t ms) { now_ = ms; }

 private:
  std::int64_t now_;
};

}  // namespace platform::headless

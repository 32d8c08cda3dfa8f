// The runtime's monotonic clock: real for the game, virtual for tests; both in whole milliseconds.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never goes backwards on its own.
  virtual std::int64_t nowMs() = 0;
  // Waits at least `ms` milliseconds (a virtual clock just moves time forward).
  virtual void sleepMs(std::int64_t ms) = 0;
};

// steady_clock and a real sleep; the timer service thread polls the timer slots beside it.
class RealClock final : public Clock {
 public:
  std::int64_t nowMs() override;
  void sleepMs(std::int64_t ms) override;
};

}  // namespace platform

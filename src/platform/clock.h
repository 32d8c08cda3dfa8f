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
  // The time of day as microseconds since 1970 (the random numbers are seeded from it). A clock without
  // a calendar of its own counts from a fixed instant, so a run on it repeats exactly.
  virtual std::int64_t timeOfDayUs() { return kFixedTimeOfDayUs + nowMs() * 1000; }

  static constexpr std::int64_t kFixedTimeOfDayUs = 1'767'268'800'000'000;  // 2026-01-01 12:00 UTC
};

// steady_clock and a real sleep; the timer service thread polls the timer slots beside it.
class RealClock final : public Clock {
 public:
  std::int64_t nowMs() override;
  void sleepMs(std::int64_t ms) override;
  std::int64_t timeOfDayUs() override;  // the system's wall clock
};

}  // namespace platform

// The runtime's monotonic clock: real for the game, virtual for tests; both count whole milliseconds, and
// the real one also tells the fraction, for the frame limiter's grid.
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
  // The same clock with the fraction of a millisecond it can tell; a whole-millisecond clock tells none.
  virtual double preciseNowMs() { return static_cast<double>(nowMs()); }
  // Waits until preciseNowMs() reads at least `deadlineMs`: a clock that tells fractions wakes at that
  // instant; a whole-millisecond clock sleeps to the first whole millisecond at or after it (at least one).
  virtual void sleepUntilMs(double deadlineMs);
  // The same wait, ended early once a timer firing is due (a check point should follow): by the timer
  // service's signal on the real clock, by the firing rule's pass at each millisecond on a virtual one.
  virtual void sleepUntilMsOrFiring(double deadlineMs);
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
  double preciseNowMs() override;
  void sleepUntilMs(double deadlineMs) override;  // an absolute-deadline sleep on the monotonic clock
  void sleepUntilMsOrFiring(double deadlineMs) override;
  std::int64_t timeOfDayUs() override;  // the system's wall clock
};

}  // namespace platform

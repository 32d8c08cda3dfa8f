// The real monotonic clock.
#include "platform/clock.h"

#include "platform/firing_wait.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace platform {

// A deadline a hair past a whole millisecond is that millisecond: deadlines are sums of fractional
// periods (1000/240 ms), and their binary rounding must not cost a whole millisecond.
void Clock::sleepUntilMs(double deadlineMs) {
  constexpr double kRoundingMs = 1e-6;
  const auto whole = static_cast<std::int64_t>(std::ceil(deadlineMs - kRoundingMs));
  sleepMs(std::max<std::int64_t>(1, whole - nowMs()));
}

// A millisecond at a time: each step of a virtual clock is one pass of the firing rule.
void Clock::sleepUntilMsOrFiring(double deadlineMs) {
  constexpr double kRoundingMs = 1e-6;
  const auto whole = static_cast<std::int64_t>(std::ceil(deadlineMs - kRoundingMs));
  while (nowMs() < whole && !detail::firingDue()) sleepMs(1);
}

std::int64_t RealClock::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sleeps to the w-th millisecond tick after the current one rather than for w ms from now: waking on the
// tick that nowMs() will read keeps a caller's millisecond arithmetic (the frame limiter's grid) free of
// the sub-millisecond drift that relative sleeps add up.
void RealClock::sleepMs(std::int64_t ms) {
  using namespace std::chrono;
  const auto tick = time_point<steady_clock, milliseconds>(milliseconds(nowMs()));
  std::this_thread::sleep_until(tick + milliseconds(ms));
}

double RealClock::preciseNowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The kernel wakes the thread at the deadline itself (the steady clock is CLOCK_MONOTONIC): no drift from
// relative sleeps, and no spinning.
void RealClock::sleepUntilMs(double deadlineMs) {
  const double seconds = std::floor(deadlineMs / 1000);
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(seconds);
  deadline.tv_nsec = std::clamp(static_cast<long>((deadlineMs - seconds * 1000) * 1e6), 0L, 999'999'999L);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void RealClock::sleepUntilMsOrFiring(double deadlineMs) {
  using namespace std::chrono;
  detail::waitForFiring(steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double, std::milli>(deadlineMs))));
}

std::int64_t RealClock::timeOfDayUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform

// The real monotonic clock.
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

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

std::int64_t RealClock::timeOfDayUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform

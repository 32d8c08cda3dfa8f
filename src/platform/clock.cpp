// The real monotonic clock.
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

std::int64_t RealClock::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealClock::sleepMs(std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform

// The virtual clock's tick: one firing-rule pass per simulated millisecond.
#include "platform/headless/virtual_clock.h"

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/timers.h"

namespace platform::headless {

void VirtualClock::advanceMs(std::int64_t ms) {
  for (std::int64_t i = 0; i < ms; ++i) {
    ++now_;
    if (now_ - start_ > limit_) throw ProgramExit{kExitTimeLimit};
    pollTimers(static_cast<double>(now_) / 1000.0);
  }
}

}  // namespace platform::headless

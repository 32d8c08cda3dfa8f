// The timer service thread.
#include "platform/timer_service.h"

#include "platform/backend.h"
#include "platform/timers.h"

namespace platform {

TimerService::TimerService(Clock& clock)
    : thread_([&clock](std::stop_token stop) {
        while (!stop.stop_requested()) {
          pollTimers(static_cast<double>(clock.nowMs()) / 1000.0);
          clock.sleepMs(1);
        }
      }) {}

TimerService::~TimerService() = default;  // jthread asks the loop to stop and joins it

}  // namespace platform

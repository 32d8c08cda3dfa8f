// The timer service thread.
#include "platform/timer_service.h"

#include "platform/backend.h"
#include "platform/timers.h"

namespace platform {

TimerService::TimerService(Clock& clock)
    : thread_([&clock](std::stop_token stop) { serveTimers(clock, stop); }) {}

TimerService::~TimerService() = default;  // jthread asks the loop to stop and joins it

}  // namespace platform

// Waiting for the next timer firing: the frame limiter's waits end as soon as a handler falls due.
#pragma once

#include <chrono>

#include "platform/timers.h"

namespace platform::detail {

// True while a firing waits for a check point (or the program must end).
inline bool firingDue() { return attention.load(std::memory_order_relaxed); }
// Sleeps until `deadline` or until the timer service marks a firing due, whichever comes first.
void waitForFiring(std::chrono::steady_clock::time_point deadline);

}  // namespace platform::detail

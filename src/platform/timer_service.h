// The real backend's timer service: a thread that applies the firing rule whenever a firing could come due.
#pragma once

#include <thread>

#include "platform/clock.h"

namespace platform {

// Runs from construction to destruction; it only marks slots due and never runs game code.
class TimerService {
 public:
  explicit TimerService(Clock& clock);
  ~TimerService();
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

 private:
  std::jthread thread_;
};

}  // namespace platform

// The real backend: the real clock with its timer service thread, and the error report the player sees.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/openal/sound_system.h"
#include "platform/timer_service.h"

namespace platform::real {

// Owns the real pieces and installs them as the backend in force for its lifetime.
class RealBackend {
 public:
  RealBackend();
  ~RealBackend();
  RealBackend(const RealBackend&) = delete;
  RealBackend& operator=(const RealBackend&) = delete;

 private:
  RealClock clock_;
  std::unique_ptr<ErrorReport> errors_;
  std::unique_ptr<SoundSystem> sound_;
  std::unique_ptr<TimerService> timerService_;
};

}  // namespace platform::real

// What differs between the real backend and the headless one, gathered behind small interfaces.
#pragma once

#include "platform/clock.h"
#include "platform/errors.h"

namespace platform {

enum class ErrorDecision { Continue, End };

class SoundSystem;  // platform/openal/sound_system.h

// Shows a runtime error to the player (or records it for a test) and returns the decision.
class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  virtual ErrorDecision report(const RuntimeError& error) = 0;
  // The end operation's wait: "Press any key to continue", then return.
  virtual void waitForEndKey() = 0;
};

// The backend in force for the whole run. Each member is owned by the backend object that installs it.
struct Backend {
  Clock* clock = nullptr;
  ErrorReport* errors = nullptr;
  SoundSystem* sound = nullptr;  // none: no sound opens, every operation sees only handle 0
};

// Installs a backend: resets the runtime's state (timers, frame limiter) for a fresh run.
void installBackend(const Backend& backend);
Backend& backend();

}  // namespace platform

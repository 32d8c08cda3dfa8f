// The frame limiter's grid and the delay, on the backend's clock.
#include "platform/pacing.h"

#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/timers.h"

namespace platform {
namespace {
double limiterReferenceMs = 0;  // whole run, shared by every paced loop; 0 = no frame yet
constexpr double kLatenessKeptMs = 32;
constexpr std::int64_t kSliceMs = 9;
}  // namespace

void limitFrames(double framesPerSecond) {
  const double period = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0;
  if (framesPerSecond <= 0 || period > 60000) {
    raiseError(kIllegalFunctionCall, "frame rate " + std::to_string(framesPerSecond));
    return;
  }
  Clock& clock = *backend().clock;
  for (;;) {
    const double now = static_cast<double>(clock.nowMs());
    if (limiterReferenceMs == 0 || limiterReferenceMs > now) {
      limiterReferenceMs = now;
      return;
    }
    const double elapsed = now - limiterReferenceMs;
    if (elapsed == period) {
      limiterReferenceMs += period;
      return;
    }
    if (elapsed > period) {
      // Late: keep the fixed cadence when the lateness is small, otherwise restart it from now.
      limiterReferenceMs = elapsed <= period + kLatenessKeptMs ? limiterReferenceMs + period : now;
      return;
    }
    const auto wait = std::max<std::int64_t>(1, static_cast<std::int64_t>(period - elapsed));
    if (wait < 10) {
      clock.sleepMs(wait);
    } else {
      clock.sleepMs(kSliceMs);
      checkPoint();
    }
  }
}

void delaySeconds(double seconds) {
  if (!(seconds >= 0 && seconds <= 2147483.647)) {
    raiseError(kIllegalFunctionCall, "delay " + std::to_string(seconds));
    return;
  }
  Clock& clock = *backend().clock;
  const std::int64_t end = clock.nowMs() + static_cast<std::int64_t>(std::llround(seconds * 1000));
  while (end - clock.nowMs() >= 10) {
    clock.sleepMs(kSliceMs);
    checkPoint();
  }
  clock.sleepMs(std::max<std::int64_t>(1, end - clock.nowMs()));
}

void resetFrameLimiter() { limiterReferenceMs = 0; }

}  // namespace platform

// The frame limiter's grid and the delay, on the backend's clock.
#include "platform/pacing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/firing_wait.h"

namespace platform {
namespace {
constexpr double kLatenessKeptMs = 32;
constexpr std::int64_t kSliceMs = 9;
// Closer than this (in ms) to a grid point counts as on it: the clock reads whole milliseconds, and a grid
// point of 1000/240 ms steps that is a whole millisecond must not be missed by a rounding error.
constexpr double kOnGridMs = 1e-6;
// A handler falling due this close before a grid point waits for it: it then runs right after the loop's
// next poll, on the grid and with the newest pointer, rather than just before the poll with the old one.
// Small enough that a frame handler whose firings hover about this mark keeps its gaps within 2 ms.
constexpr double kGridHoldMs = 1.5;

// The frame grid: whole run, shared by every paced loop. The reference time is kept as a start plus a
// count of periods rather than a running sum, so hours of 1000/240 ms steps add no rounding drift.
struct FrameGrid {
  double startMs = 0;  // 0 = no frame yet
  double period = 0;   // the period the count is measured in
  std::int64_t periods = 0;

  double reference() const { return startMs + static_cast<double>(periods) * period; }
  void restartAt(double now) { startMs = now, periods = 0; }
  // A loop paced at another rate continues from the same reference time.
  void useRate(double newPeriod) {
    if (newPeriod == period) return;
    startMs = reference(), periods = 0, period = newPeriod;
  }
};
FrameGrid grid;
}  // namespace

void limitFrames(double framesPerSecond) {
  const double period = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0;
  if (framesPerSecond <= 0 || period > 60000) {
    raiseError(kIllegalFunctionCall, "frame rate " + std::to_string(framesPerSecond));
    return;
  }
  Clock& clock = *backend().clock;
  grid.useRate(period);
  for (;;) {
    // The real clock tells fractions of a millisecond: a frame then returns at its grid point itself,
    // not at the next whole millisecond (up to 0.83 ms late at 240 frames a second).
    const double now = clock.preciseNowMs();
    const double reference = grid.reference();
    if (grid.startMs == 0 || reference > now + kOnGridMs) {
      grid.restartAt(now);  // the first frame, or the clock seemed to go backwards
      return;
    }
    const double due = reference + period;
    const double late = now - due;
    if (std::abs(late) <= kOnGridMs) {
      ++grid.periods;
      return;
    }
    if (late > 0) {
      // Keep the fixed cadence when the lateness is small, otherwise restart it from now.
      if (late <= kLatenessKeptMs) {
        ++grid.periods;
      } else {
        grid.restartAt(now);
      }
      return;
    }
    // The waits end early when a handler falls due, which runs at once: frame handlers keep their own
    // even cadence instead of waiting for the end of a 9 ms slice.
    const double early = -late;
    if (early <= kGridHoldMs) {
      // The last stretch in one sleep to an absolute deadline: no drift from waking early or late on the
      // way, and the clock reads `due` or later afterwards, so the next pass returns.
      clock.sleepUntilMs(due);
    } else {
      const double sliceEnd = early < 10 ? due - kGridHoldMs : now + kSliceMs;
      // The wait returns at once when a firing is already due; a replay, where every check point may
      // run a handler, still passes through it to present where the recorded run's wait did.
      clock.sleepUntilMsOrFiring(sliceEnd);
      checkPoint();
    }
  }
}

double frameReferenceMs() { return grid.startMs == 0 ? 0 : grid.reference(); }

void delaySeconds(double seconds) {
  if (!(seconds >= 0 && seconds <= 2147483.647)) {
    raiseError(kIllegalFunctionCall, "delay " + std::to_string(seconds));
    return;
  }
  Clock& clock = *backend().clock;
  // The clock counts whole milliseconds: 15.2 ms are over only at the 16th. A product that misses a
  // whole millisecond by a binary rounding error (1.1 s gives 1100.0000000000002) counts as that millisecond.
  const auto wanted = static_cast<std::int64_t>(std::ceil(seconds * 1000 - kOnGridMs));
  const std::int64_t end = clock.nowMs() + wanted;
  while (end - clock.nowMs() >= 10) {
    clock.sleepMs(kSliceMs);
    checkPoint();
  }
  clock.sleepMs(std::max<std::int64_t>(1, end - clock.nowMs()));
}

void resetFrameLimiter() { grid = FrameGrid{}; }

}  // namespace platform

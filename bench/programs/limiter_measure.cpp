// Runs the real frame limiter at 240 frames a second for ten seconds and reports how far each frame
// lands from its ideal grid point (share within ±1 ms), with a timer handler running as in a stage.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"
#include "platform/timer_service.h"
#include "platform/timers.h"

namespace {

class StderrErrors final : public platform::ErrorReport {
 public:
  platform::ErrorDecision report(const platform::RuntimeError& error) override {
    std::fprintf(stderr, "runtime error %d\n", error.code);
    return platform::ErrorDecision::End;
  }
  void waitForEndKey() override {}
};

}  // namespace

int main(int argc, char** argv) {
  const double fps = argc > 1 ? std::atof(argv[1]) : 240;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
  platform::RealClock clock;
  StderrErrors errors;
  platform::installBackend({&clock, &errors});
  platform::TimerService service(clock);
  const int clockSlot = platform::allocateTimer();
  platform::setupTimer(clockSlot, 1.0, [] {});
  platform::timerOn(clockSlot);

  using Steady = std::chrono::steady_clock;
  const int frames = static_cast<int>(fps * seconds);
  std::vector<double> offsetsMs;
  offsetsMs.reserve(frames);
  // The grid starts at the whole millisecond the first call reads; measure against that, in the same clock.
  platform::limitFrames(fps);
  const double gridStartMs = static_cast<double>(clock.nowMs());
  for (int i = 1; i <= frames; ++i) {
    platform::limitFrames(fps);
    const double at = std::chrono::duration<double, std::milli>(Steady::now().time_since_epoch()).count();
    offsetsMs.push_back(at - (gridStartMs + i * 1000.0 / fps));
  }
  const auto within = std::count_if(offsetsMs.begin(), offsetsMs.end(), [](double d) { return std::abs(d) <= 1.0; });
  std::sort(offsetsMs.begin(), offsetsMs.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
  std::printf("frames %d at %.0f fps: %.2f %% within +-1 ms of the grid; median |offset| %.3f ms; worst %.3f ms\n",
              frames, fps, 100.0 * within / frames, std::abs(offsetsMs[offsetsMs.size() / 2]),
              std::abs(offsetsMs.back()));
  return 0;
}

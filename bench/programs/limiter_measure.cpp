// The real frame limiter beside a plain loop sleeping to absolute deadlines, at the same rate in the same
// run: how far each frame lands from its grid point, with a timer handler running as in a stage.
//
//   limiter_measure [fps=240] [seconds per loop and round=4] [rounds=5]
//
// Each round alternates one-second blocks of the two loops, so both see the same load on the machine.
// A frame more than the restart threshold late starts a new grid in both loops; it is counted as a
// restart, the grid is re-anchored at it, and it is no miss. Every other frame further than 1 ms from
// its grid point is a miss.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"
#include "platform/timer_service.h"
#include "platform/timers.h"

namespace {

// The limiter keeps its grid through this much lateness and restarts it beyond (the plain loop does the same).
constexpr double kRestartLatenessMs = 32;
constexpr double kMissMs = 1.0;

class StderrErrors final : public platform::ErrorReport {
 public:
  platform::ErrorDecision report(const platform::RuntimeError& error) override {
    std::fprintf(stderr, "runtime error %d\n", error.code);
    return platform::ErrorDecision::End;
  }
  void waitForEndKey() override {}
};

double monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleepUntilMs(double deadlineMs) {
  const double seconds = std::floor(deadlineMs / 1e3);
  timespec t{};
  t.tv_sec = static_cast<time_t>(seconds);
  t.tv_nsec = static_cast<long>((deadlineMs - seconds * 1e3) * 1e6);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
  }
}

// One frame of a loop: when it returned, and whether its loop started a new grid there.
struct Frame {
  double atMs;
  double restartedAtMs;  // the new grid's first point, or 0 when the frame kept the grid
};

// The yardstick: a fixed grid from each block's first frame, re-anchored where the loop restarted it.
struct Score {
  long frames = 0, misses = 0, restarts = 0;
  std::vector<double> offsetsMs;  // |offset| of every scored frame

  void add(const std::vector<Frame>& block, double periodMs) {
    double anchor = block.front().restartedAtMs;
    long index = 0;
    for (std::size_t i = 1; i < block.size(); ++i) {
      if (block[i].restartedAtMs != 0) {
        ++restarts;
        anchor = block[i].restartedAtMs, index = 0;
        continue;
      }
      ++index;
      const double offset = std::abs(block[i].atMs - (anchor + double(index) * periodMs));
      ++frames;
      offsetsMs.push_back(offset);
      if (offset > kMissMs) ++misses;
    }
  }
  double missPercent() const { return frames ? 100.0 * double(misses) / double(frames) : 0; }
  double medianOffset() {
    if (offsetsMs.empty()) return 0;
    std::nth_element(offsetsMs.begin(), offsetsMs.begin() + long(offsetsMs.size() / 2), offsetsMs.end());
    return offsetsMs[offsetsMs.size() / 2];
  }
  double worstOffset() const { return offsetsMs.empty() ? 0 : *std::max_element(offsetsMs.begin(), offsetsMs.end()); }
};

// The limiter's frames. Whether it kept its grid is read from its reference time: kept, it is one period
// on from the last; anything else is a restart (the first call of a block always is one).
std::vector<Frame> runLimiter(double fps, long frames) {
  const double period = 1000.0 / fps;
  std::vector<Frame> block;
  block.reserve(std::size_t(frames) + 1);
  platform::limitFrames(fps);
  block.push_back({monotonicMs(), platform::frameReferenceMs()});
  double reference = block.back().restartedAtMs;
  for (long i = 0; i < frames; ++i) {
    platform::limitFrames(fps);
    const double at = monotonicMs();
    const double next = platform::frameReferenceMs();
    const bool kept = std::abs(next - (reference + period)) < 1e-6;
    block.push_back({at, kept ? 0 : next});
    reference = next;
  }
  return block;
}

// The plain loop: sleep to the next absolute deadline. Like the limiter it restarts from now when it finds
// itself more than the threshold late, before its sleep or after it.
std::vector<Frame> runPlain(double fps, long frames) {
  const double period = 1000.0 / fps;
  std::vector<Frame> block;
  block.reserve(std::size_t(frames) + 1);
  const double start = monotonicMs();
  block.push_back({start, start});
  double anchor = start;
  long index = 0;
  for (long i = 0; i < frames; ++i) {
    const double deadline = anchor + double(++index) * period;
    if (monotonicMs() - deadline <= kRestartLatenessMs) sleepUntilMs(deadline);
    const double at = monotonicMs();
    if (at - deadline > kRestartLatenessMs) {
      anchor = at, index = 0;
      block.push_back({at, at});
    } else {
      block.push_back({at, 0});
    }
  }
  return block;
}

std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const double fps = argc > 1 ? std::atof(argv[1]) : 240;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 4;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  if (!(fps > 0) || seconds < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: limiter_measure [fps] [seconds per loop and round] [rounds]\n");
    return 2;
  }
  platform::RealClock clock;
  StderrErrors errors;
  platform::installBackend({&clock, &errors});
  platform::TimerService service(clock);
  const int clockSlot = platform::allocateTimer();  // the stage clock's one-second handler
  platform::setupTimer(clockSlot, 1.0, [] {});
  platform::timerOn(clockSlot);

  std::printf("%.0f frames a second, %d rounds of %d s per loop; load average before: %s\n", fps, rounds, seconds,
              loadAverage().c_str());
  const long framesPerBlock = std::lround(fps);
  std::vector<double> oursMiss, plainMiss, ratios;
  long oursTotal = 0, plainTotal = 0;
  for (int round = 1; round <= rounds; ++round) {
    Score ours, plain;
    for (int block = 0; block < seconds; ++block) {
      ours.add(runLimiter(fps, framesPerBlock), 1000.0 / fps);
      plain.add(runPlain(fps, framesPerBlock), 1000.0 / fps);
    }
    oursMiss.push_back(ours.missPercent());
    plainMiss.push_back(plain.missPercent());
    oursTotal += ours.misses, plainTotal += plain.misses;
    if (plain.misses > 0) ratios.push_back(double(ours.misses) / double(plain.misses));
    std::printf("round %d: limiter %ld frames, %ld misses (%.2f %%), %ld restarts, median |offset| %.3f ms, worst %.3f ms"
                " | plain %ld frames, %ld misses (%.2f %%), %ld restarts, median |offset| %.3f ms, worst %.3f ms\n",
                round, ours.frames, ours.misses, ours.missPercent(), ours.restarts, ours.medianOffset(),
                ours.worstOffset(), plain.frames, plain.misses, plain.missPercent(), plain.restarts,
                plain.medianOffset(), plain.worstOffset());
  }
  std::printf("median misses beyond +-%.0f ms: limiter %.2f %%, plain %.2f %%\n", kMissMs, median(oursMiss),
              median(plainMiss));
  std::printf("all rounds: limiter %ld misses, plain %ld misses", oursTotal, plainTotal);
  if (plainTotal > 0) std::printf(", ratio %.2f", double(oursTotal) / double(plainTotal));
  if (!ratios.empty()) std::printf("; median of the rounds' ratios %.2f (%zu rounds)", median(ratios), ratios.size());
  std::printf("\n");
  std::printf("load average after: %s\n", loadAverage().c_str());
  return 0;
}

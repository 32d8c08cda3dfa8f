// The real game in the real window, counted once a second: the frames the game presented and the frames
// the window showed, with the game's frame rate setting. Each SIGUSR1 also closes a measuring interval
// and prints its summary: the whole process's CPU, frames presented, shown and drawn anew a second, the gaps
// between presents (median, the share within 2 ms of it, the longest). Needs an X display and someone at
// the mouse (bench/programs/stage_window.sh and game_pair.sh start Xvfb, prepare the folder, click).
//
//   stage_window_measure [--record FILE] [game arguments...]     (run in a game folder)
//
// --record keeps the run's journal in FILE, as the game does: the measure of what recording costs.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/glut/real_backend.h"
#include "platform/journal.h"
#include "shell/build_identity.h"
#include "shell/run_journal.h"
#include "shell/run_game.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

std::atomic<int> intervalsAsked{0};
void askForInterval(int) { intervalsAsked.fetch_add(1); }

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Interval {
  double wall = wallSeconds(), cpu = processCpuSeconds();
  long presented = 0, shown = 0, drawn = 0;
};

void printSummary(const Interval& from, long presented, long shown, long drawn, const std::vector<double>& times) {
  const double wall = wallSeconds() - from.wall;
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  const double median = gaps.empty() ? 0 : gaps[gaps.size() / 2];
  const auto near = std::count_if(gaps.begin(), gaps.end(), [&](double g) { return std::abs(g - median) <= 2; });
  std::printf("interval: %.1f s, CPU %.1f %% of a core, presented %.1f/s, shown %.1f/s, drawn anew %.1f/s, "
              "gap median %.2f ms, within 2 ms %.1f %%, longest %.2f ms\n",
              wall, 100 * (processCpuSeconds() - from.cpu) / wall, double(presented - from.presented) / wall,
              double(shown - from.shown) / wall, double(drawn - from.drawn) / wall, median,
              gaps.empty() ? 0.0 : 100.0 * double(near) / double(gaps.size()), gaps.empty() ? 0.0 : gaps.back());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string journal;
  if (arguments.size() >= 2 && arguments[0] == "--record") {
    journal = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  signal(SIGUSR1, askForInterval);
  try {
    platform::real::RealBackend backend;
    std::optional<platform::journal::Recorder> recorder;
    const std::vector<std::string> startFiles(shell::kStartFiles.begin(), shell::kStartFiles.end());
    if (!journal.empty()) recorder.emplace(journal, std::string(shell::buildIdentity()), arguments, startFiles);
    std::atomic<bool> running{true};
    // Reads counters the window keeps for any thread; the game's records only as a label for each line
    // (a torn read of a 16-bit number costs nothing here).
    std::thread counter([&] {
      auto& window = backend.window();
      long presented = window.framesPresented(), shown = window.framesShown();
      Interval interval;
      interval.presented = presented, interval.shown = shown, interval.drawn = window.framesDrawn();
      int intervalsDone = 0;
      std::vector<double> times = window.takePresentTimes();  // starts keeping them
      for (int second = 1; running; ++second) {
        for (int k = 0; k < 100 && running; ++k) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          if (intervalsAsked.load() == intervalsDone) continue;
          ++intervalsDone;
          const std::vector<double> more = window.takePresentTimes();
          times.insert(times.end(), more.begin(), more.end());
          printSummary(interval, window.framesPresented(), window.framesShown(), window.framesDrawn(), times);
          interval = Interval{};
          interval.presented = window.framesPresented(), interval.shown = window.framesShown();
          interval.drawn = window.framesDrawn();
          times.clear();
        }
        const std::vector<double> more = window.takePresentTimes();
        times.insert(times.end(), more.begin(), more.end());
        const long p = window.framesPresented(), s = window.framesShown();
        std::printf("second %d: presented %ld, shown %ld, stage %d, enemies %zu, clock %d, frame rate %d\n", second,
                    p - presented, s - shown, int{LEVELSTAGE}, ENEMIE.size() - 1, int{SECONDS}, int{W.FRAMERATE});
        std::fflush(stdout);
        presented = p;
        shown = s;
      }
    });
    const int status = shell::runGame(arguments);
    if (recorder) recorder->finish(status);
    running = false;
    counter.join();
    return status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "stage_window_measure: %s\n", failure.what());
    return 1;
  }
}

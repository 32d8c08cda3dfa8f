// The real game in the real window, counted once a second: the frames the game presented and the frames
// the window showed, with the game's frame rate setting. Needs an X display and someone at the mouse
// (bench/programs/stage_window.sh starts Xvfb, prepares the game folder and plays the clicks).
//
//   stage_window_measure [--record FILE] [game arguments...]     (run in a game folder)
//
// --record keeps the run's journal in FILE, as the game does: the measure of what recording costs.
#include <unistd.h>

#include <atomic>
#include <chrono>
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

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string journal;
  if (arguments.size() >= 2 && arguments[0] == "--record") {
    journal = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  try {
    platform::real::RealBackend backend;
    std::optional<platform::journal::Recorder> recorder;
    const std::vector<std::string> startFiles(shell::kStartFiles.begin(), shell::kStartFiles.end());
    if (!journal.empty()) recorder.emplace(journal, std::string(shell::buildIdentity()), arguments, startFiles);
    std::atomic<bool> running{true};
    // Reads counters the window keeps for any thread; the game's records only as a label for each line
    // (a torn read of a 16-bit number costs nothing here).
    std::thread counter([&] {
      long presented = backend.window().framesPresented(), shown = backend.window().framesShown();
      for (int second = 1; running; ++second) {
        for (int k = 0; k < 10 && running; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long p = backend.window().framesPresented(), s = backend.window().framesShown();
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

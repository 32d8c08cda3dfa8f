// Start-up and the main menu measured on the headless runner with the game folder's real files (a
// whole-program measurement, not a test): wall time to the menu, the loading after the splash, resident
// memory at the menu in parts, and wall time per 1,000 menu frames.
//
//   startup_measure [GAME FOLDER]   (default: the build's game folder)
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/present.h"
#include "platform/runtime.h"
#include "replay/headless_run.h"
#include "world/game_state.h"

namespace {

using Wall = std::chrono::steady_clock;

double seconds(Wall::time_point from, Wall::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// CPU seconds of the whole process so far (every thread): the machine may be busy with others' work.
double cpuSeconds(clockid_t which = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(which, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
double gameThreadSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Bytes of pixels held by the runtime's live images (handles are small and dense).
double imageMiB() {
  double bytes = 0;
  for (platform::ImageHandle h = 0; h < 100000; ++h) {
    if (platform::isImage(h)) bytes += 4.0 * platform::imageWidth(h) * platform::imageHeight(h);
  }
  return bytes / (1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  if (chdir(argc > 1 ? argv[1] : VORLUNDE_GAME_DIR) != 0) {
    std::perror("startup_measure: game folder");
    return 1;
  }
  const long before = residentKiB();
  const Wall::time_point start = Wall::now();
  Wall::time_point lastSplash{}, firstMenu{}, thousandLater{};
  double cpuLastSplash = 0, cpuFirstMenu = 0, cpuThousandLater = 0;
  double threadLastSplash = 0, threadFirstMenu = 0;
  long firstMenuFrame = 0;
  long atMenuKiB = 0;
  double atMenuImages = 0;

  replay::RunOptions options;
  options.script = "@30000 move 400 400\n@30050 press 1\n";  // about 2,000 menu frames, then "Exit"
  options.onPresent = [&](replay::Session& session) {
    const long frame = session.framesPresented();
    if (!platform::automaticPresentation() && LOADEREVT == 0) lastSplash = Wall::now(), cpuLastSplash = cpuSeconds(), threadLastSplash = gameThreadSeconds();
    if (firstMenuFrame == 0 && GAMEMENUS[19].Y != 0 && !platform::isImage(LOADER)) {
      firstMenu = Wall::now();
      cpuFirstMenu = cpuSeconds();
      threadFirstMenu = gameThreadSeconds();
      firstMenuFrame = frame;
      atMenuKiB = residentKiB();
      atMenuImages = imageMiB();
    }
    if (firstMenuFrame != 0 && frame == firstMenuFrame + 1000) thousandLater = Wall::now(), cpuThousandLater = cpuSeconds();
  };
  const replay::RunResult result = replay::runHeadless(options);
  std::printf("exit %d, %ld frames, %.3f s of game time, %.3f s wall\n", result.exitStatus, result.frames,
              result.gameSeconds, seconds(start, Wall::now()));
  std::printf("start to the first menu frame:        %.3f s wall, %.3f s CPU\n", seconds(start, firstMenu), cpuFirstMenu);
  std::printf("end of the splash to the first menu:  %.3f s wall, %.3f s CPU, %.3f s of it on the game thread\n"
              "                                      (loading, resources, item pictures; decoding beside it)\n",
              seconds(lastSplash, firstMenu), cpuFirstMenu - cpuLastSplash, threadFirstMenu - threadLastSplash);
  std::printf("1,000 menu frames:                    %.3f s wall, %.3f s CPU\n", seconds(firstMenu, thousandLater),
              cpuThousandLater - cpuFirstMenu);
  std::printf("resident at the menu: %.1f MiB (%.1f MiB before the run; images %.1f MiB; the rest sound\n"
              "buffers, fonts, the mixer and the program)\n",
              atMenuKiB / 1024.0, before / 1024.0, atMenuImages);
  return 0;
}

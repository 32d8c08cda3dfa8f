// The options screen in the real window: how fast the roll-up runs (it has no frame limiter, so its speed
// is the machine's), the entry blur, and the open screen's loop at 240 frames a second. Run from anywhere
// with an X display (xvfb-run); it reads the pictures and fonts of the built game folder.
//
//   options_measure [seconds-open=3]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "menus/options_menu.h"
#include "menus/text_helpers.h"
#include "options_setup.h"
#include "platform/glut/real_backend.h"
#include "platform/runtime.h"

namespace {

using Steady = std::chrono::steady_clock;
double msSince(Steady::time_point start) { return std::chrono::duration<double, std::milli>(Steady::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
  using namespace platform;
  const double secondsOpen = argc > 1 ? std::atof(argv[1]) : 3;
  if (::chdir(VORLUNDE_GAME_FOLDER) != 0) {
    std::fprintf(stderr, "options_measure: no game folder at %s\n", VORLUNDE_GAME_FOLDER);
    return 1;
  }
  try {
    real::RealBackend rt;
    waitForWindow();
    bench_setup::menuForOptions();
    present();
    waitForScreenShown();

    // The entry blur alone, on a copy of the menu as the screen shows it.
    const ImageHandle copy = copyScreen();
    auto start = Steady::now();
    BLURIMAGE(copy, 5);
    const double blurMs = msSince(start);
    freeImage(copy);

    start = Steady::now();
    long shownBefore = rt.window().framesShown();
    menus::openOptionsScreen();  // snapshot, blur, panel, then 26 roll-down frames
    const double openMs = msSince(start);
    waitForScreenShown();
    const long rollDownShown = rt.window().framesShown() - shownBefore;

    // The open screen at 240 frames a second with the pointer resting (no clicks).
    const long loopFrames = long(240 * secondsOpen);
    start = Steady::now();
    for (long f = 0; f < loopFrames; ++f) menus::optionsFrame();
    const double loopMs = msSince(start);

    shownBefore = rt.window().framesShown();
    start = Steady::now();
    menus::closeOptionsScreen();  // 26 roll-up frames, drawn exactly like the roll-down's
    const double rollUpMs = msSince(start);
    waitForScreenShown();
    const long rollUpShown = rt.window().framesShown() - shownBefore;

    std::printf("entry blur (BLURIMAGE, 5 passes on 800 x 600): %.2f ms\n", blurMs);
    std::printf("entry and roll-down: %.1f ms for 26 frames (%ld shown by the window)\n", openMs, rollDownShown);
    std::printf("roll-up: %.1f ms for 26 frames = %.0f frames/s presented (%ld shown by the window)\n", rollUpMs,
                26000.0 / rollUpMs, rollUpShown);
    std::printf("open screen at 240 frames/s asked: %.1f frames/s, %.3f ms a frame\n", 1000.0 * double(loopFrames) / loopMs,
                loopMs / double(loopFrames));
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

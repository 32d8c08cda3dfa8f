// The real window under load: the game thread's cost of present() and the frames the window shows
// when the game asks for N a second, with the CPU each frame takes. Needs an X display (xvfb-run).
//
//   window_measure [fps=240] [seconds=5] [placements=100]
//
// Each frame redraws a band of the screen, places `placements` small hardware images and the pointer,
// presents and waits in the frame limiter, as a stage frame does.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/glut/real_backend.h"
#include "platform/runtime.h"

namespace {

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace platform;
  const double fps = argc > 1 ? std::atof(argv[1]) : 240;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
  const int placements = argc > 3 ? std::atoi(argv[3]) : 100;
  try {
    real::RealBackend rt;
    waitForWindow();
    const ImageHandle soft = createImage(32, 32);
    clearImage(soft, rgba(255, 255, 255, 160));
    const ImageHandle drop = copyImage(soft, ImageKind::Hardware);
    freeImage(soft);
    present();
    waitForScreenShown();

    const long frames = long(fps * seconds);
    std::vector<double> presentMs;
    presentMs.reserve(std::size_t(frames));
    const long shownBefore = rt.window().framesShown();
    const double cpuBefore = processCpuSeconds(), windowCpuBefore = rt.window().windowThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) {
      fillBox(0, int(f % 600), 799, int(f % 600) + 3, rgb(int(f % 256), 80, 160));
      for (int i = 0; i < placements; ++i) drawImage(drop, int((i * 37 + f) % 800), int((i * 53 + 2 * f) % 600));
      const auto t0 = std::chrono::steady_clock::now();
      present();
      presentMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      limitFrames(fps);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    waitForScreenShown();
    const long shown = rt.window().framesShown() - shownBefore;
    const double cpu = processCpuSeconds() - cpuBefore;
    const double windowCpu = rt.window().windowThreadCpuSeconds() - windowCpuBefore;
    std::printf("asked %.0f fps for %.1f s with %d placements a frame\n", fps, seconds, placements);
    std::printf("present() on the game thread: median %.3f ms, 90th %.3f ms, worst %.3f ms\n",
                percentile(presentMs, 0.5), percentile(presentMs, 0.9), percentile(presentMs, 1.0));
    std::printf("game loop: %.1f frames/s presented; window: %.1f frames/s shown (%ld of %ld)\n", double(frames) / wall,
                double(shown) / wall, shown, frames);
    std::printf("CPU per presented frame: %.3f ms whole process, %.3f ms window thread (GL on llvmpipe if no GPU)\n",
                1000 * cpu / double(frames), 1000 * windowCpu / double(frames));
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_measure: %s\n", e.what());
    return 1;
  }
}

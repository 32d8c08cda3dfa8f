// How long the game's own pointer picture takes to follow the mouse: moves the X pointer with XTest and
// reads the screen until the pointer picture shows whole at its new place. The game's window
// must sit at the screen's top-left corner, shown pixel for pixel (the windowed mode); needs an X
// display (bench/programs/pointer_latency.sh starts Xvfb, the game and the clicks).
//
//   pointer_latency CURSOR.png AIMCURSOR.png moves x1 y1 x2 y2 [first wait seconds=0]
//
// Targets are drawn from the rectangle (x1, y1)-(x2, y2); a first move may wait that long for the
// picture (the game still starting). Prints each move's milliseconds, then the median, the 95th
// percentile, the longest and the moves the picture never followed within half a second.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game draws its pointer picture this far up and to the left of the pointer.
constexpr int kHotSpot = 16;
constexpr int kSide = 32;  // both pointer pictures are 32 x 32
constexpr double kGiveUpMs = 500;
// The pictures' solid pixels are nearly but not wholly opaque: at alpha 240 or more whatever lies under
// them moves a channel by at most 15 levels.
constexpr int kSolidAlpha = 240, kTolerance = 16;

struct Pixel {
  int x, y;
  unsigned rgb;
};

// The solid pixels of a pointer picture: whatever lies under the pointer, these show nearly as they are.
std::vector<Pixel> opaquePixels(const char* path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path, &w, &h, &channels, 4);
  std::vector<Pixel> pixels;
  if (!data) return pixels;
  for (int y = 0; y < std::min(h, kSide); ++y)
    for (int x = 0; x < std::min(w, kSide); ++x) {
      const unsigned char* p = data + 4 * (std::size_t(y) * std::size_t(w) + std::size_t(x));
      if (p[3] >= kSolidAlpha) pixels.push_back({x, y, unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]});
    }
  stbi_image_free(data);
  return pixels;
}

int channel(unsigned c, int shift) { return int((c >> shift) & 255); }

// True when the screen shows every solid pixel of the picture with its top-left corner at (x, y).
bool shows(Display* display, Window root, const std::vector<Pixel>& picture, int x, int y) {
  XImage* image = XGetImage(display, root, x, y, kSide, kSide, AllPlanes, ZPixmap);
  if (!image) return false;
  bool all = !picture.empty();
  for (const Pixel& p : picture) {
    const unsigned got = unsigned(XGetPixel(image, p.x, p.y)) & 0xFFFFFFu;
    for (int shift : {16, 8, 0})
      if (std::abs(channel(got, shift) - channel(p.rgb, shift)) > kTolerance) all = false;
    if (!all) break;
  }
  XDestroyImage(image);
  return all;
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: pointer_latency CURSOR.png AIMCURSOR.png moves x1 y1 x2 y2 [first wait seconds]\n");
    return 2;
  }
  const std::vector<Pixel> cursor = opaquePixels(argv[1]), aim = opaquePixels(argv[2]);
  const int moves = std::atoi(argv[3]);
  const int x1 = std::atoi(argv[4]), y1 = std::atoi(argv[5]), x2 = std::atoi(argv[6]), y2 = std::atoi(argv[7]);
  const double firstWaitMs = argc > 8 ? std::atof(argv[8]) * 1000 : 0;
  if (cursor.empty() || aim.empty() || moves < 1 || x2 <= x1 || y2 <= y1) {
    std::fprintf(stderr, "pointer_latency: no pointer pictures, or an empty rectangle\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "pointer_latency: no X display with XTest\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  std::mt19937 random(37);
  std::uniform_int_distribution<int> xs(x1, x2), ys(y1, y2), pause(60, 140);
  int lastX = -1000, lastY = -1000;
  // Moves to a new target at least a picture's side from the last one (the old picture never matches
  // there); the milliseconds until the picture showed, or -1 after `limitMs`.
  auto moveAndWatch = [&](double limitMs) {
    int x = 0, y = 0;
    do {
      x = xs(random), y = ys(random);
    } while (std::abs(x - lastX) < kSide && std::abs(y - lastY) < kSide);
    lastX = x, lastY = y;
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    const auto start = std::chrono::steady_clock::now();
    while (msSince(start) < limitMs) {
      if (shows(display, root, cursor, x - kHotSpot, y - kHotSpot) || shows(display, root, aim, x - kHotSpot, y - kHotSpot))
        return msSince(start);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1.0;
  };
  // The game only learns where the pointer is from motion over its window: keep moving until it shows.
  const auto waitStart = std::chrono::steady_clock::now();
  while (firstWaitMs > 0 && moveAndWatch(kGiveUpMs) < 0) {
    if (msSince(waitStart) > firstWaitMs) {
      std::fprintf(stderr, "pointer_latency: the pointer picture never showed\n");
      return 1;
    }
  }
  std::vector<double> latencies;
  int missed = 0;
  for (int move = 1; move <= moves; ++move) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    const double took = moveAndWatch(kGiveUpMs);
    if (took < 0) {
      ++missed;
    } else {
      latencies.push_back(took);
      std::printf("move %d to %d %d: %.2f ms\n", move, lastX, lastY, took);
    }
  }
  std::sort(latencies.begin(), latencies.end());
  auto at = [&](double q) { return latencies.empty() ? 0.0 : latencies[std::size_t(q * double(latencies.size() - 1) + 0.5)]; };
  std::printf("pointer latency over %zu moves: median %.2f ms, 95th %.2f ms, longest %.2f ms, never shown %d\n",
              latencies.size(), at(0.5), at(0.95), latencies.empty() ? 0.0 : latencies.back(), missed);
  XCloseDisplay(display);
  return 0;
}

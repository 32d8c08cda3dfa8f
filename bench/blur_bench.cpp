// The backdrop blur (5 passes, as the options, help, pause and result screens use it) on the main menu's
// 800 x 600 background from the game folder, beside a well-made scalar scan giving the same pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/blur_kernels.h"
#include "platform/draw.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace {

using namespace platform;

constexpr int kPasses = 5;
constexpr const char* kPicture = "Images/farm1.jpg";

// The picture's pixels as the runtime loads them; empty (and the benchmark skipped) when it is missing.
std::vector<Colour> gamePicture(benchmark::State& state, int& width, int& height) {
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here) || ::chdir(VORLUNDE_GAME_FOLDER) != 0) {
    state.SkipWithError("the game folder is missing");
    return {};
  }
  const ImageHandle image = loadImage(kPicture);
  const PixelAccess access = lockPixels(image);
  std::vector<Colour> pixels;
  if (access.pixels) pixels.assign(access.pixels, access.pixels + std::size_t(access.width) * std::size_t(access.height));
  width = access.width;
  height = access.height;
  unlockPixels(image);
  freeImage(image);
  if (::chdir(here) != 0) state.SkipWithError("could not return to the working folder");
  if (pixels.empty()) state.SkipWithError("the picture did not load");
  return pixels;
}

// Each iteration blurs the untouched picture: the copy back is outside the timing.
template <typename Blur>
void blurFive(benchmark::State& state, Blur blur) {
  headless::HeadlessBackend rt;
  int width = 0, height = 0;
  const std::vector<Colour> original = gamePicture(state, width, height);
  if (original.empty()) return;
  // The pair compares like with like only while both give the same pixels on this picture.
  std::vector<Colour> ours = original, packed = original;
  blurPixels(ours.data(), width, height, kPasses);
  detail::blurPacked(packed.data(), width, height, kPasses);
  if (ours != packed) {
    state.SkipWithError("ours and the packed scan give different pixels");
    return;
  }
  std::vector<Colour> pixels = original;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(original.begin(), original.end(), pixels.begin());
    state.ResumeTiming();
    blur(pixels.data(), width, height);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = double(original.size());
}

void Blur5_ours(benchmark::State& state) {
  blurFive(state, [](Colour* pixels, int width, int height) { blurPixels(pixels, width, height, kPasses); });
}

void Blur5_packed(benchmark::State& state) {
  blurFive(state, [](Colour* pixels, int width, int height) { detail::blurPacked(pixels, width, height, kPasses); });
}

}  // namespace

BENCHMARK(Blur5_ours)->Name("Blur5/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Blur5_packed)->Name("Blur5/packed")->Unit(benchmark::kMillisecond);

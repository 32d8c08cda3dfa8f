// The frame path's pixel work beside pixman doing the same job.
//
// Pairs share a name before the slash (`<Operation>/ours`, `<Operation>/pixman`) so the ratio can be read
// straight from --benchmark_format=json. pixman gets premultiplied copies of the same pictures.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_kernels.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace {

using namespace platform;

// A sprite-like picture: opaque shapes on a transparent field with soft one-pixel edges, so most
// alpha values are 0 or 255; the edges are partly transparent (6 % of the 90 x 85 sprite, 0.5 % of the
// 1024 x 768 picture). The game's own partly transparent full-screen work is in blend_bench.cpp.
std::vector<std::uint32_t> spriteLike(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
  for (int blob = 0; blob < 12; ++blob) {
    const int cx = int(random() % unsigned(width)), cy = int(random() % unsigned(height));
    const int r = 5 + int(random() % unsigned(std::max(6, std::min(width, height) / 4)));
    const std::uint32_t colour = random() & 0x00FFFFFFu;
    for (int y = std::max(0, cy - r - 1); y < std::min(height, cy + r + 2); ++y)
      for (int x = std::max(0, cx - r - 1); x < std::min(width, cx + r + 2); ++x) {
        const double d = std::hypot(x - cx, y - cy) - r;
        const int alpha = d <= -0.5 ? 255 : d >= 0.5 ? 0 : int(255 * (0.5 - d));
        if (alpha > 0) pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour | (std::uint32_t(alpha) << 24);
      }
  }
  return pixels;
}

std::vector<std::uint32_t> opaqueNoise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  for (auto& p : pixels) p = std::uint32_t(random()) | 0xFF000000u;
  return pixels;
}

ImageHandle imageFrom(const std::vector<std::uint32_t>& pixels, int width, int height) {
  const ImageHandle image = createImage(width, height);
  std::copy(pixels.begin(), pixels.end(), lockPixels(image).pixels);
  unlockPixels(image);
  return image;
}

// pixman works on premultiplied alpha; the copy it gets is premultiplied once, outside the timing.
struct PixmanPicture {
  std::vector<std::uint32_t> pixels;
  pixman_image_t* image = nullptr;
  PixmanPicture(const std::vector<std::uint32_t>& straight, int width, int height) : pixels(straight) {
    for (auto& p : pixels) {
      const std::uint32_t a = p >> 24;
      auto scale = [&](int shift) { return (((p >> shift) & 255) * a + 127) / 255 << shift; };
      p = (a << 24) | scale(16) | scale(8) | scale(0);
    }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4);
  }
  ~PixmanPicture() { pixman_image_unref(image); }
  PixmanPicture(const PixmanPicture&) = delete;
  PixmanPicture& operator=(const PixmanPicture&) = delete;
};

// ---- A nearest-pixel scaled blended copy of 1024 x 768 onto 800 x 600 ----------------------------------

void ScaledBlend_ours(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  const ImageHandle picture = imageFrom(spriteLike(1024, 768, 3), 1024, 768);
  const ImageHandle target = imageFrom(opaqueNoise(800, 600, 4), 800, 600);
  setDestination(target);
  for (auto _ : state) {
    drawImageScaled(picture, 0, 0, 799, 599);
    benchmark::ClobberMemory();
  }
}

void ScaledBlend_pixman(benchmark::State& state) {
  PixmanPicture picture(spriteLike(1024, 768, 3), 1024, 768), target(opaqueNoise(800, 600, 4), 800, 600);
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(1024.0 / 800), pixman_double_to_fixed(768.0 / 600));
  pixman_image_set_transform(picture.image, &transform);
  pixman_image_set_filter(picture.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, picture.image, nullptr, target.image, 0, 0, 0, 0, 0, 0, 800, 600);
    benchmark::ClobberMemory();
  }
}

// ---- 100 blended copies of a 90 x 85 sprite ------------------------------------------------------------

constexpr int kSprites = 100;

std::vector<std::pair<int, int>> spritePlaces() {
  std::mt19937 random(5);
  std::vector<std::pair<int, int>> places;
  for (int i = 0; i < kSprites; ++i) places.emplace_back(int(random() % 710), int(random() % 515));
  return places;
}

void Sprites100_ours(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  const ImageHandle sprite = imageFrom(spriteLike(90, 85, 6), 90, 85);
  const ImageHandle target = imageFrom(opaqueNoise(800, 600, 7), 800, 600);
  setDestination(target);
  const auto places = spritePlaces();
  for (auto _ : state) {
    for (const auto& [x, y] : places) drawImage(sprite, x, y);
    benchmark::ClobberMemory();
  }
}

void Sprites100_pixman(benchmark::State& state) {
  PixmanPicture sprite(spriteLike(90, 85, 6), 90, 85), target(opaqueNoise(800, 600, 7), 800, 600);
  const auto places = spritePlaces();
  for (auto _ : state) {
    for (const auto& [x, y] : places)
      pixman_image_composite32(PIXMAN_OP_OVER, sprite.image, nullptr, target.image, 0, 0, 0, 0, x, y, 90, 85);
    benchmark::ClobberMemory();
  }
}

// ---- Adding a constant to red, green and blue with clamping (the lightning flash) -------------------

void Brighten_ours(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  const ImageHandle target = imageFrom(opaqueNoise(800, 600, 8), 800, 600);
  for (auto _ : state) {
    brightenImage(target, 75);
    benchmark::ClobberMemory();
  }
}

void Brighten_pixman(benchmark::State& state) {
  PixmanPicture target(opaqueNoise(800, 600, 8), 800, 600);
  const pixman_color_t amount = {75 * 257, 75 * 257, 75 * 257, 0};
  pixman_image_t* solid = pixman_image_create_solid_fill(&amount);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, solid, nullptr, target.image, 0, 0, 0, 0, 0, 0, 800, 600);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(solid);
}

}  // namespace

BENCHMARK(ScaledBlend_ours)->Name("ScaledBlend/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaledBlend_pixman)->Name("ScaledBlend/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(Sprites100_ours)->Name("Sprites100/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Sprites100_pixman)->Name("Sprites100/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(Brighten_ours)->Name("Brighten/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Brighten_pixman)->Name("Brighten/pixman")->Unit(benchmark::kMicrosecond);

// The sprite draw on the frame path: one put of a saved-background figure beside one pixman blended copy.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "sprite/sprite.h"

namespace {

// A figure like the game's birds: an opaque body, a soft edge, clear corners.
platform::Colour figurePixel(int x, int y, int width, int height) {
  const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
  const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
  const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * 12;
  const int alpha = edge >= 1 ? 255 : edge <= 0 ? 0 : static_cast<int>(edge * 255);
  return platform::rgba(40 + x % 200, 90 + y % 150, 120, alpha);
}

// A sheet of one 180 × 170 cell, written as a PNG file and loaded as the game loads its sheets.
std::int16_t figureSheet() {
  const int width = 180, height = 170;
  std::vector<unsigned char> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const platform::Colour c = figurePixel(x, y, width, height);
      for (const int channel : {platform::redOf(c), platform::greenOf(c), platform::blueOf(c), platform::alphaOf(c)}) {
        rgba.push_back(static_cast<unsigned char>(channel));
      }
    }
  }
  const std::string path = std::filesystem::temp_directory_path() / "vorlunde_bench_figure.png";
  stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
  const std::int16_t sheet = sprite::SPRITESHEETLOAD(path, width, height, sprite::NOTRANSPARENCY);
  std::filesystem::remove(path);
  return sheet;
}

void putAcrossTheScreen(benchmark::State& state, float rotation) {
  platform::headless::HeadlessBackend rt;
  sprite::resetSpriteLibrary();
  platform::clearImage(platform::screenImage(), platform::rgb(30, 60, 90));
  const std::int16_t h = sprite::SPRITENEW(figureSheet(), 1, sprite::SAVE);
  sprite::SPRITEZOOM(h, 50);
  sprite::SPRITEROTATE(h, rotation);
  float x = 0;
  for (auto _ : state) {
    sprite::SPRITEPUT(x, 300, h);
    x = x >= 800 ? 0 : x + 3.5f;
  }
  sprite::resetSpriteLibrary();
}

void SpritePut_ours(benchmark::State& state) { putAcrossTheScreen(state, 0); }
BENCHMARK(SpritePut_ours)->Name("SpritePut/ours");

void SpritePutRotated_ours(benchmark::State& state) { putAcrossTheScreen(state, 30); }
BENCHMARK(SpritePutRotated_ours)->Name("SpritePutRotated/ours");

void SpriteBlit_pixman(benchmark::State& state) {
  const int width = 90, height = 85;
  std::vector<std::uint32_t> figure(width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // pixman works on premultiplied pixels
      const platform::Colour c = figurePixel(x, y, width, height);
      const int a = platform::alphaOf(c);
      figure[y * width + x] = platform::rgba(platform::redOf(c) * a / 255, platform::greenOf(c) * a / 255,
                                             platform::blueOf(c) * a / 255, a);
    }
  }
  std::vector<std::uint32_t> screen(800 * 600, platform::rgb(30, 60, 90));
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, figure.data(), width * 4);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 800, 600, screen.data(), 800 * 4);
  int x = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, x, 300 - height / 2, width, height);
    x = x >= 800 ? 0 : x + 3;
    benchmark::ClobberMemory();
  }
  pixman_image_unref(source);
  pixman_image_unref(target);
}
BENCHMARK(SpriteBlit_pixman)->Name("SpriteBlit/pixman");

}  // namespace

// A line of text on the screen as the game's menus and head-up display draw it, beside pixman compositing
// the same glyph masks (rendered once, kept in its glyph cache) at the same places.
//
// Both draw white 24-pixel ARDESTINE.ttf glyphs of a 49-character line onto an 800 × 600 copy of a stage
// background, over and over at the same place; the background under the line stays opaque, as the screen is.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/font_internal.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace {

using namespace platform;

constexpr std::string_view kLine = "Stage 7 Completed - Total Score 12840, Bonus 3620";
constexpr int kTextX = 120, kTextY = 288;

// The screen with a stage background and the game's medium font, loaded from the game folder.
struct TextScene {
  headless::HeadlessBackend rt;
  FontHandle font = -1;
  bool ready = false;

  explicit TextScene(benchmark::State& state) {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here) || ::chdir(VORLUNDE_GAME_FOLDER) != 0) {
      state.SkipWithError("the game folder is missing");
      return;
    }
    font = loadFont("Font/ARDESTINE.ttf", 24);
    const ImageHandle background = loadImage("Images/meadow.jpg");
    if (::chdir(here) != 0 || font < 0 || background < 0) {
      state.SkipWithError("the game's font or background did not load");
      return;
    }
    setDestination(screenImage());
    drawImageScaled(background, 0, 0, 799, 599);
    freeImage(background);
    selectFont(screenImage(), font);
    setForeground(screenImage(), rgb(255, 255, 255));
    setBackground(screenImage(), rgba(0, 0, 0, 0));
    ready = true;
  }

  std::vector<std::uint32_t> screenPixels() const {
    const PixelAccess locked = lockPixels(screenImage());
    std::vector<std::uint32_t> pixels(locked.pixels, locked.pixels + 800 * 600);
    unlockPixels(screenImage());
    return pixels;
  }
};

// pixman's side: the screen's pixels (opaque, so premultiplied as they are), the line's glyph masks
// inserted once into a pixman glyph cache, and the glyph positions of the line.
struct PixmanLine {
  std::vector<std::uint32_t> pixels;
  pixman_image_t* screen = nullptr;
  pixman_image_t* ink = nullptr;
  pixman_glyph_cache_t* cache = nullptr;
  std::vector<pixman_glyph_t> glyphs;

  PixmanLine(const TextScene& scene) : pixels(scene.screenPixels()) {
    screen = pixman_image_create_bits(PIXMAN_a8r8g8b8, 800, 600, pixels.data(), 800 * 4);
    const pixman_color_t white = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    ink = pixman_image_create_solid_fill(&white);
    cache = pixman_glyph_cache_create();
    pixman_glyph_cache_freeze(cache);
    int pen = kTextX;
    for (const char c : kLine) {
      const auto code = static_cast<unsigned char>(c);
      const detail::GlyphMask mask = detail::glyphMask(scene.font, code);
      if (mask.width > 0 && mask.height > 0) {
        const void* glyph = pixman_glyph_cache_lookup(cache, nullptr, reinterpret_cast<void*>(std::uintptr_t(code) + 1));
        if (!glyph) {
          pixman_image_t* a8 = pixman_image_create_bits(PIXMAN_a8, mask.width, mask.height, nullptr, 0);
          auto* bits = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(a8));
          const int stride = pixman_image_get_stride(a8);
          for (int row = 0; row < mask.height; ++row)
            std::memcpy(bits + std::ptrdiff_t(row) * stride, mask.coverage + std::ptrdiff_t(row) * mask.pitch,
                        std::size_t(mask.width));
          glyph = pixman_glyph_cache_insert(cache, nullptr, reinterpret_cast<void*>(std::uintptr_t(code) + 1),
                                            -mask.left, -mask.top, a8);
          pixman_image_unref(a8);
        }
        glyphs.push_back({pen, kTextY, glyph});
      }
      pen += mask.advance;
    }
    pixman_glyph_cache_thaw(cache);
  }
  ~PixmanLine() {
    pixman_glyph_cache_destroy(cache);
    pixman_image_unref(ink);
    pixman_image_unref(screen);
  }
  PixmanLine(const PixmanLine&) = delete;
  PixmanLine& operator=(const PixmanLine&) = delete;

  void draw() {
    pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, ink, screen, 0, 0, 0, 0, cache, int(glyphs.size()), glyphs.data());
  }
};

void TextLine24_ours(benchmark::State& state) {
  TextScene scene(state);
  if (!scene.ready) return;
  for (auto _ : state) {
    drawText(kTextX, kTextY, kLine);
    benchmark::ClobberMemory();
  }
}

void TextLine24_pixman(benchmark::State& state) {
  TextScene scene(state);
  if (!scene.ready) return;
  // Both sides must draw the same line: one draw each on the same screen may differ by the rounding of
  // premultiplied arithmetic only.
  PixmanLine line(scene);
  const std::vector<std::uint32_t> clean = line.pixels;
  drawText(kTextX, kTextY, kLine);
  line.draw();
  const std::vector<std::uint32_t> ours = scene.screenPixels();
  int far = 0, inked = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      far += std::abs(int((ours[i] >> shift) & 255) - int((line.pixels[i] >> shift) & 255)) > 1;
    }
    inked += ours[i] != clean[i];
  }
  if (far != 0 || inked < 500) {
    state.SkipWithError("pixman's line differs from ours");
    return;
  }
  for (auto _ : state) {
    line.draw();
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(TextLine24_ours)->Name("TextLine24/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(TextLine24_pixman)->Name("TextLine24/pixman")->Unit(benchmark::kMicrosecond);

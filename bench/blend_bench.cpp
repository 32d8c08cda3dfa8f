// The game's partly transparent full-screen work beside pixman doing the same job on the same pictures:
// the fog layer drifting over a stage, a blurred screen faded in over the sharp one, the splash title.
//
// Pairs are named `<Operation>/ours` and `<Operation>/pixman` and run in the same program, so their ratio
// holds on a busy machine. The pictures come from the game folder; pixman gets premultiplied copies of the
// same pixels, made once outside the timing.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"

namespace {

using namespace platform;

constexpr int kWidth = 800, kHeight = 600;

struct Picture {
  std::vector<std::uint32_t> pixels;  // straight alpha, as the runtime keeps them
  int width = 0, height = 0;
};

// The share of pixels neither clear nor opaque, the ones a blend has to compute.
double partialShare(const Picture& picture, int x0 = 0, int width = -1) {
  if (width < 0) width = picture.width;
  std::size_t partial = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = x0; x < x0 + width; ++x) {
      const std::uint32_t a = picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] >> 24;
      partial += a != 0 && a != 255;
    }
  return double(partial) / (double(width) * picture.height);
}

struct GamePictures {
  Picture stage;    // a stage background scaled over the screen, as a stage starts
  Picture fog;      // the fog layer, wider than the screen: a window of it drifts across
  Picture blurred;  // the stage blurred as the pause menu blurs it, at the fade's alpha 130
  Picture title;    // the splash screen's title, its black made transparent as the splash does
};

Picture picked(ImageHandle image) {
  const PixelAccess access = lockPixels(image);
  Picture picture{{access.pixels, access.pixels + std::size_t(access.width) * std::size_t(access.height)},
                  access.width, access.height};
  unlockPixels(image);
  return picture;
}

// Loads the game's pictures through the runtime, once; nothing when the game folder is missing.
const std::optional<GamePictures>& gamePictures() {
  static const std::optional<GamePictures> pictures = []() -> std::optional<GamePictures> {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here) || ::chdir(VORLUNDE_GAME_FOLDER) != 0) return std::nullopt;
    platform::headless::HeadlessBackend rt;
    std::optional<GamePictures> out;
    const ImageHandle background = loadImage("Images/farm.jpg");
    const ImageHandle fog = loadImage("Images/fogs_.png");
    const ImageHandle title = loadImage("Images/splash.png");
    if (background >= 0 && fog >= 0 && title >= 0) {
      const ImageHandle stage = createImage(kWidth, kHeight);
      setDestination(stage);
      drawImageScaled(background, 0, 0, kWidth - 1, kHeight - 1);
      const ImageHandle blurred = copyImage(stage);
      const PixelAccess access = lockPixels(blurred);
      blurPixels(access.pixels, access.width, access.height, 5);
      unlockPixels(blurred);
      setImageAlpha(blurred, 130);
      makeColourTransparent(title, rgb(0, 0, 0));
      out = GamePictures{picked(stage), picked(fog), picked(blurred), picked(title)};
    }
    if (::chdir(here) != 0) return std::nullopt;
    return out;
  }();
  return pictures;
}

ImageHandle imageFrom(const Picture& picture) {
  const ImageHandle image = createImage(picture.width, picture.height);
  std::copy(picture.pixels.begin(), picture.pixels.end(), lockPixels(image).pixels);
  unlockPixels(image);
  return image;
}

// pixman works on premultiplied alpha (each colour rounded to nearest).
struct PixmanPicture {
  std::vector<std::uint32_t> pixels;
  pixman_image_t* image = nullptr;
  explicit PixmanPicture(const Picture& straight) : pixels(straight.pixels) {
    for (auto& p : pixels) {
      const std::uint32_t a = p >> 24;
      auto scale = [&](int shift) { return (((p >> shift) & 255) * a + 127) / 255 << shift; };
      p = (a << 24) | scale(16) | scale(8) | scale(0);
    }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, straight.width, straight.height, pixels.data(), straight.width * 4);
  }
  ~PixmanPicture() { pixman_image_unref(image); }
  PixmanPicture(const PixmanPicture&) = delete;
  PixmanPicture& operator=(const PixmanPicture&) = delete;
};

// The fog's left edge moves a pixel a frame between 0 and −1600; frames step through that range so the
// window starts at every alignment.
int fogX(long frame) { return -int((frame * 37) % 1601); }

// ---- The fog layer over a stage: 800 x 600 of fogs_.png blended over the stage background ----------

void WeatherLayer_ours(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  platform::headless::HeadlessBackend rt;
  const ImageHandle fog = imageFrom(pictures->fog);
  const ImageHandle screen = imageFrom(pictures->stage);
  setDestination(screen);
  long frame = 0;
  for (auto _ : state) {
    drawImage(fog, fogX(frame++), 0);
    benchmark::ClobberMemory();
  }
  state.counters["partial_share"] = partialShare(pictures->fog, 800, kWidth);
}

void WeatherLayer_pixman(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  PixmanPicture fog(pictures->fog), screen(pictures->stage);
  long frame = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, fog.image, nullptr, screen.image, -fogX(frame++), 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    benchmark::ClobberMemory();
  }
}

// ---- A blurred screen at alpha 130 over the sharp one (pause, options, help and results fading in) ----

void BackdropFade_ours(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  platform::headless::HeadlessBackend rt;
  const ImageHandle blurred = imageFrom(pictures->blurred);
  const ImageHandle screen = imageFrom(pictures->stage);
  setDestination(screen);
  for (auto _ : state) {
    drawImageFull(blurred);
    benchmark::ClobberMemory();
  }
}

void BackdropFade_pixman(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  PixmanPicture blurred(pictures->blurred), screen(pictures->stage);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, blurred.image, nullptr, screen.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
}

// ---- The splash title over a whole screen: mostly opaque, a tenth partly transparent ----------------

void FullScreenBlend_ours(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  platform::headless::HeadlessBackend rt;
  const ImageHandle title = imageFrom(pictures->title);
  const ImageHandle screen = imageFrom(pictures->stage);
  setDestination(screen);
  for (auto _ : state) {
    drawImage(title, 0, 0);
    benchmark::ClobberMemory();
  }
  state.counters["partial_share"] = partialShare(pictures->title);
}

void FullScreenBlend_pixman(benchmark::State& state) {
  const auto& pictures = gamePictures();
  if (!pictures) return state.SkipWithError("no game folder");
  PixmanPicture title(pictures->title), screen(pictures->stage);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, title.image, nullptr, screen.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(WeatherLayer_ours)->Name("WeatherLayer/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(WeatherLayer_pixman)->Name("WeatherLayer/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(BackdropFade_ours)->Name("BackdropFade/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BackdropFade_pixman)->Name("BackdropFade/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(FullScreenBlend_ours)->Name("FullScreenBlend/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FullScreenBlend_pixman)->Name("FullScreenBlend/pixman")->Unit(benchmark::kMicrosecond);

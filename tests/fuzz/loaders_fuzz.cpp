// Any bytes as a picture, a sound and a font: the runtime's loaders, with their real decoders, end in a
// handle or a failed load, in bounded time and memory, without touching memory they do not own.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/sound.h"

namespace {

void writeBytes(const char* path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

// The working directory of the run: $VORLUNDE_FUZZ_SCRATCH when the caller made one (and removes it),
// else a new folder, in memory when the machine has /dev/shm.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static platform::headless::HeadlessBackend runtime;  // the whole run: a loopback mixer, frames in memory
  std::string folder = std::getenv("VORLUNDE_FUZZ_SCRATCH") ? std::getenv("VORLUNDE_FUZZ_SCRATCH") : "";
  if (folder.empty()) {
    folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/vorlunde-fuzz-XXXXXX" : "/tmp/vorlunde-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
  }
  if (::chdir(folder.c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeBytes("loader_input", data, size);

  const platform::ImageHandle image = platform::loadImage("loader_input");
  if (image != platform::kNoImage) {
    // Both ends of every row are read: pixels fewer than the size says show up under AddressSanitizer.
    const platform::PixelAccess pixels = platform::lockPixels(image);
    if (pixels.width < 1 || pixels.height < 1) __builtin_trap();
    volatile std::uint32_t sum = 0;
    for (std::size_t y = 0, width = std::size_t(pixels.width); y < std::size_t(pixels.height); ++y)
      sum = sum + pixels.pixels[y * width] + pixels.pixels[y * width + width - 1];
    platform::unlockPixels(image);
    platform::freeImage(image);
  }

  const int sound = platform::openSound("loader_input", "sync,vol,pause");
  if (sound != 0) platform::closeSound(sound);

  const platform::FontHandle font = platform::loadFont("loader_input", 24);
  if (font != -1) {
    // Glyphs are rendered on first use: measuring and drawing a line renders a few.
    (void)platform::textWidth(font, "Vorlunde 1234 Az");
    platform::selectFont(platform::screenImage(), font);
    platform::drawText(10, 10, "Az 09");
    platform::selectFont(platform::screenImage(), 0);
    platform::freeFont(font);
  }
  return 0;
}

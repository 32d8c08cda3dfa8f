// The blur kernels against the plain rule on the pictures the game blurs, read from the game folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blur_agreement.h"
#include "platform/image_decode.h"

namespace {

using namespace platform;

std::vector<Colour> gamePicture(const std::string& name, int& width, int& height) {
  std::ifstream in(std::string(VORLUNDE_GAME_FOLDER) + "/Images/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto picture = decodePicture(bytes);
  if (!picture) return {};
  width = picture->width;
  height = picture->height;
  return {picture->pixels.get(), picture->pixels.get() + std::size_t(width) * std::size_t(height)};
}

// The menu background and stage backgrounds (what the backdrops are made of) with the 5 passes every
// backdrop uses; a picture with soft alpha, one smaller than the screen and one taller than wide.
TEST(BlurOnGamePictures, EveryKernelGivesThePlainRulesPixels) {
  for (const char* name : {"farm1.jpg", "night.jpg", "storm.jpg", "splash.png", "help.png", "credits.png"}) {
    int width = 0, height = 0;
    const std::vector<Colour> original = gamePicture(name, width, height);
    ASSERT_FALSE(original.empty()) << name << " did not load from " << VORLUNDE_GAME_FOLDER;
    blur_testing::expectAllKernelsAgree(original, width, height, 5, name);
  }
}

}  // namespace

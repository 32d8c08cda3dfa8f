// The sprite tests' shared fixture: a fresh runtime and library, PNG sheets, screen reads, report checks.
#include "sprite_fixture.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/present.h"
#include "sprite/sprite_internal.h"

namespace sprite_test {

namespace {
// Builds PNG sheets from pixel functions, copies the screen out for comparison and checks that a
// failing library call ends with the right report. Each path written goes into this function's
// static list, which outlives a single test object. The fixture's destructor deletes the listed
// files and then empties the list, so the next test starts with none.
std::vector<std::string>& writtenFiles() {
  static std::vector<std::string> files;
  return files;
}
}  // namespace

// Pixels are gathered row by row, four bytes each, hence the row stride of width * 4. The path
// depends only on the process and the name, so a second sheet of the same name overwrites the
// first file.
std::string writeSheet(const std::string& name, int width, int height, const std::function<Colour(int, int)>& pixel) {
  std::vector<unsigned char> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = pixel(x, y);
      rgba.insert(rgba.end(), {static_cast<unsigned char>(platform::redOf(c)), static_cast<unsigned char>(platform::greenOf(c)),
                               static_cast<unsigned char>(platform::blueOf(c)), static_cast<unsigned char>(platform::alphaOf(c))});
    }
  }
  // CTest runs the tests of this program side by side: each process writes its own files.
  const std::string path = ::testing::TempDir() + "sprite_" + std::to_string(::getpid()) + "_" + name;
  // A result of 0 means the write failed; the expectation records that, and the path is still
  // listed and returned.
  EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0) << path;
  writtenFiles().push_back(path);
  return path;
}

// Cell 4, x 3, y 2 gives (200, 140, 140); within the standard sheet no channel passes 255.
Colour cellPixel(int cell, int x, int y) { return platform::rgb(cell * 50, 20 + x * 40, 20 + y * 60); }

Colour screenAt(int x, int y) {
  const std::int64_t pixel = platform::readPixel(platform::screenImage(), x, y);
  return pixel < 0 ? 0 : static_cast<Colour>(pixel);
}

std::vector<Colour> screenPixels() {
  const platform::PixelAccess access = platform::lockPixels(platform::screenImage());
  std::vector<Colour> pixels(access.pixels, access.pixels + access.width * access.height);
  platform::unlockPixels(platform::screenImage());
  return pixels;
}

// The key is queued before `call` runs because the report waits for it inside the call. The exit
// arrives as a ProgramExit exception and is caught here, so a test can check several failing calls
// in a row.
void expectSpriteError(const std::function<void()>& call, const std::string& routine, int code) {
  auto& errors = dynamic_cast<platform::headless::RecordedErrors&>(*platform::backend().errors);
  auto& keyboard = dynamic_cast<platform::headless::ScriptedKeyboard&>(*platform::backend().keyboard);
  keyboard.press(' ');  // the key the report waits for
  const int waitsBefore = errors.endKeyWaits;
  bool ended = false;
  try {
    call();
  } catch (const platform::ProgramExit& exit) {
    ended = true;
    EXPECT_EQ(exit.status, 0);
  }
  ASSERT_TRUE(ended) << routine << " " << code << " did not end the program";
  EXPECT_EQ(keyboard.pending(), 0u);
  EXPECT_EQ(errors.endKeyWaits, waitsBefore + 1);
  // Runtime errors recorded earlier in the same test would fail this too.
  EXPECT_TRUE(errors.errors.empty()) << "the library's report does not go through the runtime's";

  EXPECT_TRUE(platform::automaticPresentation());

  // The screen must read as the report's lines written in white on black, one 16-pixel row each.
  const std::vector<std::string> lines = sprite::detail::errorReportLines(routine, code);
  const std::vector<Colour> shown = screenPixels();
  const platform::ImageHandle expected = platform::createImage(platform::kScreenWidth, platform::kScreenHeight);
  platform::clearImage(expected, platform::rgb(0, 0, 0));
  platform::setForeground(expected, platform::rgb(255, 255, 255));
  platform::setBackground(expected, platform::rgb(0, 0, 0));
  // The expected text is drawn off screen, and the destination goes back to the screen before that
  // image is freed.
  platform::setDestination(expected);
  for (std::size_t row = 0; row < lines.size(); ++row) platform::drawText(0, static_cast<int>(row) * 16, lines[row]);
  platform::setDestination(platform::screenImage());
  const platform::PixelAccess access = platform::lockPixels(expected);
  const std::vector<Colour> wanted(access.pixels, access.pixels + access.width * access.height);
  platform::unlockPixels(expected);
  platform::freeImage(expected);
  EXPECT_TRUE(shown == wanted) << "the text screen does not show the report of " << routine << " " << code;
}

// The member `rt` is built before this body runs, so the reset happens with the headless backend
// already constructed.
SpriteTest::SpriteTest() { sprite::resetSpriteLibrary(); }

SpriteTest::~SpriteTest() {
  for (const std::string& file : writtenFiles()) std::remove(file.c_str());
  writtenFiles().clear();
}

std::int16_t SpriteTest::standardSheet() {
  const std::string path = writeSheet("standard_sheet.png", 8, 6, [](int x, int y) {
    // Cells count from 1 along the rows: pixel (5, 4) gives 1 + 1 + 2 * 1 = 4, at (1, 1) inside
    // that cell.
    const int cell = 1 + x / 4 + 2 * (y / 3);
    return cellPixel(cell, x % 4, y % 3);
  });
  return sprite::SPRITESHEETLOAD(path, 4, 3, sprite::NOTRANSPARENCY);
}

// Each call loads another sheet, so two standard sprites do not share one.
std::int16_t SpriteTest::standardSprite(std::int16_t cell, std::int16_t behaviour) {
  return sprite::SPRITENEW(standardSheet(), cell, behaviour);
}

void SpriteTest::patternScreen() {
  const platform::PixelAccess access = platform::lockPixels(platform::screenImage());
  for (int y = 0; y < access.height; ++y) {
    for (int x = 0; x < access.width; ++x) {
      access.pixels[y * access.width + x] = platform::rgb(x & 255, y & 255, (x ^ y) & 255);
    }
  }
  platform::unlockPixels(platform::screenImage());
}

}  // namespace sprite_test

// The sprite draw on the frame path: one put of a saved-background figure beside one pixman blended copy;
// a flock of the game's birds and a turned bird, each beside pixman doing the same work.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "sprite/sprite.h"

namespace {

// A figure like the game's birds: an opaque body, a soft edge, clear corners.
platform::Colour figurePixel(int x, int y, int width, int height) {
  // Adding 0.5 measures from the pixel's centre, and dividing by half the size puts the rim of the
  // ellipse at distance 1 whatever the width and height. For a width of 180, x = 0 gives (0.5 -
  // 90) / 90, about -0.994.
  const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
  const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
  // The factor 12 makes the soft edge one twelfth of the radius: alpha climbs from 0 at the rim to
  // 255 at that depth, 7.5 pixels in along the long axis of a 180-pixel figure. An edge of 0.5
  // gives alpha 127.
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
      // The channels go out as separate bytes in red, green, blue, alpha order, which
      // stbi_write_png expects for 4 channels, so the file does not depend on how Colour is
      // packed.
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

// The two benchmarks below differ in the rotation alone. The backend is declared first and so
// outlives both resets: the first drops sprites left by an earlier benchmark, the last drops these
// while the backend still stands. The sheet and the sprite are made before the timed loop, so the
// loop holds one put and the step of x.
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
    // A crossing is 230 puts: x runs 0, 3.5, 7 and so on to 801.5, which is still put before x
    // returns to 0.
    x = x >= 800 ? 0 : x + 3.5f;
  }
  sprite::resetSpriteLibrary();
}

void SpritePut_ours(benchmark::State& state) { putAcrossTheScreen(state, 0); }
BENCHMARK(SpritePut_ours)->Name("SpritePut/ours");

void SpritePutRotated_ours(benchmark::State& state) { putAcrossTheScreen(state, 30); }
BENCHMARK(SpritePutRotated_ours)->Name("SpritePutRotated/ours");

// A lower bound for a put: one blend of a picture already at 90 × 85, with no background saved or
// restored, so the figures pile up on the target.
void SpriteBlit_pixman(benchmark::State& state) {
  const int width = 90, height = 85;
  std::vector<std::uint32_t> figure(width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // pixman works on premultiplied pixels
      const platform::Colour c = figurePixel(x, y, width, height);
      const int a = platform::alphaOf(c);
      // These packed values go to pixman as a8r8g8b8, so this relies on Colour keeping alpha in
      // the top byte, then red, green and blue. The division truncates: a channel of 200 at alpha
      // 127 becomes 99.
      figure[y * width + x] = platform::rgba(platform::redOf(c) * a / 255, platform::greenOf(c) * a / 255,
                                             platform::blueOf(c) * a / 255, a);
    }
  }
  std::vector<std::uint32_t> screen(800 * 600, platform::rgb(30, 60, 90));
  // pixman draws from and into the vectors' own memory without copying it, so they must not be
  // resized or destroyed while the images are in use. The last argument is the row length in
  // bytes, hence the 4.
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, figure.data(), width * 4);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 800, 600, screen.data(), 800 * 4);
  int x = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, x, 300 - height / 2, width, height);
    x = x >= 800 ? 0 : x + 3;
    // Makes the compiler treat the pixels written as read by someone, so the drawing cannot be
    // dropped as having no effect.
    benchmark::ClobberMemory();
  }
  pixman_image_unref(source);
  pixman_image_unref(target);
}
BENCHMARK(SpriteBlit_pixman)->Name("SpriteBlit/pixman");

// ---- The game's birds ---------------------------------------------------------------------------------
// bird.png is 7 × 2 cells of 180 × 170 pixels; the stage draws birds at 50 % (90 × 85), each cell in turn,
// mirrored while they fly left, over a stage background that every put saves and puts back.

constexpr int kCellWidth = 180, kCellHeight = 170, kSheetColumns = 7, kBirdCells = 14;
constexpr int kBirds = 30;
const std::string kGameFolder = VORLUNDE_GAME_FOLDER;

// A bird of the flock: where it is, its heading, the cell it shows.
struct Bird {
  // x and y are the middle of the picture. speed is in pixels a frame and its sign is the heading,
  // negative for left. cell counts from 1, as the sprite library's cells do here.
  int x = 0, y = 0, speed = 0, cell = 1;
};

// Worked out from the index and not drawn at random, so both flock benchmarks fly the same birds
// along the same paths.
std::array<Bird, kBirds> startingFlock() {
  std::array<Bird, kBirds> flock{};
  for (int i = 0; i < kBirds; ++i) {
    // Bird 0 starts at (20, 40) with speed -1 and cell 1, bird 1 at (151, 137) with speed 2 and
    // cell 2. x stays within 20 to 779, y within 40 to 479, and the speed is 1 to 3 either way,
    // never 0.
    flock[static_cast<std::size_t>(i)] = {(i * 131) % 760 + 20, 40 + (i * 97) % 440, (i % 2 ? 1 : -1) * (1 + i % 3),
                                          1 + i % kBirdCells};
  }
  return flock;
}

// The stage's move of one bird: along its heading, turning once wholly off the screen.
void flyOn(Bird& bird, int width) {
  bird.x += bird.speed;
  // The step back after a turn is as long as the step that crossed the limit, so a bird cannot
  // turn twice in a row. With width 90 and speed 3, a bird at 889 goes to 892, turns, and is at
  // 889 again on the next move.
  if (bird.x > 800 + width || bird.x < -width) bird.speed = -bird.speed;
}

// The stage background as the stage lays it: farm.jpg scaled over the screen.
bool layStageBackground() {
  // Draws on the current backend's screen, so a backend must be alive. Without the picture it
  // returns false and leaves the screen as it was, and the callers skip their benchmark.
  const platform::ImageHandle background = platform::loadImage(kGameFolder + "/Images/farm.jpg");
  if (background == platform::kNoImage) return false;
  platform::drawImageScaled(background, 0, 0, 800, 600);
  platform::freeImage(background);
  return true;
}

// One iteration is a whole frame of the flock, so the time reported is for 30 puts with their
// flip, animation step and move.
void Birds30AnimatedOurs(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  sprite::resetSpriteLibrary();
  if (!layStageBackground()) return state.SkipWithError("no game folder");
  const std::int16_t sheet = sprite::SPRITESHEETLOAD(kGameFolder + "/Images/bird.png", kCellWidth, kCellHeight, sprite::NOTRANSPARENCY);
  std::array<Bird, kBirds> flock = startingFlock();
  std::array<std::int16_t, kBirds> handles{};
  for (int i = 0; i < kBirds; ++i) {
    const std::int16_t h = sprite::SPRITENEW(sheet, static_cast<std::int16_t>(flock[static_cast<std::size_t>(i)].cell), sprite::SAVE);
    sprite::SPRITEANIMATESET(h, 1, kBirdCells);
    sprite::SPRITEZOOM(h, 50);
    handles[static_cast<std::size_t>(i)] = h;
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBirds; ++i) {
      Bird& bird = flock[i];
      const std::int16_t h = handles[i];
      // Set before each put because flyOn may have turned the bird at the end of the previous
      // frame.
      sprite::SPRITEFLIP(h, bird.speed < 0 ? sprite::HORIZONTAL : sprite::NONE);
      sprite::SPRITENEXT(h);
      sprite::SPRITEPUT(static_cast<float>(bird.x), static_cast<float>(bird.y), h);
      flyOn(bird, 90);
    }
  }
  sprite::resetSpriteLibrary();
}
BENCHMARK(Birds30AnimatedOurs)->Name("Birds30Animated/ours")->Unit(benchmark::kMicrosecond);

// ---- pixman doing the same work --------------------------------------------------------------------------

// The sheet as pixman reads it: premultiplied, and a mirrored copy for birds flying left (mirroring
// once at load keeps every draw on pixman's plain nearest-scaling path).
struct PixmanSheet {
  // The views in cells and mirroredCells point into these two vectors, so the vectors must keep
  // their size once the views are made.
  std::vector<std::uint32_t> pixels, mirrored;
  int width = 0, height = 0;
  // Slot 0 stays null so that cell numbers 1 to 14 index the arrays directly. The destructor's
  // null checks cover that slot and a sheet that was never loaded.
  std::array<pixman_image_t*, kBirdCells + 1> cells{}, mirroredCells{};

  ~PixmanSheet() {
    for (pixman_image_t* image : cells) if (image) pixman_image_unref(image);
    for (pixman_image_t* image : mirroredCells) if (image) pixman_image_unref(image);
  }
};

std::uint32_t premultiplied(platform::Colour c) {
  const int a = platform::alphaOf(c);
  // Adding 127 rounds to the nearest value: a channel of 200 at alpha 127 gives 100, where plain
  // division gives 99. A channel of 255 gives exactly the alpha, so no channel exceeds it, as
  // premultiplied pixels require.
  const auto times = [a](int channel) { return (channel * a + 127) / 255; };
  return static_cast<std::uint32_t>(platform::rgba(times(platform::redOf(c)), times(platform::greenOf(c)), times(platform::blueOf(c)), a));
}

bool loadPixmanSheet(PixmanSheet& sheet) {
  const platform::ImageHandle image = platform::loadImage(kGameFolder + "/Images/bird.png");
  if (image == platform::kNoImage) return false;
  const platform::PixelAccess access = platform::lockPixels(image);
  sheet.width = access.width;
  sheet.height = access.height;
  sheet.pixels.resize(static_cast<std::size_t>(access.width) * static_cast<std::size_t>(access.height));
  sheet.mirrored.resize(sheet.pixels.size());
  for (int y = 0; y < access.height; ++y) {
    for (int x = 0; x < access.width; ++x) {
      const std::uint32_t p = premultiplied(access.pixels[y * access.width + x]);
      sheet.pixels[static_cast<std::size_t>(y * access.width + x)] = p;
      sheet.mirrored[static_cast<std::size_t>(y * access.width + (access.width - 1 - x))] = p;
    }
  }
  platform::unlockPixels(image);
  platform::freeImage(image);
  pixman_transform_t half;
  // A pixman transform leads from the destination back to the source, so a scale of 2 halves the
  // picture: a 180 × 170 cell fills 90 × 85.
  pixman_transform_init_scale(&half, pixman_double_to_fixed(2), pixman_double_to_fixed(2));
  for (int cell = 1; cell <= kBirdCells; ++cell) {
    const int column = (cell - 1) % kSheetColumns, row = (cell - 1) / kSheetColumns;
    const std::size_t at = static_cast<std::size_t>(row * kCellHeight * sheet.width + column * kCellWidth);
    // Mirroring the whole sheet also reverses the order of its columns, and pixels to the right of
    // the seventh column end up on the left, hence the last term. On a sheet 1260 wide, cell 9 is
    // in column 1 of row 1: it starts at 214380 in pixels and, now in column 5, at 215100 in
    // mirrored.
    const std::size_t mirroredAt = static_cast<std::size_t>(row * kCellHeight * sheet.width + (kSheetColumns - 1 - column) * kCellWidth + (sheet.width - kSheetColumns * kCellWidth));
    for (auto [images, base, offset] : {std::tuple{&sheet.cells, sheet.pixels.data(), at}, std::tuple{&sheet.mirroredCells, sheet.mirrored.data(), mirroredAt}}) {
      // The view is not a copy: with the whole sheet's row length as its stride, each step down
      // lands on the same cell's next row.
      pixman_image_t* view = pixman_image_create_bits(PIXMAN_a8r8g8b8, kCellWidth, kCellHeight, base + offset, sheet.width * 4);
      pixman_image_set_transform(view, &half);
      pixman_image_set_filter(view, PIXMAN_FILTER_NEAREST, nullptr, 0);
      (*images)[static_cast<std::size_t>(cell)] = view;
    }
  }
  return true;
}

// The screen with the stage background, as pixman's target.
struct PixmanScreen {
  std::vector<std::uint32_t> pixels;
  pixman_image_t* image = nullptr;
  PixmanScreen() {
    // This backend lasts only as long as the constructor, so the finished background is copied out
    // into pixels. If the picture is missing, pixels stays empty, which the benchmarks test before
    // they draw.
    platform::headless::HeadlessBackend rt;
    if (layStageBackground()) {
      const platform::PixelAccess access = platform::lockPixels(platform::screenImage());
      pixels.assign(access.pixels, access.pixels + 800 * 600);
      platform::unlockPixels(platform::screenImage());
    }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 800, 600, pixels.data(), 800 * 4);
  }
  ~PixmanScreen() { pixman_image_unref(image); }
};

// A saved background: its pixels, where they go back, whether there is one yet.
struct PixmanBackground {
  std::vector<std::uint32_t> pixels;
  pixman_image_t* image = nullptr;
  int x = 0, y = 0;
  bool held = false;
  PixmanBackground(int width, int height) : pixels(static_cast<std::size_t>(width * height)) {
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4);
  }
  ~PixmanBackground() { pixman_image_unref(image); }
  // A copy would release the same image twice and point at the other object's pixels. The flock
  // therefore keeps its backgrounds behind unique_ptr.
  PixmanBackground(const PixmanBackground&) = delete;
  PixmanBackground& operator=(const PixmanBackground&) = delete;

  void restore(pixman_image_t* screen) const {
    // PIXMAN_OP_SRC replaces the pixels without blending. Before the first save there is nothing
    // to put back, so the call does nothing.
    if (held) pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, screen, 0, 0, 0, 0, x, y, pixman_image_get_width(image), pixman_image_get_height(image));
  }
  void save(pixman_image_t* screen, int left, int top) {
    x = left;
    y = top;
    held = true;
    // The box may hang over the screen's edge: pixman reads transparent pixels there, and on
    // restoring it clips that part away.
    pixman_image_composite32(PIXMAN_OP_SRC, screen, nullptr, image, left, top, 0, 0, 0, 0, pixman_image_get_width(image), pixman_image_get_height(image));
  }
};

void Birds30AnimatedPixman(benchmark::State& state) {
  PixmanSheet sheet;
  PixmanScreen screen;
  if (screen.pixels.empty() || !loadPixmanSheet(sheet)) return state.SkipWithError("no game folder");
  std::array<Bird, kBirds> flock = startingFlock();
  std::vector<std::unique_ptr<PixmanBackground>> backgrounds;
  for (int i = 0; i < kBirds; ++i) backgrounds.push_back(std::make_unique<PixmanBackground>(90, 85));
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBirds; ++i) {
      Bird& bird = flock[i];
      // Cell 14 wraps to 14 % 14 + 1 = 1. A bird that starts on cell 1 is first drawn with cell 2.
      bird.cell = bird.cell % kBirdCells + 1;  // the library's animation step before the put
      const int left = bird.x - 45, top = bird.y - 43;  // the library's box of a 90 × 85 picture
      // Restoring has to come before saving. A bird moves at most 3 pixels a frame, so its new box
      // overlaps the old one, and saving first would keep its own last picture as background.
      backgrounds[i]->restore(screen.image);
      backgrounds[i]->save(screen.image, left, top);
      pixman_image_t* cell = (bird.speed < 0 ? sheet.mirroredCells : sheet.cells)[static_cast<std::size_t>(bird.cell)];
      pixman_image_composite32(PIXMAN_OP_OVER, cell, nullptr, screen.image, 0, 0, 0, 0, left, top, 90, 85);
      flyOn(bird, 90);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Birds30AnimatedPixman)->Name("Birds30Animated/pixman")->Unit(benchmark::kMicrosecond);

// ---- A turned bird ---------------------------------------------------------------------------------------
// One bird at 50 % turned 30° clockwise, crossing the screen over the stage background.

void SpriteRotated30Ours(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  sprite::resetSpriteLibrary();
  if (!layStageBackground()) return state.SkipWithError("no game folder");
  const std::int16_t sheet = sprite::SPRITESHEETLOAD(kGameFolder + "/Images/bird.png", kCellWidth, kCellHeight, sprite::NOTRANSPARENCY);
  const std::int16_t h = sprite::SPRITENEW(sheet, 1, sprite::SAVE);
  sprite::SPRITEZOOM(h, 50);
  sprite::SPRITEROTATE(h, 30);
  float x = 0;
  for (auto _ : state) {
    sprite::SPRITEPUT(x, 300, h);
    x = x >= 800 ? 0 : x + 3.5f;
  }
  // The box size is reported beside the time, to be held against kBoxWidth and kBoxHeight in the
  // pixman benchmark. It must be read before the reset, while the sprite still exists.
  state.counters["box_width"] = sprite::SPRITECURRENTWIDTH(h);
  state.counters["box_height"] = sprite::SPRITECURRENTHEIGHT(h);
  sprite::resetSpriteLibrary();
}
BENCHMARK(SpriteRotated30Ours)->Name("SpriteRotated30/ours");

void SpriteRotated30Pixman(benchmark::State& state) {
  PixmanSheet sheet;
  PixmanScreen screen;
  if (screen.pixels.empty() || !loadPixmanSheet(sheet)) return state.SkipWithError("no game folder");
  // The library's box of a 90 × 85 picture turned 30° (its corners rounded to whole pixels).
  constexpr int kBoxWidth = 121, kBoxHeight = 119;
  // The box follows from the turned corners: 90 cos 30° + 85 sin 30° is 120.4, so 121 wide, and 90
  // sin 30° + 85 cos 30° is 118.6, so 119 high.
  PixmanBackground background(kBoxWidth, kBoxHeight);
  // Destination pixel to sheet pixel: about the box centre, turned back 30°, doubled, onto the cell centre.
  const double angle = 30.0 * 3.14159265358979 / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  pixman_f_transform_t f;
  pixman_f_transform_init_identity(&f);
  // With y pointing down, one pixel right of the box centre reads the sheet 1.73 right and 1 up of
  // the cell centre, which shows the bird turned clockwise at half size.
  f.m[0][0] = 2 * c, f.m[0][1] = 2 * s, f.m[1][0] = -2 * s, f.m[1][1] = 2 * c;
  // The two offsets make the box centre (60.5, 59.5) land on the cell centre (90, 85). They come
  // to about -74.29 here and 42.44 for the row.
  f.m[0][2] = kCellWidth / 2.0 - (2 * c * kBoxWidth / 2.0 + 2 * s * kBoxHeight / 2.0);
  f.m[1][2] = kCellHeight / 2.0 - (-2 * s * kBoxWidth / 2.0 + 2 * c * kBoxHeight / 2.0);
  pixman_transform_t turned;
  pixman_transform_from_pixman_f_transform(&turned, &f);
  pixman_image_t* cell = sheet.cells[1];
  // Replaces the halving set at load, while the nearest filter stays. Box corners that fall
  // outside the cell read as transparent, so the blend leaves the background there alone.
  pixman_image_set_transform(cell, &turned);
  float x = 0;
  for (auto _ : state) {
    // x takes the same steps as in the library's benchmark and is cut to a whole pixel: 3.5 gives
    // a left of 3 - 60 = -57. The top is fixed at 300 - 59 = 241.
    const int left = static_cast<int>(x) - kBoxWidth / 2, top = 300 - kBoxHeight / 2;
    background.restore(screen.image);
    background.save(screen.image, left, top);
    pixman_image_composite32(PIXMAN_OP_OVER, cell, nullptr, screen.image, 0, 0, 0, 0, left, top, kBoxWidth, kBoxHeight);
    x = x >= 800 ? 0 : x + 3.5f;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SpriteRotated30Pixman)->Name("SpriteRotated30/pixman");

}  // namespace

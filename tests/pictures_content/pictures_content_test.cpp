// The pictures and fonts the build leaves in the game folder, checked as the game will use them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kGame = VORLUNDE_GAME_FOLDER;

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Decoded load(const fs::path& path) {
  Decoded d;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &d.width, &d.height, &channels, 4);
  if (!pixels) {
    ADD_FAILURE() << path << " does not decode: " << stbi_failure_reason();
    return d;
  }
  d.rgba.assign(pixels, pixels + static_cast<size_t>(d.width) * d.height * 4);
  stbi_image_free(pixels);
  return d;
}

Decoded image(const std::string& name) { return load(kGame / "Images" / name); }

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct AlphaCount {
  long transparent = 0, opaque = 0, partial = 0;
};

AlphaCount countAlpha(const Decoded& d, int x0, int y0, int w, int h) {
  AlphaCount c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const int a = d.alpha(x, y);
      if (a == 0)
        ++c.transparent;
      else if (a == 255)
        ++c.opaque;
      else
        ++c.partial;
    }
  return c;
}

// The box of a cell's pixels at least half opaque, relative to the cell: x0, y0, x1, y1 (inclusive); x0 > x1 when
// the cell is empty.
struct Box {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

Box solidBox(const Decoded& d, int cx, int cy, int w, int h) {
  Box b{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (d.alpha(cx + x, cy + y) >= 128) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// Brightness as seen over a dark sky: the mean of red, green and blue, weighted by coverage, 0..255.
double seenBrightness(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0 * p[3] / 255.0; }

struct SheetCase {
  const char* name;
  int cellWidth, cellHeight;
  int cells;       // cells the game uses
  bool exactGrid;  // the grid holds exactly that many cells
};

// Sheets are cut by the game: columns = width / cell width, cells numbered row by row.
TEST(SpriteSheets, DecodeWithWholeCellGridsAndEveryFigureCellHasSeeThroughAndSolidPixels) {
  const SheetCase cases[] = {{"bird.png", 180, 170, 14, true},  {"crow.png", 97, 120, 4, true},
                             {"eagle.png", 40, 40, 9, false},   {"Jet.png", 120, 122, 3, true},
                             {"Jet_2.png", 120, 122, 3, true},  {"Jet_3.png", 150, 122, 3, true},
                             {"blood.png", 64, 62, 6, true},    {"explosion.png", 100, 100, 81, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = image(c.name);
    ASSERT_GT(d.width, 0);
    ASSERT_EQ(d.width % c.cellWidth, 0);
    ASSERT_EQ(d.height % c.cellHeight, 0);
    const int columns = d.width / c.cellWidth, rows = d.height / c.cellHeight;
    if (c.exactGrid)
      EXPECT_EQ(columns * rows, c.cells);
    else
      EXPECT_GE(columns * rows, c.cells);
    const bool figure = std::string(c.name) != "blood.png" && std::string(c.name) != "explosion.png";
    for (int cell = 0; cell < (figure ? c.cells : 1); ++cell) {
      const AlphaCount a = countAlpha(d, (cell % columns) * c.cellWidth, (cell / columns) * c.cellHeight,
                                      c.cellWidth, c.cellHeight);
      EXPECT_GT(a.transparent, 0) << "cell " << cell + 1;
      EXPECT_GT(a.opaque, 0) << "cell " << cell + 1;
    }
  }
}

TEST(SpriteSheets, FiguresFaceRightWithTheHeadInTheRightHalf) {
  // The game mirrors a figure flying left, so every sheet must show it flying right: the nose or beak (the
  // rightmost solid pixel) lies right of the cell's middle, the tail or flame end left of it.
  for (const auto& [name, cw, ch] : {std::tuple{"bird.png", 180, 170}, std::tuple{"crow.png", 97, 120},
                                      std::tuple{"Jet.png", 120, 122}, std::tuple{"Jet_3.png", 150, 122}}) {
    SCOPED_TRACE(name);
    const Decoded d = image(name);
    int rightmost = -1, leftmost = cw;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        if (d.alpha(x, y) == 255) {
          rightmost = std::max(rightmost, x);
          leftmost = std::min(leftmost, x);
        }
    EXPECT_GT(rightmost, cw * 3 / 4);
    EXPECT_LT(leftmost, cw / 4);
  }
}

// Each explosion cell shows for 5 frames, a nineteenth of a second at the default 90 frames a second, and the
// game plays all 81: a kill reads as one explosion from the flash to the last wisp of smoke.
TEST(Effects, ExplosionFillsItsCellFlashesBurnsOutAndItsSmokeRisesAndThinsToTheLastCell) {
  const Decoded d = image("explosion.png");
  ASSERT_EQ(d.width, 900);
  ASSERT_EQ(d.height, 900);
  const auto cellPixel = [&](int cell, int x, int y) { return d.at(cell % 9 * 100 + x, cell / 9 * 100 + y); };
  long flash = 0, widest = 0;
  std::vector<double> cover(81), height(81);  // summed alpha; its mean row, where the smoke stands
  for (int cell = 0; cell < 81; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell + 1));
    long fire = 0;
    double rows = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const std::uint8_t* p = cellPixel(cell, x, y);
        cover[cell] += p[3] / 255.0;
        rows += p[3] / 255.0 * y;
        if (p[3] > 200 && p[0] > 200 && p[1] > 90 && p[2] < 150) ++fire;
        if (cell == 0 && p[3] == 255 && p[0] > 230 && p[1] > 200) ++flash;
        // The glow fades out inside the cell: nothing on its outer rows and columns is ever cut off square.
        if (x < 1 || y < 1 || x > 98 || y > 98) {
          ASSERT_EQ(p[3], 0) << x << "," << y;
        }
      }
    height[cell] = cover[cell] > 0 ? rows / cover[cell] : 0;
    EXPECT_GT(cover[cell], 40) << "every cell shows the explosion or its smoke";
    if (cell >= 20) {
      EXPECT_EQ(fire, 0) << "the fire is out within a second and a bit";
    }
    widest = std::max<long>(widest, solidBox(d, cell % 9 * 100, cell / 9 * 100, 100, 100).width());
  }
  EXPECT_GT(flash, 400) << "a bright flash opens it";
  EXPECT_GE(widest, 90) << "the fireball fills the cell";
  EXPECT_LT(height[80], height[20] - 8) << "the smoke climbs";
  EXPECT_LT(cover[80], cover[30] / 4) << "the smoke thins out";
  EXPECT_LT(cover[60], cover[30]) << "and keeps thinning";
}

TEST(Effects, BloodSplashesOutwardAndLoopsWithoutAJump) {
  const Decoded d = image("blood.png");
  ASSERT_EQ(d.width, 6 * 64);
  ASSERT_EQ(d.height, 62);
  const auto alpha = [&](int cell, int x, int y) { return d.alpha(cell * 64 + x, y); };
  std::vector<long> change(6);  // how far each cell lies from the one before it, the last coming round to the first
  for (int cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell + 1));
    for (int y = 0; y < 62; ++y)
      for (int x = 0; x < 64; ++x) {
        if (x < 1 || y < 1 || x > 62 || y > 60) {
          ASSERT_EQ(alpha(cell, x, y), 0) << x << "," << y << ": nothing is cut off at the cell's edge";
        }
        change[cell] += std::abs(alpha(cell, x, y) - alpha((cell + 5) % 6, x, y));
      }
    // A wet core, and blood reaching far out of it along a few lines only: not a ring or a disc around it.
    EXPECT_EQ(alpha(cell, 32, 28), 255);
    EXPECT_GE(solidBox(d, cell * 64, 0, 64, 62).width(), 30);
    int reached = 0;
    for (int k = 0; k < 72; ++k) {
      const double a = k * 2 * M_PI / 72;
      for (double r = 21; r <= 24; r += 1)
        if (alpha(cell, static_cast<int>(32 + std::cos(a) * r), static_cast<int>(28 + std::sin(a) * r)) >= 128) {
          ++reached;
          break;
        }
    }
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 72 / 3);
  }
  const long most = *std::max_element(change.begin() + 1, change.end());
  for (int cell = 1; cell < 6; ++cell) EXPECT_GT(change[cell], 0) << "the droplets fly on in cell " << cell + 1;
  EXPECT_LE(change[0], most * 3 / 2) << "the last cell comes round to the first like any other step";
}

TEST(SpriteSheets, JetNosesStopShortOfTheCellEdge) {
  // Noses pointing right must not touch the last column, or the tip is cut off when the cell is cut out.
  for (const auto& [name, cw, ch] : {std::tuple{"Jet.png", 120, 122}, std::tuple{"Jet_2.png", 120, 122},
                                      std::tuple{"Jet_3.png", 150, 122}}) {
    SCOPED_TRACE(name);
    const Decoded d = image(name);
    for (int cell = 0; cell < 3; ++cell)
      for (int y = 0; y < ch; ++y) EXPECT_EQ(d.alpha(cell * cw + cw - 1, y), 0) << "cell " << cell + 1 << " row " << y;
  }
}

TEST(SpriteSheets, EagleFillsItsPlayCellsAndBirdBeatsSeveralTimes) {
  // The eagle is drawn unscaled from cells 7-9: a spread-wing figure of about 38 x 30 pixels.
  const Decoded eagle = image("eagle.png");
  for (int cell = 6; cell < 9; ++cell) {
    const Box b = solidBox(eagle, cell * 40, 0, 40, 40);
    EXPECT_GE(b.width(), 34) << "cell " << cell + 1;
    EXPECT_GE(b.height(), 26) << "cell " << cell + 1;
  }
  // Each bird cell shows for 7 frames, so the 14 cells must hold several wing beats: the wing tip reaches its
  // highest row (within a few pixels) in at least three cells.
  const Decoded bird = image("bird.png");
  std::vector<int> tops;
  for (int cell = 0; cell < 14; ++cell) tops.push_back(solidBox(bird, cell % 7 * 180, cell / 7 * 170, 180, 170).y0);
  const int highest = *std::min_element(tops.begin(), tops.end());
  EXPECT_GE(std::count_if(tops.begin(), tops.end(), [&](int top) { return top <= highest + 4; }), 3);
}

// The mouse hits a sprite's whole box: the figure fills most of the cells it flies with, so a shot that
// looks like a hit is one.
TEST(SpriteSheets, FiguresFillTheCellsTheGameFliesThem) {
  const struct {
    const char* name;
    int cellWidth, cellHeight, first, last;
    double share;  // the least median share of each cell's pixels at least half opaque
  } cases[] = {{"bird.png", 180, 170, 1, 14, 0.5},  {"crow.png", 97, 120, 1, 4, 0.5},   {"eagle.png", 40, 40, 7, 9, 0.5},
               {"Jet.png", 120, 122, 1, 3, 0.5},    {"Jet_2.png", 120, 122, 1, 3, 0.5}, {"Jet_3.png", 150, 122, 1, 3, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = image(c.name);
    const int columns = d.width / c.cellWidth;
    std::vector<double> shares;
    for (int cell = c.first - 1; cell < c.last; ++cell) {
      const AlphaCount a = countAlpha(d, cell % columns * c.cellWidth, cell / columns * c.cellHeight, c.cellWidth, c.cellHeight);
      long solid = 0;
      for (int y = 0; y < c.cellHeight; ++y)
        for (int x = 0; x < c.cellWidth; ++x)
          solid += d.alpha(cell % columns * c.cellWidth + x, cell / columns * c.cellHeight + y) >= 128;
      EXPECT_GT(a.transparent, 0);
      shares.push_back(static_cast<double>(solid) / (c.cellWidth * c.cellHeight));
    }
    std::sort(shares.begin(), shares.end());
    const std::size_t half = shares.size() / 2;
    const double median = shares.size() % 2 ? shares[half] : (shares[half - 1] + shares[half]) / 2;
    EXPECT_GE(median, c.share);
  }
}

// No figure may rely on one kind of sky: each carries dark parts that read on a bright day and light parts
// that read at night.
TEST(SpriteSheets, EveryFigureHasDarkAndLightPartsToReadOnAnySky) {
  for (const auto& [name, cw, ch, cells] : {std::tuple{"bird.png", 180, 170, 14}, std::tuple{"crow.png", 97, 120, 4},
                                            std::tuple{"eagle.png", 40, 40, 9}, std::tuple{"Jet.png", 120, 122, 3},
                                            std::tuple{"Jet_2.png", 120, 122, 3}, std::tuple{"Jet_3.png", 150, 122, 3}}) {
    SCOPED_TRACE(name);
    const Decoded d = image(name);
    const int columns = d.width / cw;
    for (int cell = 0; cell < cells; ++cell) {
      long solid = 0, dark = 0, light = 0;
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
          const std::uint8_t* p = d.at(cell % columns * cw + x, cell / columns * ch + y);
          if (p[3] < 128) continue;
          ++solid;
          const double luma = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
          dark += luma < 80;
          light += luma > 170;
        }
      ASSERT_GT(solid, 0);
      EXPECT_GT(dark * 10, solid) << "cell " << cell + 1;
      EXPECT_GT(light * 10, solid) << "cell " << cell + 1;
    }
  }
}

TEST(SpriteSheets, CrowKeepsALightEdgeForNightSkies) {
  // The outermost solid pixel of every column of every crow cell, seen from above, is well lighter than a
  // night sky, so the crow reads on the darkest background.
  const Decoded crow = image("crow.png");
  for (int cell = 0; cell < 4; ++cell) {
    double sum = 0;
    int columns = 0;
    for (int x = 0; x < 97; ++x)
      for (int y = 0; y < 120; ++y)
        if (crow.alpha(cell * 97 + x, y) >= 128) {
          sum += seenBrightness(crow.at(cell * 97 + x, y));
          ++columns;
          break;
        }
    ASSERT_GT(columns, 0);
    EXPECT_GT(sum / columns, 90) << "cell " << cell + 1;
  }
}

TEST(Pointers, AreCentredCrosshairsThatNeverUsePureWhite) {
  for (const char* name : {"cursor.png", "cursor2.png"}) {
    SCOPED_TRACE(name);
    const Decoded d = image(name);
    ASSERT_EQ(d.width, 32);
    ASSERT_EQ(d.height, 32);
    EXPECT_GT(d.alpha(16, 16), 200) << "the hot spot is marked";
    EXPECT_EQ(d.alpha(0, 0), 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const std::uint8_t* p = d.at(x, y);
        // The window icon makes pure white see-through; the pointer must not depend on it.
        EXPECT_FALSE(p[3] > 0 && p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
      }
  }
  const Decoded aim = image("cursor2.png");
  long red = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (aim.alpha(x, y) == 255 && aim.at(x, y)[0] > 180 && aim.at(x, y)[1] < 90) ++red;
  EXPECT_GT(red, 20) << "the on-target pointer is red";
}

TEST(Weather, StormCloudsWrapWithoutASeamFogClearsTheScoreBoardAndDropsAreStreaks) {
  const Decoded storm = image("storm.png");
  ASSERT_GE(storm.width, 3100);
  for (int y = 0; y < storm.height; ++y)
    for (int x = 0; x < 800; ++x)
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(storm.at(x + 2300, y)[c], storm.at(x, y)[c]) << "column " << x + 2300 << " row " << y;
  // A real overcast: a closed deck along the top, and a thin scud on down over the land. Drawn over the action,
  // a layer of alpha a leaves a target only 1 - a of its difference from the sky: the scud stays thin.
  const auto meanAlpha = [&](int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 2300; ++x) sum += storm.alpha(x, y);
    return sum / (2300.0 * (y1 - y0)) / 255;
  };
  EXPECT_GT(meanAlpha(0, 30), 0.7) << "the deck closes the top";
  EXPECT_GT(meanAlpha(150, 400), 0.04) << "the overcast reaches down over the land";
  EXPECT_LT(meanAlpha(150, 400), 0.12) << "enemies show through where they fly";
  EXPECT_EQ(countAlpha(storm, 0, 0, storm.width, storm.height).opaque, 0) << "nothing hides the enemies";

  const Decoded fog = image("fogs_.png");
  ASSERT_GE(fog.width, 2401);
  ASSERT_EQ(fog.height, 600);
  long top = 0, low = 0;
  double red = 0, blue = 0;
  for (int x = 0; x < fog.width; ++x) {
    for (int y = 0; y < 100; ++y) top += fog.alpha(x, y);
    for (int y = 380; y < 480; ++y) {
      low += fog.alpha(x, y);
      red += fog.at(x, y)[0] * fog.alpha(x, y);
      blue += fog.at(x, y)[2] * fog.alpha(x, y);
    }
    // The score board along the bottom stays clear.
    for (int y = 515; y < 600; ++y) ASSERT_EQ(fog.alpha(x, y), 0) << "column " << x << " row " << y;
  }
  EXPECT_GT(low, top * 2) << "fog lies over the low fields";
  EXPECT_GT(blue, red * 1.05) << "fog is blue-grey";
  EXPECT_EQ(countAlpha(fog, 0, 0, fog.width, fog.height).opaque, 0) << "fog is translucent";

  // Drops are drawn unscaled: each picture holds a near and a far streak, both slanting with the wind and
  // fading in from their tops.
  for (const char* name : {"rainx8.png", "rainx16.png"}) {
    SCOPED_TRACE(name);
    const Decoded rain = image(name);
    ASSERT_GE(rain.height, 24);
    const AlphaCount a = countAlpha(rain, 0, 0, rain.width, rain.height);
    EXPECT_EQ(a.opaque, 0);
    EXPECT_GT(a.partial, 0);
    // Where the streak is, alpha-weighted, in a band of rows and the columns left of `right`.
    const auto column = [&](int y0, int y1, int right) {
      double sum = 0, weight = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < right; ++x) {
          sum += x * rain.alpha(x, y);
          weight += rain.alpha(x, y);
        }
      return weight > 0 ? sum / weight : -1.0;
    };
    const int h = rain.height;
    // The far streak lies in the right half of the upper rows only.
    EXPECT_GE(column(h * 3 / 4, h, rain.width) - column(h / 8, h / 3, rain.width / 2), 2.0) << "the near streak slants";
    int runs = 0;
    bool in = false;
    for (int x = 0; x < rain.width; ++x) {
      const bool wet = rain.alpha(x, h / 3) > 8;
      runs += wet && !in;
      in = wet;
    }
    EXPECT_EQ(runs, 2) << "two streaks, a near and a far one";
  }
}

TEST(Screens, HaveTheSizesAndTransparencyTheirScreensRelyOn) {
  const Decoded help = image("help.png");
  ASSERT_GT(help.width, 0);
  EXPECT_LE(help.width, 640);
  EXPECT_LE(help.height, 480);
  EXPECT_EQ(countAlpha(help, 0, 0, help.width, help.height).opaque, static_cast<long>(help.width) * help.height)
      << "the help panel is shown with its alpha overwritten, so it is fully opaque";

  const Decoded credits = image("credits.png");
  EXPECT_LE(credits.width, 700);
  EXPECT_GE(credits.height, 1000);
  EXPECT_LE(credits.height, 1600);
  const AlphaCount c = countAlpha(credits, 0, 0, credits.width, credits.height);
  EXPECT_GT(c.transparent, 0);
  EXPECT_GT(c.opaque, 0);

  const Decoded splash = image("splash.png");
  ASSERT_GT(splash.width, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{splash.width - 1, splash.height - 1}}) {
    const std::uint8_t* p = splash.at(x, y);
    EXPECT_EQ(p[0] + p[1] + p[2], 0) << "splash ground is pure black";
    EXPECT_EQ(p[3], 255);
  }

  const Decoded board = image("score_board.png");
  EXPECT_EQ(board.width, 800);
  EXPECT_EQ(board.height, 80);
  for (const char* name : {"gun_shot.png", "Gun_ak-47.png"}) {
    const Decoded gun = image(name);
    EXPECT_EQ(gun.width, 121) << name;
    EXPECT_EQ(gun.height, 41) << name;
    EXPECT_GT(countAlpha(gun, 0, 0, gun.width, gun.height).opaque, 500) << name;
  }
  const Decoded on = image("on.png"), off = image("off.png");
  EXPECT_EQ(on.width, off.width);
  EXPECT_LE(on.height, 30) << "fits an option row";
  EXPECT_NE(on.rgba, off.rgba);
  for (const char* value : {"10", "20", "35", "50", "75", "100"}) {
    const Decoded score = image(std::string(value) + ".png");
    const AlphaCount a = countAlpha(score, 0, 0, score.width, score.height);
    EXPECT_GT(a.opaque, 200) << value;
    EXPECT_GT(a.transparent, 200) << value;
  }
}

TEST(Screens, LoaderIsARealGifOfEightSpinnerFramesOnSeeThroughGround) {
  const fs::path path = kGame / "Images" / "loader.gif";
  EXPECT_EQ(bytesOf(path).substr(0, 4), "GIF8");
  const Decoded d = load(path);
  ASSERT_EQ(d.width, 384);
  ASSERT_EQ(d.height, 48);
  std::vector<std::uint8_t> previous;
  for (int frame = 0; frame < 8; ++frame) {
    const AlphaCount a = countAlpha(d, frame * 48, 0, 48, 48);
    EXPECT_GT(a.transparent, 48 * 48 / 2) << frame;
    EXPECT_GT(a.opaque, 100) << frame;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 48; ++y)
      pixels.insert(pixels.end(), d.at(frame * 48, y), d.at(frame * 48, y) + 48 * 4);
    EXPECT_NE(pixels, previous) << "frame " << frame << " turns";
    previous = pixels;
  }
}

TEST(Scenery, MenuAndStageBackgroundsAreFullScreenJpegs) {
  for (const char* name :
       {"farm1.jpg", "meadow.jpg", "farm.jpg", "lake.jpg", "mountains.jpg", "dusk.jpg", "night.jpg", "storm.jpg",
        "autumn.jpg", "winter.jpg", "moor.jpg", "glacier.jpg", "coast.jpg", "harbour.jpg", "citadel.jpg"}) {
    SCOPED_TRACE(name);
    const fs::path path = kGame / "Images" / name;
    EXPECT_EQ(bytesOf(path).substr(0, 2), "\xFF\xD8");
    const Decoded d = load(path);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
  }
  // Distinct moods: the night is much darker than the bright meadow.
  const auto mean = [](const Decoded& d) {
    double sum = 0;
    for (size_t i = 0; i < d.rgba.size(); i += 4) sum += d.rgba[i] + d.rgba[i + 1] + d.rgba[i + 2];
    return sum / (d.rgba.size() / 4) / 3;
  };
  EXPECT_LT(mean(image("night.jpg")) * 2.5, mean(image("meadow.jpg")));
  // The two night stages are night: their skies, where the enemies fly, are near black.
  for (const char* name : {"night.jpg", "harbour.jpg"}) {
    const Decoded d = image(name);
    double sky = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < d.width; ++x) sky += seenBrightness(d.at(x, y));
    EXPECT_LT(sky / (300.0 * d.width), 30) << name;
  }
}

TEST(Fonts, AreTheShippedFaceFilesWithTheirLicences) {
  for (const char* name : {"arial.ttf", "ARDESTINE.ttf"}) {
    const std::string head = bytesOf(kGame / "Font" / name).substr(0, 4);
    EXPECT_TRUE(head == std::string("\0\1\0\0", 4) || head == "OTTO" || head == "true") << name;
  }
  for (const char* name : {"LICENSE-LiberationSans.txt", "LICENSE-BebasNeue.txt"})
    EXPECT_NE(bytesOf(kGame / "Font" / name).find("Open Font License"), std::string::npos) << name;
}

TEST(Generator, PaintsTheSameBytesEveryRun) {
  const fs::path again = fs::temp_directory_path() / ("vorlunde_pictures_again_" + std::to_string(::getpid()));
  fs::remove_all(again);
  const std::string command = std::string("'") + VORLUNDE_PICTURE_GENERATOR + "' '" + (again / "Images").string() +
                              "' '" + "-" + "' '" + VORLUNDE_FONT_DISPLAY_FILE + "' '" +
                              VORLUNDE_FONT_SANS_FILE + "' '" + VORLUNDE_FONT_SANS_BOLD_FILE + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(again / "Images")) {
    const fs::path built = kGame / "Images" / entry.path().filename();
    EXPECT_EQ(bytesOf(entry.path()), bytesOf(built)) << entry.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 39);
  fs::remove_all(again);
}

}  // namespace

// Drawing a stage's storyboard: a heading with the stage's description and the players' results, then a
// panel per scene with every enemy's flight over the background, in the runtime's own drawing.
#include "tools/stagecheck/storyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>

#include "platform/draw.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/headless/headless_display.h"
#include "platform/image.h"
#include "platform/rounding.h"

namespace stagecheck {

namespace {

namespace fs = std::filesystem;
using platform::Colour;
using platform::ImageHandle;
using platform::rgb;
using platform::rgba;

// Entry times are shown at the frame rate a fresh installation plays at.
constexpr int kDefaultFrameRate = 90;
// The head-up display covers the screen from this row down: no enemy should fly there.
constexpr int kDisplayTop = 520;

constexpr int kPanelWidth = platform::kScreenWidth * kStoryboardScenePercent / 100;
constexpr int kPanelHeight = platform::kScreenHeight * kStoryboardScenePercent / 100;
constexpr int kColumns = 2;
constexpr int kMargin = 12;
constexpr int kCaptionHeight = 20;
constexpr int kHeadingHeight = 122;
constexpr int kSheetWidth = kColumns * kPanelWidth + (kColumns + 1) * kMargin;
// A description may claim thousands of scenes and a list thousands of enemies in one; the sheet draws
// this many at most and says so.
constexpr int kMostScenesDrawn = 40;
constexpr std::size_t kMostFlightsDrawn = 120;

constexpr Colour kPaper = rgb(24, 26, 32);
constexpr Colour kInk = rgb(235, 235, 235);
constexpr Colour kFaintInk = rgb(170, 175, 185);
constexpr Colour kWarning = rgb(255, 110, 100);
constexpr Colour kClear = rgba(0, 0, 0, 0);

int scaled(double screenPixels) { return static_cast<int>(std::lround(screenPixels * kStoryboardScenePercent / 100.0)); }

// One colour per kind, so flights of different kinds in one scene tell apart at a glance.
Colour kindColour(const std::string& kind) {
  static const std::map<std::string, Colour, std::less<>> colours = {
      {"bird", rgb(255, 222, 90)}, {"crow", rgb(205, 210, 220)}, {"eagle", rgb(255, 150, 50)},
      {"jet1", rgb(90, 200, 255)}, {"jet2", rgb(180, 130, 255)}, {"jet3", rgb(255, 80, 95)}};
  const auto found = colours.find(kind);
  return found == colours.end() ? rgb(255, 255, 255) : found->second;
}

std::string weatherName(int code) {
  switch (code) {
    case 1: return "fog";
    case 3: return "rain and lightning";
    case 4: return "fog and rain";
    case 5: return "storm clouds";
    case 8: return "storm clouds and rain";
    case 9: return "fog, storm clouds and rain";
    case 11: return "fog, rain and lightning";
    default: return "clear";
  }
}

std::string seconds(int frames) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(frames) / kDefaultFrameRate);
  return text;
}

std::string playLine(const char* who, const std::optional<PlayResult>& play, int timeLimit) {
  std::string line = std::string(who) + ": ";
  if (!play) return line + "not played";
  if (!play->completed) return line + "out of time, score " + std::to_string(play->score);
  const int share = timeLimit > 0 ? play->secondsLeft * 100 / timeLimit : 0;
  return line + std::to_string(play->secondsLeft) + " s left (" + std::to_string(share) + " %), score " +
         std::to_string(play->score);
}

// A picture of the game folder, freed when done; -1 when it cannot be loaded.
class Picture {
 public:
  explicit Picture(const fs::path& path) : image_(fs::is_regular_file(path) ? platform::loadImage(path.string()) : -1) {}
  ~Picture() {
    if (image_ >= 0) platform::freeImage(image_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ImageHandle image() const { return image_; }

 private:
  ImageHandle image_;
};

// The game's fonts at the sizes the sheet uses, or the runtime's built-in one when they cannot be loaded.
class Fonts {
 public:
  explicit Fonts(const fs::path& gameFolder) {
    const fs::path face = gameFolder / "Font" / "arial.ttf";
    if (!fs::is_regular_file(face)) return;
    title = orBuiltin(platform::loadFont(face.string(), 24));
    text = orBuiltin(platform::loadFont(face.string(), 15));
    small = orBuiltin(platform::loadFont(face.string(), 12));
  }
  ~Fonts() {
    for (const platform::FontHandle font : {title, text, small})
      if (font != platform::kBuiltinFont) platform::freeFont(font);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  platform::FontHandle title = platform::kBuiltinFont, text = platform::kBuiltinFont, small = platform::kBuiltinFont;

 private:
  static platform::FontHandle orBuiltin(platform::FontHandle font) { return font >= 0 ? font : platform::kBuiltinFont; }
};

void write(int x, int y, platform::FontHandle font, Colour colour, std::string_view text) {
  const ImageHandle target = platform::destination();
  platform::selectFont(target, font);
  platform::setForeground(target, colour);
  platform::setBackground(target, kClear);
  platform::drawText(x, y, text);
}

// Each kind's sheet, loaded the first time a flight of it is drawn.
class KindPictures {
 public:
  explicit KindPictures(fs::path images) : images_(std::move(images)) {}

  // The kind's first cell drawn with its top-left corner at (x, y) at the sheet's scale, mirrored when
  // it flies left as the game mirrors it; its drawn size, or 0 × 0 for a kind without a picture.
  std::pair<int, int> draw(const std::string& kind, int x, int y, bool facingLeft) {
    const auto [width, height] = size(kind);
    const KindSprite* sprite = kindSprite(kind);
    if (!sprite || width == 0) return {0, 0};
    const ImageHandle sheet = sheetOf(*sprite);
    if (sheet < 0) return {width, height};
    // Cells count from 1, row by row, as many to a row as fit the sheet's width.
    const int columns = std::max(1, platform::roundToInt(static_cast<double>(platform::imageWidth(sheet)) / sprite->cellWidth));
    const int sx = (sprite->firstCell - 1) % columns * sprite->cellWidth;
    const int sy = (sprite->firstCell - 1) / columns * sprite->cellHeight;
    const int sx2 = sx + sprite->cellWidth - 1, sy2 = sy + sprite->cellHeight - 1;
    platform::drawRegionScaled(sheet, facingLeft ? sx2 : sx, sy, facingLeft ? sx : sx2, sy2, x, y, x + width - 1, y + height - 1);
    return {width, height};
  }

  static std::pair<int, int> size(const std::string& kind) { return {scaled(spriteWidth(kind)), scaled(spriteHeight(kind))}; }

 private:
  ImageHandle sheetOf(const KindSprite& sprite) {
    auto& picture = sheets_[sprite.sheet];
    if (!picture) picture = std::make_unique<Picture>(images_ / sprite.sheet);
    return picture->image();
  }

  fs::path images_;
  std::map<std::string, std::unique_ptr<Picture>> sheets_;
};

struct Box {
  int x1, y1, x2, y2;  // both corners included
  bool overlaps(const Box& other) const { return x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2; }
};

// The picture and label of each enemy sit at its entry edge; one that would cover an earlier one at that
// edge moves inward past it, so a row of enemies entering at one height reads as a row.
Box placeBeside(std::vector<Box>& placed, int width, int height, int centreY, bool fromLeft, int left, int right) {
  Box box{0, centreY - height / 2, 0, centreY - height / 2 + height - 1};
  int inset = 2;
  for (bool moved = true; moved;) {
    box.x1 = fromLeft ? left + inset : right - inset - width + 1;
    box.x2 = box.x1 + width - 1;
    moved = false;
    for (const Box& other : placed) {
      if (!box.overlaps(other)) continue;
      inset = fromLeft ? other.x2 - left + 3 : right - other.x1 + 3;
      moved = inset + width < right - left;  // past the far edge it stays where it is
      if (moved) break;
    }
  }
  placed.push_back(box);
  return box;
}

void drawArrowhead(int x, int y, bool pointingRight, Colour colour) {
  const int back = pointingRight ? x - 9 : x + 9;
  for (int d = 0; d < 2; ++d) {
    platform::drawLine(x, y + d, back, y - 5 + d, colour);
    platform::drawLine(x, y + d, back, y + 5 + d, colour);
  }
}

void drawScene(const ScenePanel& panel, int scene, const std::vector<ListedEnemy>& enemies, ImageHandle background,
               KindPictures& kinds, const Fonts& fonts) {
  std::vector<const ListedEnemy*> flights;
  for (const ListedEnemy& enemy : enemies)
    if (enemy.scene == scene) flights.push_back(&enemy);
  std::stable_sort(flights.begin(), flights.end(), [](auto* a, auto* b) { return a->appear < b->appear; });

  std::string caption = "Scene " + std::to_string(scene) + ": " + std::to_string(flights.size()) +
                        (flights.size() == 1 ? " enemy" : " enemies");
  if (!flights.empty()) {
    caption += ", entering " + (flights.front()->appear == flights.back()->appear
                                    ? (flights.size() == 1 ? "at " : "together at ") + seconds(flights.front()->appear)
                                    : "from " + seconds(flights.front()->appear) + " to " + seconds(flights.back()->appear));
  }
  if (flights.size() > kMostFlightsDrawn) {
    caption += " (the first " + std::to_string(kMostFlightsDrawn) + " drawn)";
    flights.resize(kMostFlightsDrawn);
  }
  write(panel.x, panel.y - kCaptionHeight + 2, fonts.text, flights.empty() ? kWarning : kInk, caption);

  const int x1 = panel.x, y1 = panel.y, x2 = panel.x + panel.width - 1, y2 = panel.y + panel.height - 1;
  if (background >= 0) {
    platform::drawImageScaled(background, x1, y1, x2, y2);
  } else {
    platform::fillBox(x1, y1, x2, y2, rgb(60, 60, 70));
  }
  platform::fillBox(x1, y1, x2, y2, rgba(0, 0, 0, 70));  // the flights stand out on any sky
  platform::fillBox(x1, y1 + scaled(kDisplayTop), x2, y2, rgba(0, 0, 0, 170));
  write(x1 + 4, y1 + scaled(kDisplayTop) + 4, fonts.small, kFaintInk, "head-up display");

  // Lines first, so no picture or label is crossed out by a later flight.
  for (const ListedEnemy* enemy : flights) {
    const int y = y1 + scaled(enemy->y);
    const Colour colour = kindColour(enemy->kind);
    if (enemy->speed == 0) continue;  // it never leaves its edge
    const bool fromLeft = enemy->speed > 0;
    platform::fillBox(x1, y, x2, y + 1, rgba(platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour), 200));
    drawArrowhead(fromLeft ? x2 - 1 : x1 + 1, y, fromLeft, colour);
  }
  std::vector<Box> placed;
  for (const ListedEnemy* enemy : flights) {
    const bool fromLeft = enemy->speed >= 0;
    const auto [width, height] = KindPictures::size(enemy->kind);
    char speed[32];
    std::snprintf(speed, sizeof speed, "%g", std::fabs(enemy->speed));
    const std::string label = seconds(enemy->appear) + " / " + speed;
    const int labelWidth = platform::textWidth(fonts.small, label);
    const int blockHeight = std::max(height, platform::fontHeight(fonts.small) + 2);
    const Box box = placeBeside(placed, width + 3 + labelWidth + 4, blockHeight, y1 + scaled(enemy->y) + 1, fromLeft, x1, x2);
    // The picture on the side it comes from, the label toward the middle.
    const int pictureX = fromLeft ? box.x1 : box.x2 - width + 1;
    const int labelX = fromLeft ? box.x1 + width + 3 : box.x1;
    kinds.draw(enemy->kind, pictureX, box.y1 + (blockHeight - height) / 2, !fromLeft);
    const int labelY = box.y1 + (blockHeight - platform::fontHeight(fonts.small)) / 2;
    platform::fillBox(labelX, labelY, labelX + labelWidth + 3, labelY + platform::fontHeight(fonts.small), rgba(0, 0, 0, 150));
    write(labelX + 2, labelY, fonts.small, kindColour(enemy->kind), label);
  }
  platform::drawBox(x1, y1, x2, y2, kFaintInk);
}

void drawHeading(const StageReport& report, const Fonts& fonts) {
  const StageFiles& files = report.files;
  write(kMargin, 10, fonts.title, kInk, "Stage " + std::to_string(files.stage));
  write(kMargin + 110, 16, fonts.text, kInk,
        files.background + ", " + weatherName(files.weather) + " (weather " + std::to_string(files.weather) + "), " +
            std::to_string(files.timeLimit) + " s, " + std::to_string(files.enemyCount) + " enemies in " +
            std::to_string(files.scenes) + " scenes" +
            (files.scenes > kMostScenesDrawn ? " (the first " + std::to_string(kMostScenesDrawn) + " drawn)" : ""));
  write(kMargin, 44, fonts.text, kInk, playLine("Sharp player", report.sharp, files.timeLimit));
  write(kMargin + kPanelWidth + kMargin, 44, fonts.text, kInk, playLine("Casual player", report.casual, files.timeLimit));
  if (!files.errors.empty()) {
    write(kMargin, 66, fonts.text, kWarning,
          std::to_string(files.errors.size()) + (files.errors.size() == 1 ? " error" : " errors") +
              " in the stage's files (the checker's table names them): first " + files.errors.front());
  } else {
    write(kMargin, 66, fonts.small, kFaintInk,
          "Each line is one enemy: its picture at the edge it enters by, the arrow where it heads; the label gives");
    write(kMargin, 82, fonts.small, kFaintInk,
          "its entry time in its scene at " + std::to_string(kDefaultFrameRate) +
              " frames a second and its speed in pixels a frame. Scenes at " + std::to_string(kStoryboardScenePercent) +
              " % of the screen's size.");
  }
  // The kinds' colours.
  int x = kMargin;
  for (const char* kind : {"bird", "crow", "eagle", "jet1", "jet2", "jet3"}) {
    platform::fillBox(x, 104, x + 18, 105, kindColour(kind));
    write(x + 22, 98, fonts.small, kindColour(kind), kind);
    x += 70;
  }
}

}  // namespace

ScenePanel scenePanel(int scene) {
  const int column = (scene - 1) % kColumns, row = (scene - 1) / kColumns;
  return {kMargin + column * (kPanelWidth + kMargin), kHeadingHeight + row * (kCaptionHeight + kPanelHeight + kMargin) + kCaptionHeight,
          kPanelWidth, kPanelHeight};
}

Storyboard drawStoryboard(const std::string& gameFolder, const StageReport& report) {
  const fs::path folder(gameFolder);
  const int scenes = std::clamp(report.files.scenes, 0, kMostScenesDrawn);
  const int rows = (scenes + kColumns - 1) / kColumns;
  Storyboard board;
  board.width = kSheetWidth;
  board.height = kHeadingHeight + rows * (kCaptionHeight + kPanelHeight + kMargin);

  const ImageHandle sheet = platform::createImage(board.width, board.height);
  const ImageHandle previous = platform::destination();
  platform::setDestination(sheet);
  platform::clearImage(sheet, kPaper);
  {
    Fonts fonts(folder);
    drawHeading(report, fonts);
    // A name that would lead out of the game folder shows no background, as the game loads none.
    const auto background = platform::confinedGamePath(platform::gamePath(report.files.background));
    Picture picture(background && !background->empty() ? folder / "Images" / *background : fs::path());
    KindPictures kinds(folder / "Images");
    for (int scene = 1; scene <= scenes; ++scene) {
      drawScene(scenePanel(scene), scene, report.files.enemies, picture.image(), kinds, fonts);
    }
  }
  const platform::PixelAccess pixels = platform::lockPixels(sheet);
  board.pixels.assign(pixels.pixels, pixels.pixels + static_cast<std::size_t>(board.width) * static_cast<std::size_t>(board.height));
  platform::unlockPixels(sheet);
  platform::setDestination(previous);
  platform::freeImage(sheet);
  return board;
}

bool writeStoryboard(const Storyboard& storyboard, const std::string& path) {
  if (storyboard.pixels.empty()) return false;
  return platform::headless::writePng(path, storyboard.pixels.data(), storyboard.width, storyboard.height, false);
}

}  // namespace stagecheck

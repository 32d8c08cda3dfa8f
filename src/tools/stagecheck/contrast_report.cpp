// Measuring how each kind of enemy stands out in play: a watcher plays the stage, every few frames the
// composed frame is read where each enemy was drawn, and the figures are shown per stage and kind.
#include "tools/stagecheck/contrast_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/headless/headless_display.h"
#include "platform/image.h"
#include "replay/headless_run.h"
#include "sprite/sprite_pixels.h"
#include "sprite/spritetop.h"
#include "tools/stagecheck/report.h"
#include "tools/stagecheck/scratch_folder.h"
#include "world/game_state.h"

namespace stagecheck {

namespace {

// Each enemy is watched this many frames (three seconds at the default 90 a second) before the watcher
// strikes it down, so every scene comes and each kind is seen crossing a good part of the screen.
constexpr int kWatchFrames = 270;
// Every third frame is read: neighbouring frames differ by a pixel or two of flight.
constexpr int kSampleEvery = 3;
// The surroundings: every pixel within this many columns and rows of the figure that is not the figure.
constexpr int kRingWidth = 6;
// The head-up display's board covers the rows from here down; a figure over it is not seen on the sky.
constexpr int kBoardTop = 520;
// Where "Play" is on the main menu, and where the pointer waits in play: on the board, over no enemy.
constexpr float kPlayX = 400, kPlayY = 160;
constexpr float kRestX = 790, kRestY = 590;

double luma(std::uint32_t pixel) {
  return 0.2126 * ((pixel >> 16) & 255) + 0.7152 * ((pixel >> 8) & 255) + 0.0722 * (pixel & 255);
}

// One enemy as it was drawn into a frame: its kind, its box and the picture that went into the box.
struct Sighting {
  std::string kind;
  int x1 = 0, y1 = 0, width = 0, height = 0;
  std::vector<platform::Colour> picture;
};

bool solid(platform::Colour pixel) { return (pixel >> 24) >= 128; }

// How one figure stood out in one frame, as shown: how far its pixels lie from the mean luminance of the
// ring around them, on average, and how far its own mean lies from the ring's.
struct Difference {
  double pixels = 0;
  double means = 0;
  double figure = 0;  // the figure's mean luminance
  double ring = 0;    // the ring's
};

// Empty when the figure or its ring has no pixel on the sky.
std::optional<Difference> contrastIn(const Sighting& s, const std::vector<std::uint32_t>& frame) {
  const int w = s.width + 2 * kRingWidth, h = s.height + 2 * kRingWidth;
  // Figure pixels in a grid with a margin of the ring's width, then spread by that width (rows, columns).
  std::vector<std::uint8_t> figure(static_cast<std::size_t>(w) * h, 0), near(figure.size(), 0), wide(figure.size(), 0);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      figure[static_cast<std::size_t>(y + kRingWidth) * w + x + kRingWidth] =
          solid(s.picture[static_cast<std::size_t>(y) * s.width + x]);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = -kRingWidth; d <= kRingWidth && !near[static_cast<std::size_t>(y) * w + x]; ++d)
        if (x + d >= 0 && x + d < w && figure[static_cast<std::size_t>(y) * w + x + d]) near[static_cast<std::size_t>(y) * w + x] = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = -kRingWidth; d <= kRingWidth && !wide[static_cast<std::size_t>(y) * w + x]; ++d)
        if (y + d >= 0 && y + d < h && near[static_cast<std::size_t>(y + d) * w + x]) wide[static_cast<std::size_t>(y) * w + x] = 1;
  double ringSum = 0;
  long ringCount = 0;
  std::vector<double> figureLuma;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = s.x1 - kRingWidth + x, sy = s.y1 - kRingWidth + y;
      if (sx < 0 || sy < 0 || sx >= platform::kScreenWidth || sy >= kBoardTop) continue;
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      const double l = luma(frame[static_cast<std::size_t>(sy) * platform::kScreenWidth + sx]);
      if (figure[at]) {
        figureLuma.push_back(l);
      } else if (wide[at]) {
        ringSum += l;
        ++ringCount;
      }
    }
  if (figureLuma.empty() || ringCount == 0) return std::nullopt;
  const double ring = ringSum / static_cast<double>(ringCount);
  double apart = 0, sum = 0;
  for (const double l : figureLuma) {
    apart += std::fabs(l - ring);
    sum += l;
  }
  const double count = static_cast<double>(figureLuma.size());
  return Difference{apart / count, std::fabs(sum / count - ring), sum / count, ring};
}

// The middle value; of an even count, the mean of the two middle ones.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The median share of solid pixels over the cells a sprite animates through, at the cells' own size.
double opaqueShare(const sprite::SpriteRecord& s) {
  const sprite::SheetRecord& sheet = sprite::SHEET[s.SHEET];
  std::vector<double> shares;
  std::vector<platform::Colour> cell(static_cast<std::size_t>(sheet.CELLWIDTH) * sheet.CELLHEIGHT);
  for (int c = s.ANISTART; c <= s.ANIEND; ++c) {
    sprite::detail::CellPicture(sheet, c, sprite::NONE, sheet.CELLWIDTH, sheet.CELLHEIGHT).fill(cell.data());
    shares.push_back(static_cast<double>(std::count_if(cell.begin(), cell.end(), solid)) / static_cast<double>(cell.size()));
  }
  return median(shares);
}

// Plays along: picks "Play" on the menu, then lets each enemy fly its watch and strikes it down; reads the
// frames it asked to keep one present later, when they have been composed.
class Watcher {
 public:
  void onPoll(replay::Session& session) {
    if (inStage()) {
      if (!resting_) session.moveTo(kRestX, kRestY);
      resting_ = true;
      return;
    }
    // The menu takes the held button over "Play"; press and let go in turns until the stage is up.
    const std::int64_t now = session.elapsedMs();
    if (now < nextPressAt_) return;
    session.moveTo(kPlayX, kPlayY);
    if (held_) {
      session.release(1);
    } else {
      session.press(1);
    }
    held_ = !held_;
    nextPressAt_ = now + 200;
  }

  void onPresent(replay::Session& session) {
    platform::headless::HeadlessDisplay& display = session.backend().display;
    if (!pending_.empty()) {
      // The busiest frame so far is kept for the contact sheet.
      if (pending_.size() > busiestCount_) {
        busiestCount_ = pending_.size();
        busiest_ = display.lastFrame();
      }
      for (const Sighting& s : pending_)
        if (const auto c = contrastIn(s, display.lastFrame())) {
          samples_[s.kind].push_back(c->pixels);
          meanSamples_[s.kind].push_back(c->means);
          figureSamples_[s.kind].push_back(c->figure);
          ringSamples_[s.kind].push_back(c->ring);
        }
      pending_.clear();
    }
    display.keepLastFrame = false;
    if (!inStage()) return;
    if (LEVEL.COMPLETED != 0 || LEVEL.TIMEUP != 0) platform::exitProgram(0);
    const bool sample = ++presents_ % kSampleEvery == 0;
    for (std::size_t i = 1; i < ENEMIE.size(); ++i) {
      EnemyRecord& e = ENEMIE[i];
      if (e.ACTIVE == 0 || e.DEAD != 0 || e.SCENE != LEVEL.SCENE || e.SPRITE == 0) continue;
      if (++watched_[i] > kWatchFrames) e.LIFE = 0;  // the next frame's pass takes it off
      const std::string kind(e.KIND.view().substr(0, e.KIND.view().find_last_not_of(' ') + 1));
      const sprite::SpriteRecord& s = sprite::SPRITE[e.SPRITE];
      if (!shares_.contains(kind)) {
        shares_[kind] = opaqueShare(s);
        order_.push_back(kind);
      }
      if (!sample || s.VISIBLE == 0 || s.X1 < 0 || s.Y1 < 0 || s.X2 >= platform::kScreenWidth || s.Y2 >= kBoardTop) continue;
      Sighting seen{kind, s.X1, s.Y1, s.CURRENTWIDTH, s.CURRENTHEIGHT, {}};
      seen.picture.resize(static_cast<std::size_t>(seen.width) * seen.height);
      sprite::detail::CellPicture(sprite::SHEET[s.SHEET], s.CELL, s.FLIP, seen.width, seen.height).fill(seen.picture.data());
      pending_.push_back(std::move(seen));
    }
    display.keepLastFrame = !pending_.empty();
  }

  // The sampled frame with the most enemies whole on the screen, as shown; empty when none was sampled.
  const std::vector<std::uint32_t>& busiestFrame() const { return busiest_; }

  std::vector<KindContrast> results() const {
    std::vector<KindContrast> kinds;
    for (const std::string& kind : order_) {
      const auto seen = [&](const std::map<std::string, std::vector<double>>& all) {
        const auto found = all.find(kind);
        return found == all.end() ? std::vector<double>{} : found->second;
      };
      const std::vector<double> samples = seen(samples_);
      kinds.push_back({kind, median(samples), median(seen(meanSamples_)), static_cast<int>(samples.size()),
                       shares_.at(kind), median(seen(figureSamples_)), median(seen(ringSamples_))});
    }
    return kinds;
  }

 private:
  bool inStage() {
    if (!stageStarted_) stageStarted_ = ENEMIE.size() > 1 && LEVEL.SCENE >= 1;
    return stageStarted_;
  }

  bool stageStarted_ = false;
  bool resting_ = false;
  bool held_ = false;
  std::int64_t nextPressAt_ = 0;
  long presents_ = 0;
  std::map<std::size_t, int> watched_;
  std::vector<Sighting> pending_;
  std::size_t busiestCount_ = 0;
  std::vector<std::uint32_t> busiest_;
  std::map<std::string, std::vector<double>> samples_, meanSamples_, figureSamples_, ringSamples_;
  std::map<std::string, double> shares_;
  std::vector<std::string> order_;
};

}  // namespace

std::vector<KindContrast> measureContrast(const std::string& gameFolder, int stage, int timeLimit,
                                          const std::string& framesFolder) {
  // The run works inside the scratch folder: a frames folder given relative to here is found first.
  const std::string frames = framesFolder.empty() ? "" : std::filesystem::absolute(framesFolder).string();
  ScratchFolder scratch(gameFolder, stage);
  Watcher watcher;
  replay::RunOptions options;
  options.arguments = {"-loadlevel"};
  options.seed = static_cast<std::uint64_t>(stage) * 7919u + 3u;
  options.maxSeconds = std::max(timeLimit, 0) + 60.0;
  options.onPoll = [&watcher](replay::Session& session) { watcher.onPoll(session); };
  options.onPresent = [&watcher](replay::Session& session) { watcher.onPresent(session); };
  replay::runHeadless(options);
  if (!frames.empty() && !watcher.busiestFrame().empty()) {
    const std::string path = (std::filesystem::path(frames) / ("stage" + std::to_string(stage) + ".png")).string();
    if (!platform::headless::writePng(path, watcher.busiestFrame().data(), platform::kScreenWidth, platform::kScreenHeight, false))
      std::fprintf(stderr, "stagecheck: cannot write %s\n", path.c_str());
  }
  return watcher.results();
}

void printContrastTable(std::ostream& out, const std::vector<StageReport>& reports) {
  if (std::none_of(reports.begin(), reports.end(), [](const StageReport& r) { return !r.contrast.empty(); })) return;
  char line[160];
  std::snprintf(line, sizeof line, "\n%-5s %-6s %8s %6s %7s %8s %6s %6s\n", "stage", "kind", "contrast", "means", "frames",
                "opaque", "figure", "ring");
  out << line;
  for (const StageReport& r : reports)
    for (const KindContrast& k : r.contrast) {
      std::snprintf(line, sizeof line, "%5d %-6s %8.1f %6.1f %7d %6.0f %% %6.1f %6.1f%s\n", r.files.stage,
                    k.kind.c_str(), k.contrast, k.meansApart, k.frames, k.opaqueShare * 100, k.figure, k.ring,
                    k.frames > 0 && k.meansApart < kLowContrast ? "  low contrast" : "");
      out << line;
    }
}

std::string contrastJson(const std::vector<KindContrast>& kinds) {
  std::string json = "[";
  char item[240];
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::snprintf(item, sizeof item, "%s{\"kind\": \"%s\", \"contrast\": %.1f, \"means_apart\": %.1f, \"frames\": %d, "
                  "\"opaque_share\": %.3f, \"figure\": %.1f, \"ring\": %.1f}",
                  i ? ", " : "", kinds[i].kind.c_str(), kinds[i].contrast, kinds[i].meansApart, kinds[i].frames,
                  kinds[i].opaqueShare, kinds[i].figure, kinds[i].ring);
    json += item;
  }
  return json + "]";
}

}  // namespace stagecheck

// How well each kind of enemy stands out from what surrounds it in play, and how much of its sheet cells
// the figure fills (the mouse hits the whole box, so sky inside it is a hit in empty air).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace stagecheck {

struct StageReport;

struct KindContrast {
  std::string kind;         // "bird", "crow", "eagle", "jet1", "jet2" or "jet3"
  // Medians over the sampled frames, in luminance 0..255: how far the figure's pixels lie from the mean of
  // the ring around them, on average (a dark bird with a light rim stands out on a middling sky too); and
  // how far the figure's mean lies from the ring's (what a blur of the figure would show).
  double contrast = 0;
  double meansApart = 0;
  int frames = 0;           // frames in which the kind was seen whole on the screen
  double opaqueShare = 0;   // median over its animation cells of the share of pixels at least half opaque
  // The medians of the figure's own mean luminance and of its ring's, as drawn: which way a kind has to
  // move (darker or lighter) to part from a stage's sky.
  double figure = 0;
  double ring = 0;
};

// Below this median difference of the figure's and the ring's means a kind is hard to make out on the
// stage's background and weather.
inline constexpr double kLowContrast = 45;

// Plays stage `stage` of `gameFolder` with a watcher that lets every enemy fly for a few seconds before
// striking it down (so every scene comes), and measures the composed frames: for each enemy whole on the
// screen, the luminance of its drawn pixels against the mean of a ring a few pixels wide around them.
// Kinds in the order they were first seen. With `framesFolder`, the busiest frame sampled (the most enemies
// whole on the screen) is written there as "stageN.png".
std::vector<KindContrast> measureContrast(const std::string& gameFolder, int stage, int timeLimit,
                                          const std::string& framesFolder = "");

// One line per stage and kind below the checker's table, and the JSON array of a stage's kinds.
void printContrastTable(std::ostream& out, const std::vector<StageReport>& reports);
std::string contrastJson(const std::vector<KindContrast>& kinds);

}  // namespace stagecheck

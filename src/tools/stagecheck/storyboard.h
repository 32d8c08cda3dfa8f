// A stage at a glance for stage makers: one picture per stage with every scene's flights drawn over the
// stage's background, and how the checker's two players fared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/stagecheck/report.h"

namespace stagecheck {

struct Storyboard {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // alpha·2^24 + red·2^16 + green·2^8 + blue, rows top to bottom
};

// Each scene is shown at this share of the screen's size, two scenes to a row.
inline constexpr int kStoryboardScenePercent = 50;

// Where scene `scene` (from 1) is drawn on a storyboard: the whole screen scaled into this rectangle,
// below its caption.
struct ScenePanel {
  int x, y, width, height;
};
ScenePanel scenePanel(int scene);

// Draws the storyboard of a checked (and perhaps played) stage of `gameFolder`: a heading with the
// stage's description and both players' results, then one panel per scene: the background with, for
// each enemy, its flight line at its height from the edge it enters by to an arrow where it heads, its
// kind's picture at its size at the entry edge, and its entry time and speed. Needs a runtime backend
// installed; what cannot be loaded (a missing background or sheet) is left out of the picture.
Storyboard drawStoryboard(const std::string& gameFolder, const StageReport& report);

// Writes `storyboard` as an opaque PNG; false when the file cannot be written.
bool writeStoryboard(const Storyboard& storyboard, const std::string& path);

}  // namespace stagecheck

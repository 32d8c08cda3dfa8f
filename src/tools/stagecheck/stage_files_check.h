// Reading one stage's files as the game does and finding what would misbehave in play.
#pragma once

#include <string>
#include <vector>

namespace stagecheck {

// The game's stages are numbered 1 to 14.
inline constexpr int kStageCount = 14;

// What a stage's files hold, as far as they could be read, and every problem found, each as
// "file:line: message" with the file named relative to the game folder.
struct StageFiles {
  int stage = 0;
  bool described = false;  // the description file was there
  int enemyCount = 0;
  int scenes = 0;
  int timeLimit = 0;
  int weather = 0;
  std::string background;
  std::vector<std::string> errors;
};

// Checks "Stages/StageN.dat", "Stages/StageN.lvl", random mode's "stages/stageN.dat" and the background
// picture of stage `stage` in `gameFolder`. Needs a runtime backend installed (the game's readers report
// through it); installs nothing itself.
StageFiles checkStageFiles(const std::string& gameFolder, int stage);

// The drawn height of an enemy kind's sprite in pixels, or 0 for a name the game does not know.
int spriteHeight(const std::string& kind);

}  // namespace stagecheck

// Reading one stage's files as the game does and finding what would misbehave in play.
#pragma once

#include <string>
#include <vector>

namespace stagecheck {

// The game's stages are numbered 1 to 14.
inline constexpr int kStageCount = 14;

// One entry of the enemy list as the game reads it.
struct ListedEnemy {
  std::string kind;  // without trailing blanks, as the game matches it
  int appear = 0;    // scene frame of entry
  int y = 0;
  double speed = 0;  // pixels a frame; negative enters at the right edge
  int scene = 0;
};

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
  std::vector<ListedEnemy> enemies;  // the entries read whole, in file order
  std::vector<std::string> errors;
};

// Checks "Stages/StageN.dat", "Stages/StageN.lvl", random mode's "stages/stageN.dat" and the background
// picture of stage `stage` in `gameFolder`. Needs a runtime backend installed (the game's readers report
// through it); installs nothing itself.
StageFiles checkStageFiles(const std::string& gameFolder, int stage);

// How the game shows an enemy kind: the sheet picture in Images, the cell size it is cut into, the cell
// the enemy shows first and the zoom it gets (100 for none).
struct KindSprite {
  const char* name;
  const char* sheet;
  int cellWidth, cellHeight, firstCell, zoom;
};
// Null for a name the game does not know.
const KindSprite* kindSprite(const std::string& kind);

// The drawn height of an enemy kind's sprite in pixels, or 0 for a name the game does not know.
int spriteHeight(const std::string& kind);
// The drawn width, likewise.
int spriteWidth(const std::string& kind);

}  // namespace stagecheck

// The fourteen stages as designed: each a few flights of enemies per scene, written as data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stages {

// Which edge a flight comes in from. Alternating flights start on the named side and swap with every bird.
enum class Side { Left, Right, AlternateLeft, AlternateRight };

// `count` enemies of one kind entering one after another: the first at scene frame `appear`, each next
// one `every` frames later, at heights y, y + rise, y + 2 rise, ..., all at the same speed.
struct Flight {
  int scene;
  std::string_view kind;
  int count;
  int appear;
  int every;
  int y;
  int rise;
  double speed;  // pixels per frame, always positive here: `side` decides the direction
  Side side;
};

struct StageDesign {
  int timeLimit;  // seconds
  int weather;    // 0 clear, 1 fog, 3 rain and lightning, 4 fog and rain, 5 storm clouds,
                  // 8 storm and rain, 9 fog, storm and rain, 11 fog, rain and lightning
  std::string_view background;  // picture in Images
  std::vector<Flight> flights;
};

// One line of an enemy list, in the order the game reads it.
struct EnemyEntry {
  std::string kind;
  int appear;
  int y;
  double speed;
  int scene;
};

// Stages 1 to 14 in playing order.
const std::vector<StageDesign>& stageDesigns();

// The enemy list of a design: every flight spelled out, sorted by scene, then by entry frame.
std::vector<EnemyEntry> enemyEntries(const StageDesign& design);
int sceneCount(const StageDesign& design);

// Writes a stage's files the way the game's data-file writer writes numbers, into the folder
// `gameFolder`: "Stages/StageN.dat", "Stages/StageN.lvl" and the random-mode copy "stages/stageN.dat".
// False (with a message on standard error) when a file cannot be written.
bool writeStageFiles(const std::string& gameFolder, int number, const StageDesign& design);

}  // namespace stages

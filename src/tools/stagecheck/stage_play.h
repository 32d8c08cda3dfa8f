// Playing one stage headless on the real game code, with a scripted player at the mouse.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "replay/headless_run.h"
#include "tools/stagecheck/report.h"

namespace stagecheck {

// How a scripted player plays: how soon it shoots at an enemy it has just picked, how fast it clicks,
// how far its aim strays from the enemy's centre, and whether it takes the AK-47 to jets.
struct PlayerStyle {
  int reactionMs;
  int shotGapMs;
  int aimErrorPixels;
  bool rifleForJets;
};

// Aims at the centre, four shots a second, reacts in 100 ms, switches to the AK-47 for jets.
inline constexpr PlayerStyle kSharpPlayer{100, 250, 0, true};
// Two shots a second, reacts in 350 ms, aim off by up to 10 pixels, keeps the shot gun.
inline constexpr PlayerStyle kCasualPlayer{350, 500, 10, false};

// What a test watches while a stage is played: run after the player's own turn at every poll, and
// after every presented frame.
struct PlayWatch {
  std::function<void(replay::Session&)> onPoll;
  std::function<void(replay::Session&)> onPresent;
};

// Plays stage `stage` of `gameFolder` once from a fresh start of the game ("-loadlevel", a save file that
// names the stage, default settings), in a scratch copy of the folder so the player's own save and
// settings are never touched. `timeLimit` (seconds, from the stage's description) bounds the run should
// the game never end it. Runtime errors the game reported during the run are added to `runtimeErrors`.
// Installs its own headless backend and changes the working directory for the run; both are put back
// before it returns. With `mix`, what the player heard from the stage's start to its end is measured there.
PlayResult playStage(const std::string& gameFolder, int stage, int timeLimit, const PlayerStyle& style,
                     std::vector<std::string>* runtimeErrors = nullptr, const PlayWatch& watch = {},
                     std::optional<MixLoudness>* mix = nullptr);

// Plays a stage whose files have no errors with both players into `report`; a runtime error the game
// reported while either played joins the stage's errors.
void playBoth(const std::string& gameFolder, StageReport& report);

}  // namespace stagecheck

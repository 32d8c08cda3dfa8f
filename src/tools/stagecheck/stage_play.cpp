// Playing one stage headless: a scratch game folder whose save file names the stage, the whole game run
// through the headless runner with "-loadlevel", and a scripted player that clicks "Play", then reads the
// enemies at every poll and queues pointer moves and clicks as a person at the mouse would.
#include "tools/stagecheck/stage_play.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/openal/sound_system.h"
#include "replay/headless_run.h"
#include "sprite/sprite.h"
#include "tools/stagecheck/scratch_folder.h"
#include "world/game_state.h"

namespace stagecheck {

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The main menu's "Play" entry: its hover band is rows 131 to 189 of the middle 400 columns.
constexpr float kPlayX = 400, kPlayY = 160;
// Game time a button is held for a click, and between attempts to pick "Play" while the menu is not up yet.
constexpr std::int64_t kHoldMs = 40;
constexpr std::int64_t kMenuRetryMs = 400;

// The person at the mouse. Called at every poll of the mouse; everything it does is queue input for the
// game's next poll.
class ScriptedPlayer {
 public:
  ScriptedPlayer(const PlayerStyle& style, unsigned seed) : style_(style), random_(seed) {}

  void onPoll(replay::Session& session) {
    session_ = &session;
    now_ = session.elapsedMs();
    if (finished_) return;
    if (!inStage()) return pickPlay();
    if (LEVEL.COMPLETED != 0 || LEVEL.TIMEUP != 0) return finish();
    if (releaseAt_ >= 0) return releaseButton();
    play();
  }

  // Game time (ms from the run's start) when the stage began and ended; the end is -1 while it runs.
  std::int64_t stageStartMs() const { return stageStartMs_; }
  std::int64_t stageEndMs() const { return finished_ ? stageEndMs_ : -1; }

  // What the run showed, once the stage has ended (or after the game has ended by itself).
  PlayResult result() const {
    if (finished_) return result_;
    return PlayResult{LEVEL.COMPLETED != 0, LEVEL.COMPLETED != 0 ? SECONDS : 0, CURRENTSCORE};
  }

 private:
  // Play has begun once the stage's enemies exist; until then the main menu (or the splash) is up.
  bool inStage() {
    if (!stageStarted_) {
      stageStarted_ = ENEMIE.size() > 1 && LEVEL.SCENE >= 1;
      if (stageStarted_) stageStartMs_ = now_;
    }
    return stageStarted_;
  }

  void press(int button, float x, float y) {
    session_->moveTo(x, y);
    session_->press(button);
    heldButton_ = button;
    releaseAt_ = now_ + 1;  // a click counts on release: the game must see the button down first
  }

  void releaseButton() {
    if (now_ < releaseAt_) return;
    session_->release(heldButton_);
    releaseAt_ = -1;
  }

  // The menu takes a held button over "Play"; a press that lands on the splash only hurries it along.
  void pickPlay() {
    if (releaseAt_ >= 0) {
      if (now_ >= releaseAt_ + kHoldMs) {
        session_->release(heldButton_);
        releaseAt_ = -1;
      }
      return;
    }
    if (now_ < nextMenuTry_) return;
    nextMenuTry_ = now_ + kMenuRetryMs;
    press(1, kPlayX, kPlayY);
  }

  void finish() {
    result_ = PlayResult{LEVEL.COMPLETED != 0, LEVEL.COMPLETED != 0 ? SECONDS : 0, CURRENTSCORE};
    finished_ = true;
    stageEndMs_ = now_;
    platform::exitProgram(0);  // the outcome is known: no need to sit through results or game over
  }

  static bool isJet(const EnemyRecord& enemy) { return enemy.KIND.view().starts_with("jet"); }

  // Where the enemy's box will be at the next frame, which draws it at its current position, and the
  // point of it the pointer can reach (strictly inside the box, on the screen). Empty when none.
  struct Aim {
    bool reachable = false;
    float x = 0, y = 0;         // the box's centre, kept on screen
    float left = 0, right = 0;  // the columns and rows on screen where the pointer hits, both included
    float top = 0, bottom = 0;
  };
  static Aim aimAt(const EnemyRecord& enemy) {
    Aim aim;
    if (enemy.SPRITE == 0) return aim;  // an entry of no known kind shows nothing to aim at
    const int w = static_cast<int>(sprite::SPRITECURRENTWIDTH(enemy.SPRITE));
    const int h = static_cast<int>(sprite::SPRITECURRENTHEIGHT(enemy.SPRITE));
    if (w <= 0 || h <= 0) return aim;
    const int x1 = enemy.X + static_cast<int>(std::floor(-w / 2.0)), x2 = enemy.X + static_cast<int>(std::floor(w / 2.0)) - 1;
    const int y1 = enemy.Y + static_cast<int>(std::floor(-h / 2.0)), y2 = enemy.Y + static_cast<int>(std::floor(h / 2.0)) - 1;
    aim.left = static_cast<float>(std::max(x1 + 1, 0));
    aim.right = static_cast<float>(std::min(x2 - 1, kScreenWidth - 1));
    aim.top = static_cast<float>(std::max(y1 + 1, 0));
    aim.bottom = static_cast<float>(std::min(y2 - 1, kScreenHeight - 1));
    if (aim.left > aim.right || aim.top > aim.bottom) return aim;
    aim.reachable = true;
    aim.x = std::clamp(static_cast<float>(x1 + x2) / 2, aim.left, aim.right);
    aim.y = std::clamp(static_cast<float>(y1 + y2) / 2, aim.top, aim.bottom);
    return aim;
  }

  bool targetable(std::size_t i) const {
    if (i < 1 || i >= ENEMIE.size()) return false;
    const EnemyRecord& e = ENEMIE[i];
    return e.ACTIVE != 0 && e.DEAD == 0 && e.SCENE == LEVEL.SCENE && aimAt(e).reachable;
  }

  // Keeps the enemy it is after while it can be hit; otherwise picks the one nearest the pointer.
  void chooseTarget() {
    if (targetable(target_)) return;
    target_ = 0;
    float best = 0;
    for (std::size_t i = 1; i < ENEMIE.size(); ++i) {
      if (!targetable(i)) continue;
      const Aim aim = aimAt(ENEMIE[i]);
      const float distance = std::hypot(aim.x - pointerX_, aim.y - pointerY_);
      if (target_ == 0 || distance < best) {
        target_ = i;
        best = distance;
      }
    }
    if (target_ != 0) firstShotAt_ = now_ + style_.reactionMs;
  }

  void play() {
    chooseTarget();
    if (target_ == 0) return;
    const EnemyRecord& enemy = ENEMIE[target_];
    if (style_.rifleForJets) {
      const int wanted = isJet(enemy) ? 2 : 1;
      if (GUN.WEAPON != wanted) {
        // One right click switches; wait for the game to take it before clicking again.
        if (now_ >= switchAgainAt_) {
          press(2, pointerX_, pointerY_);
          switchAgainAt_ = now_ + style_.reactionMs;
        }
        return;
      }
    }
    if (now_ < firstShotAt_ || now_ < lastShotAt_ + style_.shotGapMs) return;
    const Aim aim = aimAt(enemy);
    float x = aim.x, y = aim.y;
    if (style_.aimErrorPixels > 0) {
      // Anywhere within the error's radius, evenly over the disc.
      std::uniform_real_distribution<float> unit(0.0f, 1.0f);
      const float radius = static_cast<float>(style_.aimErrorPixels) * std::sqrt(unit(random_));
      const float angle = 6.2831853f * unit(random_);
      x = std::clamp(x + radius * std::cos(angle), 0.0f, static_cast<float>(kScreenWidth - 1));
      y = std::clamp(y + radius * std::sin(angle), 0.0f, static_cast<float>(kScreenHeight - 1));
    }
    pointerX_ = x;
    pointerY_ = y;
    press(1, x, y);
    lastShotAt_ = now_;
  }

  replay::Session* session_ = nullptr;
  PlayerStyle style_;
  std::mt19937 random_;
  std::int64_t now_ = 0;
  bool stageStarted_ = false;
  bool finished_ = false;
  std::int64_t stageStartMs_ = 0, stageEndMs_ = 0;
  PlayResult result_;

  int heldButton_ = 0;
  std::int64_t releaseAt_ = -1;  // game time to let the held button go; -1 when none is held
  std::int64_t nextMenuTry_ = 0;

  std::size_t target_ = 0;
  std::int64_t firstShotAt_ = 0;
  std::int64_t lastShotAt_ = -1'000'000;
  std::int64_t switchAgainAt_ = 0;
  float pointerX_ = kScreenWidth / 2, pointerY_ = kScreenHeight / 2;
};

// The stage's part of a run's mix (the menu's music before it is no part of the stage); to the run's end
// when the stage did not end.
std::optional<MixLoudness> measureStage(const std::vector<float>& sound, std::int64_t startMs, std::int64_t endMs) {
  const auto frameAt = [&](std::int64_t ms) {
    return std::min(sound.size() / 2, static_cast<std::size_t>(std::max<std::int64_t>(ms, 0)) * platform::kMixerRate / 1000);
  };
  const std::size_t first = frameAt(startMs), last = endMs < 0 ? sound.size() / 2 : frameAt(endMs);
  if (last <= first) return std::nullopt;
  return measureMix(std::span(sound).subspan(first * 2, (last - first) * 2), platform::kMixerRate);
}

}  // namespace

PlayResult playStage(const std::string& gameFolder, int stage, int timeLimit, const PlayerStyle& style,
                     std::vector<std::string>* runtimeErrors, const PlayWatch& watch, std::optional<MixLoudness>* mix) {
  ScratchFolder scratch(gameFolder, stage);
  // The same stage and player always draw the same numbers, in the game and in the player's aim.
  const unsigned seed = static_cast<unsigned>(stage) * 7919u + (style.rifleForJets ? 1u : 2u);
  ScriptedPlayer player(style, seed);
  replay::RunOptions options;
  options.arguments = {"-loadlevel"};
  options.seed = seed;
  // A stage lasts its time limit at most; start-up, the menu and the stage's loading take a few seconds more.
  options.maxSeconds = std::max(timeLimit, 0) + 60.0;
  options.onPoll = [&player, &watch](replay::Session& session) {
    player.onPoll(session);
    if (watch.onPoll) watch.onPoll(session);
  };
  options.onPresent = watch.onPresent;
  options.captureSound = mix != nullptr;
  const replay::RunResult run = replay::runHeadless(options);
  if (mix) *mix = measureStage(run.sound, player.stageStartMs(), player.stageEndMs());
  if (runtimeErrors) {
    for (const replay::ReportedError& error : run.errors) {
      runtimeErrors->push_back("runtime error " + std::to_string(error.code) + " (" +
                               std::string(platform::errorDescription(error.code)) + ") in " + error.file + ":" +
                               std::to_string(error.line) + (error.detail.empty() ? "" : ", " + error.detail));
    }
  }
  return player.result();
}

void playBoth(const std::string& gameFolder, StageReport& report) {
  std::vector<std::string> runtimeErrors;
  report.sharp = playStage(gameFolder, report.files.stage, report.files.timeLimit, kSharpPlayer, &runtimeErrors, {}, &report.mix);
  report.casual = playStage(gameFolder, report.files.stage, report.files.timeLimit, kCasualPlayer, &runtimeErrors);
  std::sort(runtimeErrors.begin(), runtimeErrors.end());
  runtimeErrors.erase(std::unique(runtimeErrors.begin(), runtimeErrors.end()), runtimeErrors.end());
  for (const std::string& error : runtimeErrors) {
    report.files.errors.push_back("Stages/Stage" + std::to_string(report.files.stage) + ".dat:1: playing the stage raised " + error);
  }
}

}  // namespace stagecheck

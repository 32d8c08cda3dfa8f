// A long game on the headless runner: menus, options, help and many stages in a row with a player who shoots
// and misses, pauses, resumes and quits, into random mode after the last stage. Reports resident memory and
// the live images, sounds and sprites every game minute and at every return to the menu, and the longest
// wall-clock stretches between presented frames (a player's stall: loading, decoding, blurring).
//
//   vorlunde_soak [--minutes N] [--start-stage S]
//
// Exits 1 when a goal is missed: a runtime error, memory at the returns to the menu after a stage spreading
// by more than 5 MB, or live counts at a return to the menu that differ from the first return after a stage.
// Memory is judged at the menu, where nothing of a stage is alive, so a sample taken mid-stage (enemy
// voices, effects) is not weighed against one taken between stages.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_scenario.h"
#include "platform/image.h"
#include "platform/openal/sound_system.h"
#include "sprite/spritetop.h"
#include "world/game_state.h"

namespace {

constexpr int kLeft = 1, kRight = 2;
constexpr int kEscape = 27;

// Free heap the allocator happens to keep is handed back first: whether it keeps it depends on which
// thread freed what and when, and it would read as the game growing or shrinking by megabytes.
double residentMegabytes() {
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int liveSprites() {
  int live = 0;
  for (int i = 1; i <= sprite::SPRITE.top(); ++i) live += sprite::SPRITE[i].INUSE == -1;
  return live;
}

struct Counts {
  int images = 0, sounds = 0, sprites = 0;
  bool operator==(const Counts&) const = default;
};

// The scripted player: looks at the presented frames and the game's records, and queues its input.
class Player {
 public:
  explicit Player(int minutes) : minutes_(minutes) {}

  // Every presented frame: the main menu is up when its first item picture is placed at its row.
  void observe(const platform::PresentedFrame& frame) {
    bool menu = false, loader = false;
    for (const platform::Placement& p : frame.placements) {
      menu = menu || (p.width == 400 && p.height == 60 && p.dy1 == 150 && p.dx1 == 200);
      loader = loader || (p.dx1 == LOADERX && p.dy1 == LOADERY && p.height == 48);
    }
    timeGap(loader);
    menuUp_ = menu;
    loaderUp_ = loader;
  }

  void poll(replay::Session& session) {
    now_ = session.elapsedMs();
    if (!hooked_) hook(session);
    releaseDue(session);
    sample(session);
    if (menuUp_) {
      atMenu(session);
    } else {
      if (wasAtMenu_) wasAtMenu_ = false;
      const bool stage = ENEMIE.size() > 1 && LEVEL.COMPLETED == 0 && LEVEL.TIMEUP == 0 && SECONDS > 0;
      if (stage) inStage(session);
      else if (inStage_) stageEnded();
      if (LEVEL.TIMEUP != 0 && now_ >= nextClick_) click(session, 400, 300, kLeft), nextClick_ = now_ + 1000;
      if (helpOpen_ && now_ >= helpCloseAt_) session.key(kEscape), helpCloseAt_ = now_ + 1000;
      if (optionsOpen_ && now_ >= nextClick_) click(session, 400, 460, kLeft), nextClick_ = now_ + 1000;
    }
  }

  bool report() const {
    bool ok = errors_ == 0;
    double low = 0, high = 0;
    bool any = false;
    for (const double mb : memoryAtMenu_) {
      if (!any) low = high = mb, any = true;
      low = std::min(low, mb);
      high = std::max(high, mb);
    }
    const double growth = any ? high - low : 0;
    ok = ok && growth <= 5.0 && countsSteady_;
    std::printf("{\"game_minutes\":%d,\"stages_started\":%d,\"stages_quit\":%d,\"menu_returns\":%d,"
                "\"errors\":%d,\"memory_at_menu_returns_mb\":{\"low\":%.1f,\"high\":%.1f,\"growth\":%.1f},"
                "\"menu_counts_steady\":%s,\"menu_counts\":{\"images\":%d,\"sounds\":%d,\"sprites\":%d},\"ok\":%s}\n",
                minutes_, stagesStarted_, stagesQuit_, menuReturns_, errors_, low, high, growth,
                countsSteady_ ? "true" : "false", reference_ ? reference_->images : 0, reference_ ? reference_->sounds : 0,
                reference_ ? reference_->sprites : 0, ok ? "true" : "false");
    std::printf("longest wall-clock gaps between presented frames (start-up before the first frame excluded):\n");
    for (const Gap& g : gaps_) {
      std::printf("  %6.1f ms before frame %ld at game time %lld ms, %s\n", g.ms, g.frame, static_cast<long long>(g.gameMs),
                  g.where.c_str());
    }
    return ok;
  }

 private:
  // The runner already watches the display; the player sees each frame first and hands it on.
  void hook(replay::Session& session) {
    hooked_ = true;
    auto& display = session.backend().display;
    auto previous = display.onPresent;
    display.onPresent = [this, previous](const platform::PresentedFrame& frame, int number) {
      observe(frame);
      if (previous) previous(frame, number);
    };
  }

  // The wall-clock time since the last presented frame, kept among the longest few with where it happened.
  // The virtual clock stands still while a load blocks, so the indicator's handler does not turn it here
  // and the start-up load shows as one gap between the splash and the first menu frame.
  void timeGap(bool loaderAfter) {
    const auto now = std::chrono::steady_clock::now();
    ++frames_;
    if (frames_ > 1) {
      const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
      if (gaps_.size() < kGapsKept || ms > gaps_.back().ms) {
        std::string where = menuUp_ ? "main menu" : inStage_ ? "stage " + std::to_string(LEVELSTAGE) : "other screen";
        if (loaderUp_ || loaderAfter) where += ", behind the loading indicator";
        gaps_.push_back({ms, frames_, now_, where});
        std::sort(gaps_.begin(), gaps_.end(), [](const Gap& a, const Gap& b) { return a.ms > b.ms; });
        if (gaps_.size() > kGapsKept) gaps_.pop_back();
      }
    }
    lastFrame_ = now;
  }

  Counts counts(replay::Session& session) {
    return {platform::imageCount(), session.backend().sound ? session.backend().sound->soundCount() : 0, liveSprites()};
  }

  void sample(replay::Session& session) {
    errors_ = int(session.backend().errors.errors.size());
    if (now_ < nextMinute_ * 60000) return;
    const Counts c = counts(session);
    const int copies = session.backend().sound ? session.backend().sound->transientCount() : 0;
    const double mb = residentMegabytes();
    std::printf("minute %2lld: resident %.1f MB, images %d, sounds %d (+%d copies playing), sprites %d, "
                "stage %d, stages started %d, errors %d\n",
                static_cast<long long>(nextMinute_), mb, c.images, c.sounds, copies, c.sprites, int(LEVELSTAGE),
                stagesStarted_, errors_);
    std::fflush(stdout);
    ++nextMinute_;
  }

  void atMenu(replay::Session& session) {
    if (!musicSettled_) waitForMusic(session);
    if (!wasAtMenu_) {
      wasAtMenu_ = true;
      helpOpen_ = optionsOpen_ = false;
      if (inStage_) stageEnded();
      // The reference is the first return after a stage: by then every effect sprite has been drawn and
      // keeps its last picture, which the sprite library holds for as long as the sprite lives.
      const Counts c = counts(session);
      if (stagesStarted_ > 0) {
        ++menuReturns_;
        if (!reference_) reference_ = c;
        if (!(c == *reference_)) countsSteady_ = false;
        settleDecodes(session);
        const double mb = residentMegabytes();
        memoryAtMenu_.push_back(mb);
        std::printf("menu return %d: resident %.1f MB, images %d, sounds %d, sprites %d%s\n", menuReturns_, mb, c.images,
                    c.sounds, c.sprites, c == *reference_ ? "" : "  (differs from the first return)");
      }
      menuActionAt_ = now_ + 700;
    }
    if (now_ < menuActionAt_) return;
    menuActionAt_ = now_ + 1500;  // tried again if the menu is still up then
    // Options first, help every fourth choice, otherwise play.
    const int visit = menuChoices_++;
    int row = 150;  // "Play"
    if (visit == 0) row = 210, optionsOpen_ = true, nextClick_ = now_ + 3000;
    else if (visit % 4 == 3) row = 270, helpOpen_ = true, helpCloseAt_ = now_ + 2500;
    click(session, 400, float(row + 10), kLeft, 120);
  }

  // Long music decodes on worker threads in wall-clock time, whatever the game's virtual clock does, and
  // its memory arrives as the workers go. The player waits at the first menu until they are done, so the
  // memory measured from then on is the game's own, on a loaded machine as on an idle one.
  void waitForMusic(replay::Session& session) {
    musicSettled_ = true;
    const double ms = settleDecodes(session);
    if (platform::SoundSystem* sound = session.backend().sound.get()) {
      std::printf("waited %.0f ms at the first menu for the music to decode (%d still decoding)\n", ms,
                  sound->decodingCount());
    }
  }

  // Waits (in wall-clock time, up to two minutes) until no sound is decoding, and answers how long that took.
  // A stage's sounds can still be decoding on a loaded machine when the menu comes back, and their memory
  // would then arrive between two of the menu's memory samples as if the game had grown.
  double settleDecodes(replay::Session& session) {
    platform::SoundSystem* sound = session.backend().sound.get();
    if (!sound) return 0;
    const auto start = std::chrono::steady_clock::now();
    while (sound->decodingCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::minutes(2)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    lastFrame_ = std::chrono::steady_clock::now();  // the player's own wait is no stall of the game
    return std::chrono::duration<double, std::milli>(lastFrame_ - start).count();
  }

  void inStage(replay::Session& session) {
    if (!inStage_) {
      inStage_ = true;
      ++stagesStarted_;
      stageStart_ = now_;
      pausedAt_ = 0;
      pauseDone_ = false;
    }
    const std::int64_t played = now_ - stageStart_;
    // Twenty seconds in: the pause menu; every third stage is left from it, the others resumed.
    if (!pauseDone_ && played >= 20000) {
      if (pausedAt_ == 0) {
        session.key(kEscape);
        pausedAt_ = now_;
      } else if (now_ - pausedAt_ >= 1500) {
        if (stagesStarted_ % 3 == 2) {
          click(session, 400, 340, kLeft);  // "Exit to Main Menu"
          ++stagesQuit_;
        } else {
          session.key(kEscape);
        }
        pauseDone_ = true;
      }
      return;
    }
    if (now_ < nextShot_) return;
    nextShot_ = now_ + 150;
    // Aim at the first enemy in play; every fifth shot goes wide.
    for (std::size_t i = 1; i < ENEMIE.size(); ++i) {
      const EnemyRecord& e = ENEMIE[i];
      if (e.ACTIVE == 0 || e.DEAD != 0 || e.SPRITE <= 0 || !sprite::SPRITE.contains(e.SPRITE)) continue;
      const sprite::SpriteRecord& s = sprite::SPRITE[e.SPRITE];
      const float x = float(s.X1 + s.X2) / 2, y = float(s.Y1 + s.Y2) / 2 + ((++shots_ % 5 == 0) ? 70.0f : 0.0f);
      click(session, x, y, kLeft);
      break;
    }
    // The rifle kills faster; after a minute of a stage the player tries the shot gun for a while.
    const bool wantRifle = (played / 60000) % 2 == 0;
    if ((GUN.WEAPON == 2) != wantRifle && now_ >= nextSwitch_) click(session, 400, 300, kRight), nextSwitch_ = now_ + 500;
  }

  void stageEnded() {
    inStage_ = false;
  }

  // A press now and its release a little later (the game counts clicks on release).
  void click(replay::Session& session, float x, float y, int button, std::int64_t holdMs = 40) {
    if (pendingRelease_) return;
    session.moveTo(x, y);
    session.press(button);
    pendingRelease_ = button;
    releaseAt_ = now_ + holdMs;
  }
  void releaseDue(replay::Session& session) {
    if (pendingRelease_ && now_ >= releaseAt_) session.release(pendingRelease_), pendingRelease_ = 0;
  }

  int minutes_;
  std::int64_t now_ = 0;
  bool hooked_ = false;
  bool menuUp_ = false, wasAtMenu_ = false, loaderUp_ = false, musicSettled_ = false;
  bool inStage_ = false;
  bool helpOpen_ = false, optionsOpen_ = false;
  std::int64_t menuActionAt_ = 0, helpCloseAt_ = 0, nextClick_ = 0, nextShot_ = 0;
  std::int64_t stageStart_ = 0, pausedAt_ = 0, nextSwitch_ = 0;
  bool pauseDone_ = false;
  int pendingRelease_ = 0;
  std::int64_t releaseAt_ = 0;
  long shots_ = 0;
  std::int64_t nextMinute_ = 1;
  int stagesStarted_ = 0, stagesQuit_ = 0, menuReturns_ = 0, menuChoices_ = 0, errors_ = 0;
  std::optional<Counts> reference_;
  bool countsSteady_ = true;
  std::vector<double> memoryAtMenu_;  // resident MB at each return to the menu after a stage
  struct Gap {
    double ms;
    long frame;
    std::int64_t gameMs;
    std::string where;  // the screen shown before the gap
  };
  static constexpr std::size_t kGapsKept = 8;
  std::vector<Gap> gaps_;
  long frames_ = 0;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace

int main(int argc, char** argv) {
  int minutes = 30;
  int startStage = 1;  // --start-stage 15 plays random mode from the start
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--minutes" && i + 1 < argc) minutes = std::atoi(argv[++i]);
    else if (arg == "--start-stage" && i + 1 < argc) startStage = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: vorlunde_soak [--minutes N] [--start-stage S]\n");
      return 2;
    }
  }
  if (minutes < 1 || startStage < 1 || startStage > 32767) {
    std::fprintf(stderr, "vorlunde_soak: minutes must be at least 1 and the start stage 1-32767\n");
    return 2;
  }

  // The save file: high score 0, the next stage to play, both 16-bit little-endian.
  const std::string save{'\0', '\0', char(startStage & 0xFF), char((startStage >> 8) & 0xFF)};
  scenario::GameFolder folder({{"Save_Game/save.dat", save}});
  Player player(minutes);
  replay::RunOptions run;
  run.maxSeconds = minutes * 60.0;
  run.onPoll = [&](replay::Session& session) { player.poll(session); };
  const replay::RunResult result = replay::runHeadless(run);
  for (const replay::ReportedError& e : result.errors) {
    std::printf("runtime error %d at %s:%u %s\n", e.code, e.file.c_str(), e.line, e.detail.c_str());
  }
  // The run ends by its time limit (status 3); any other end is a fault of the run itself.
  const bool ranOut = result.exitStatus == 3;
  if (!ranOut) std::printf("the game ended early with status %d after %.1f game seconds\n", result.exitStatus, result.gameSeconds);
  return player.report() && ranOut ? 0 : 1;
}

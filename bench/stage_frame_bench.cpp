// One stage frame on a busy stage (30 enemies, fog, storm and rain, effects, the display once a second)
// beside one plain copy of the 800 x 600 screen, the reference measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/frame_update.h"
#include "play/stage_layer.h"
#include "play/weather.h"
#include "shell/resources.h"
#include "world/game_state.h"
#include "world/settings.h"

namespace {

platform::ImageHandle hardware(const char* path) { return platform::loadImage(path, platform::ImageKind::Hardware); }

// What start-up loads for a stage, from the game folder.
void loadStageResources() {
  MOUSE.CURSOR = hardware("Images/cursor.png");
  MOUSE.AIMCURSOR = hardware("Images/cursor2.png");
  FONTS.HUGE = platform::loadFont("Font/ARDESTINE.ttf", 68);
  FONTS.SMALL = platform::loadFont("Font/arial.ttf", 12, "dontblend");
  FONTS.MEDIUM = platform::loadFont("Font/ARDESTINE.ttf", 24);
  const char* scores[] = {"Images/10.png", "Images/20.png", "Images/35.png", "Images/50.png", "Images/75.png", "Images/100.png"};
  for (std::size_t i = 0; i < SCORESIMAGE.size(); ++i) SCORESIMAGE[i] = hardware(scores[i]);
  FOGS = {.X = 0, .SPEED = 1, .IMAGE = hardware("Images/fogs_.png")};
  RAINX8 = hardware("Images/rainx8.png");
  RAINX16 = hardware("Images/rainx16.png");
  STORMIMG = hardware("Images/storm.png");
  for (std::size_t i = 0; i < LIFEBARS.size(); ++i) {
    const platform::ImageHandle bar = platform::createImage(100, 6);
    platform::clearImage(bar, platform::rgb(static_cast<int>(255 - i * 255 / 99), static_cast<int>(i * 255 / 99), 0));
    LIFEBARS[i] = platform::copyImage(bar, platform::ImageKind::Hardware);
    platform::freeImage(bar);
  }
  GUN.DAMAGE = 3;
  GUN.WEAPON = 1;
  GUN.NAME = "Shot Gun";
  GUNIMG[0] = platform::loadImage("Images/gun_shot.png");
  GUNIMG[1] = platform::loadImage("Images/Gun_ak-47.png");
  SCOREBOARD = platform::loadImage("Images/score_board.png");
  shell::loadSpriteSheets();
  shell::createEffectSprites();
}

// Thirty enemies of every kind spread over the screen, all in the one scene and already on.
void busyStage() {
  const char* kinds[] = {"bird", "crow", "eagle", "jet1", "jet2", "jet3"};
  LEVEL = {};
  LEVEL.ENEMYCOUNT = 30;
  LEVEL.SCENES = 1;
  LEVEL.SCENE = 1;
  LEVEL.WEATHER = 9;
  LEVEL.BGIMAGE = platform::loadImage("Images/farm.jpg");
  LEVELSTAGE = 5;
  ENEMIE.assign(31, EnemyRecord{});
  for (std::int16_t i = 1; i <= 30; ++i) {
    EnemyRecord& e = ENEMIE[static_cast<std::size_t>(i)];
    e.KIND = kinds[i % 6];
    createEnemyOfKind(i);
    e.APPEAR = 0;
    e.Y = static_cast<std::int16_t>(40 + (i * 97) % 440);
    e.SPEED = (i % 2 ? 1.0 : -1.0) * (1 + i % 3);
    placeEnemyAtEntry(i);
    e.X = static_cast<std::int16_t>((i * 131) % 760 + 20);
    e.SCENE = 1;
  }
  SECONDS = OLDSECONDS = 90;
  MINUTES = 1;
  SETUPRAIN();
  platform::drawImageScaled(LEVEL.BGIMAGE, 0, 0, 800, 600);
  play::keepStageLayer();
}

// Keeps the stage full: enemies that wandered off come back in, effects start again as they end.
void keepBusy(long frame) {
  for (std::size_t i = 1; i < ENEMIE.size(); ++i) {
    EnemyRecord& e = ENEMIE[i];
    if (e.X > 820 || e.X < -20) e.X = static_cast<std::int16_t>(e.X > 820 ? 780 : 20);
  }
  if (frame % 8 == 0) MAKEBLOODS(static_cast<float>(frame * 37 % 800), static_cast<float>(frame * 53 % 500), "bird");
  if (frame % 40 == 0) {
    EXPLOSIONS[0].ACTIVE = 0;  // one explosion restarted now and then, without its sound
    MAKEEXPLOSIONS(static_cast<float>(frame * 29 % 800), static_cast<float>(frame * 41 % 500));
  }
  if (frame % 60 == 0) SECONDS = SECONDS > 11 ? SECONDS - 1 : (OLDSECONDS = 91, 90);  // the clock ticks once a second
}

double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void StageFrameOurs(benchmark::State& state) {
  char here[PATH_MAX];
  const bool haveHere = ::getcwd(here, sizeof here) != nullptr;
  if (::chdir(VORLUNDE_GAME_FOLDER) != 0) {
    state.SkipWithError("no game folder");
    return;
  }
  {
    platform::headless::HeadlessBackend rt;
    platform::backend().display = nullptr;  // the presentation itself is not measured
    resetGameState();
    W.FRAMERATE = 60;
    loadStageResources();
    busyStage();
    MOUSE.X = 400;
    MOUSE.Y = 300;
    // Wall time of every frame and of the frames that redraw the background and display; the thread's
    // own CPU time per frame too, which other programs on a shared machine do not inflate.
    std::vector<double> frameMs, refreshMs, cpuMs;
    frameMs.reserve(1 << 20);
    cpuMs.reserve(1 << 20);
    long frame = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = threadCpuMs();
      const bool refresh = frame % 60 == 0;
      keepBusy(frame++);
      UPDATESTATUS();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      frameMs.push_back(ms);
      cpuMs.push_back(threadCpuMs() - cpuStart);
      if (refresh) refreshMs.push_back(ms);
    }
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(refreshMs.begin(), refreshMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    if (!cpuMs.empty()) state.counters["p99_cpu_ms"] = cpuMs[cpuMs.size() * 99 / 100];
    if (!frameMs.empty()) {
      state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
      state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
      state.counters["max_ms"] = frameMs.back();
    }
    if (!refreshMs.empty()) state.counters["refresh_p50_ms"] = refreshMs[refreshMs.size() / 2];
    resetGameState();
  }
  if (haveHere && ::chdir(here) != 0) state.SkipWithError("could not return to the working folder");
}
BENCHMARK(StageFrameOurs)->Name("StageFrame/ours")->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void StageFrameMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(800 * 600, 0xff336699u), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(StageFrameMemcpy)->Name("StageFrame/memcpy")->Unit(benchmark::kMicrosecond);

}  // namespace

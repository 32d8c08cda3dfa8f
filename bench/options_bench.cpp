// The options screen: the blur it runs once on entry, and one frame of the open screen with the pointer on
// an item (the game's side of a frame: presented frames go nowhere).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>

#include "menus/options_menu.h"
#include "menus/text_helpers.h"
#include "options_setup.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "world/game_state.h"

namespace {

using namespace platform;

// The pointer resting on one place, as one mouse event.
class RestingPointer final : public Mouse {
 public:
  RestingPointer(float x, float y) : x_(x), y_(y) {}
  bool nextEvent(MouseEvent& event) override {
    if (given_) return false;
    given_ = true;
    event = {x_, y_, 0};
    return true;
  }

 private:
  float x_, y_;
  bool given_ = false;
};

// The main menu's last frame with its item pictures, from the game folder's pictures and fonts.
bool menuOnScreen(benchmark::State& state, char (&here)[PATH_MAX]) {
  if (!::getcwd(here, sizeof here) || ::chdir(VORLUNDE_GAME_FOLDER) != 0) {
    state.SkipWithError("the game folder is missing");
    return false;
  }
  bench_setup::menuForOptions();
  return true;
}

void OptionsEntryBlur(benchmark::State& state) {
  headless::HeadlessBackend rt;
  char here[PATH_MAX];
  if (!menuOnScreen(state, here)) return;
  const ImageHandle copy = copyScreen();
  for (auto _ : state) {
    BLURIMAGE(copy, 5);
    benchmark::ClobberMemory();
  }
  resetGameState();
  if (::chdir(here) != 0) state.SkipWithError("could not return to the working folder");
}

void OptionsFrame(benchmark::State& state) {
  headless::HeadlessBackend rt;
  char here[PATH_MAX];
  if (!menuOnScreen(state, here)) return;
  backend().display = nullptr;  // the game's side only: composing or showing the frame is the backend's
  menus::openOptionsScreen();
  RestingPointer pointer(400, float(GAMEMENUS[9].Y + 5));  // "Music Volume " lit, its value drawn
  backend().mouse = &pointer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(menus::optionsFrame());
  }
  menus::closeOptionsScreen();
  resetGameState();
  if (::chdir(here) != 0) state.SkipWithError("could not return to the working folder");
}

}  // namespace

BENCHMARK(OptionsEntryBlur)->Name("OptionsEntryBlur/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OptionsFrame)->Name("OptionsFrame/ours")->Unit(benchmark::kMicrosecond);

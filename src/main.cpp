// The real entry point: the window, the real clock and the sound device, then the game's main flow.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/glut/real_backend.h"
#include "shell/game_folder.h"
#include "shell/run_game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Before the window: without its data the game has nothing to show.
  if (!shell::enterGameFolder("vorlunde")) return 1;
  try {
    platform::real::RealBackend backend;
    return shell::runGame(arguments);
  } catch (const std::exception& failure) {
    // No window could be opened (no X display): one line for the player, nothing else.
    std::fprintf(stderr, "vorlunde: %s\n", failure.what());
    return 1;
  }
}

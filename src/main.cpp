// The real entry point: the real backends, then the game's main flow.
#include <cstdio>

#include "platform/errors.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  try {
    std::puts("Vorlunde: the game's main flow is not built yet.");
    return 0;
  } catch (const platform::ProgramExit& exit) {
    return exit.status;
  }
}

// The whole game on whichever backend is installed: the entry the real program, the headless runner
// and the tests share.
#pragma once

#include <span>
#include <string>

namespace shell {

// Runs the game from program start to its end and returns the exit status: 1 after "Exit", 0 after a
// confirmed reset, a "-loadlevel" stage or a closed window, 2 when the player declined to continue after a
// runtime error. `arguments` are the command-line words after the program's name; only the first counts.
// Every program-wide record is put back to the program-start state first, so a process may run it again.
int runGame(std::span<const std::string> arguments);

}  // namespace shell

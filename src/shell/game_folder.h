// Where the game runs: the working folder when it holds the game's data, else the program's own folder.
#pragma once

#include <string_view>

namespace shell {

// Makes sure the working folder is a game folder before anything is read or written. A working folder
// holding any of the game's data folders is kept (a player's folder with links to installed data, a stage
// maker's folder). One holding none is left for the program's own folder when that holds them, which is
// said on standard error. When neither does, one message on standard error names the missing folders and
// both places looked in, and the answer is false: the caller ends with status 1.
bool enterGameFolder(std::string_view programName);

}  // namespace shell

// A player's whole session as bytes the input fuzzer mutates: how the game folder starts out, then mouse
// moves, presses, clicks, keys and the pauses between them, turned into an input script.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/input_script.h"

namespace game_fuzz {

// Four header bytes, then four bytes per step:
//   header  [folder] [detail] [start] [seed]
//     folder bits 0-2: the stage folder (0-3 the shipped stages, 4-7 the odd folders, see game_input_fuzz.cpp)
//            bits 3-4: the save file (0 none, else high score and stage from `detail`)
//            bits 5-6: the command line (0, 1 none, 2 "-loadlevel", 3 "--reset")
//            bit 7:    a settings file of the player's own, picked by `detail`
//     start  game time of the first step, in 40 ms units (the menu is up after about 7.3 s)
//     seed   0 the fixed day, else another time of day for the game's random numbers
//   step    [op] [a] [b] [c]: op bits 0-2 the kind, bits 3-7 the pause before it (0-7 ms, then
//           steps of 15 ms, 150 ms and 1.5 s up to 12 s)
//     0-2 move to x = 4a + (c & 3) - 112, y = 3b + (c >> 2 & 3) - 100: anywhere, off the window too
//     3   press button a % 3 + 1          4  release button a % 3 + 1
//     5   press button a % 3 + 1 and release it b % 8 ms later (0: both in one poll)
//     6   key: b < 128 a key of kKeys, else the code a (1-255)
//     7   move to a place the screens react to (kSpots[a % count]), c - 128 pixels to the side
struct Setup {
  int stageFolder = 0;  // 0-7
  int saveStage = 0;    // 0 no save file, else the stage it names (1-15)
  int highScore = 0;
  int arguments = 0;    // 0 none, 2 "-loadlevel", 3 "--reset"
  int settings = -1;    // -1 none (the game writes its defaults), else a variant 0-255
  std::uint64_t seed = 0;
};

struct Session {
  Setup setup;
  std::vector<platform::InputEvent> events;  // stamped with game time in milliseconds
  std::int64_t lastMs = 0;                   // the stamp of the last event
};

// Never fails: missing header bytes read as 0 and a last partial step is dropped.
Session decode(std::span<const std::uint8_t> bytes);

// The bytes of a recorded input script (frame stamps read as 11 ms each, pauses rounded to the nearest
// one the format holds) with the given header: how scenario scripts become the fuzzer's first inputs.
std::vector<std::uint8_t> encode(const std::vector<platform::InputEvent>& events, std::uint8_t folder,
                                 std::uint8_t detail);

// The events as an input script.
std::string scriptText(const Session& session);

}  // namespace game_fuzz

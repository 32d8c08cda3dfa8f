// The text screen: the window's screen used as rows of the built-in 8 x 16 font, and the keyboard queue.
#pragma once

#include <string>
#include <string_view>

#include "platform/image.h"

namespace platform {

// ---- The text screen ------------------------------------------------------------------------------

inline constexpr int kTextColumns = kScreenWidth / 8;  // 100
inline constexpr int kTextRows = kScreenHeight / 16;   // 37, the last row 8 pixels short of the bottom

// Switches to a plain text screen: the screen becomes the destination with the built-in font, white
// on opaque black, is cleared to opaque black, the cursor goes to the top-left and automatic
// presentation comes back on. A run starts on the text screen without this call.
void beginTextScreen();
// Prints the text at the cursor, then a line break. Long lines wrap; the last row scrolls up.
void printLine(std::string_view text = {});
// Prints the text at the cursor without a line break.
void printText(std::string_view text);
// Reads one line typed on the keyboard, echoing it at the cursor (Backspace erases, Enter ends and
// breaks the line); the result holds no line break.
std::string readLine();
// Writes "Press any key to continue" on the last row, switches automatic presentation on and waits
// for one key (the runtime's end of program).
void pressAnyKeyToContinue();

// ---- The keyboard queue ------------------------------------------------------------------------------

// The next key press from the queue (codes as in backend.h's Keyboard), 0 when none is waiting.
int readKey();
// Drops the key presses already waiting: a screen taking over acts only on keys pressed on it.
void forgetKeys();
// Waits for a key press and returns its code, presenting automatically meanwhile if that is on.
// Without a keyboard in the backend this raises error 5 and gives 0.
int waitKey();

}  // namespace platform

// The text screen on the screen image (built-in font, cursor, wrapping, scrolling) and the keyboard queue.
#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/draw_kernels.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/font_internal.h"
#include "platform/image_table.h"
#include "platform/present.h"

namespace platform {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// Whole run: reset when a backend is installed.
struct Cursor {
  int column = 0;
  int row = 0;
};
Cursor cursor;

// Looked up afresh on each call and dereferenced unchecked, so the screen image must exist before
// anything is printed.
detail::Image& screen() { return *detail::peekImage(screenImage()); }

// Moves every text row up by one and blanks the last one (and the 8 spare pixel rows below it).
void scrollUp() {
  detail::Image& image = screen();
  const std::size_t rowPixels = std::size_t(image.width) * kCellHeight;
  const std::size_t keep = std::size_t(image.width) * std::size_t((kTextRows - 1) * kCellHeight);
  // Source and target overlap, hence memmove: pixel rows 16 to 591 land on 0 to 575, and the fill
  // below blanks from 576 down.
  std::memmove(image.pixels.get(), image.pixels.get() + rowPixels, keep * sizeof(Colour));
  std::fill(image.pixels.get() + keep, image.pixels.get() + std::size_t(image.width) * std::size_t(image.height),
            image.background);
  image.changed();
}

void lineBreak() {
  cursor.column = 0;
  // Scrolling happens as soon as the cursor leaves row 36, so between calls the row stays within 0
  // to 36.
  if (++cursor.row >= kTextRows) {
    scrollUp();
    cursor.row = kTextRows - 1;
  }
}

void putCharacter(char c) {
  if (c == '\n') {
    lineBreak();
    return;
  }
  detail::Image& image = screen();
  detail::drawTextOnto(image, kBuiltinFont, cursor.column * kCellWidth, cursor.row * kCellHeight,
                       std::string_view(&c, 1), image.foreground, image.background);
  // Wraps right after column 99 is filled, not before the next character, so printLine with
  // exactly 100 characters from column 0 leaves an empty row below them.
  if (++cursor.column >= kTextColumns) lineBreak();
}

void write(std::string_view text) {
  for (char c : text) putCharacter(c);
}

}  // namespace

void beginTextScreen() {
  setDestination(screenImage());
  selectFont(screenImage(), kBuiltinFont);
  setForeground(screenImage(), rgb(255, 255, 255));
  setBackground(screenImage(), rgb(0, 0, 0));
  clearImage(screenImage(), rgb(0, 0, 0));
  cursor = {};
  setAutomaticPresentation(true);
  presentAutomatically(true);
}

void printLine(std::string_view text) {
  write(text);
  lineBreak();
  presentAutomatically(true);
}

void printText(std::string_view text) {
  write(text);
  presentAutomatically(true);
}

std::string readLine() {
  std::string line;
  while (true) {
    const int key = waitKey();
    if (key == 13 || key == 10 || key == 0) break;  // 0: no keyboard, the error was reported
    if (key == 8) {
      if (line.empty()) continue;
      line.pop_back();
      // At column 0 the erased character sits at the end of the row above, so the cursor goes to
      // column 100 there and the decrement below makes it 99. On row 0 that character has already
      // scrolled off, so only the string shrinks.
      if (cursor.column == 0) {
        if (cursor.row == 0) continue;
        --cursor.row;
        cursor.column = kTextColumns;
      }
      --cursor.column;
      // Drawing the blank advances the cursor, from column 99 even onto the next row, so the
      // position is put back afterwards. Column 99 is reached here only from the row below, so
      // that wrap never scrolls.
      const Cursor at = cursor;
      putCharacter(' ');
      cursor = at;
    } else if (key >= 32 && key <= 255 && key != 127) {
      line.push_back(char(key));
      putCharacter(char(key));
    }
    presentAutomatically(true);
  }
  lineBreak();
  presentAutomatically(true);
  return line;
}

void pressAnyKeyToContinue() {
  // The 25 characters start at column 0 of the last row, so they neither wrap nor scroll the
  // picture above.
  cursor = {0, kTextRows - 1};
  write("Press any key to continue");
  setAutomaticPresentation(true);
  waitKey();
}

int readKey() {
  Keyboard* keyboard = backend().keyboard;
  return keyboard ? keyboard->readKey() : 0;
}

void forgetKeys() {
  if (Keyboard* keyboard = backend().keyboard) keyboard->forgetKeys();
}

int waitKey() {
  Keyboard* keyboard = backend().keyboard;
  // Without this error a missing keyboard would look like key 0, which readLine takes as the end
  // of input.
  if (!keyboard) {
    raiseError(kIllegalFunctionCall, "no keyboard to wait for");
    return 0;
  }
  presentAutomatically(true);
  return keyboard->waitKey();
}

void resetTextScreen() { cursor = {}; }

}  // namespace platform

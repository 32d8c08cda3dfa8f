// Where each value of a data file sits: follows the game's reader over the raw bytes so a problem found
// in a value can be shown as file:line with the text the line holds.
#pragma once

#include <cstddef>
#include <string>

namespace stagecheck {

struct ItemPlace {
  bool present = false;     // false once the file has ended (the game's reader raises "Input past end of file")
  int line = 0;             // line the value starts on, from 1
  std::string text;         // the value as written, without the blanks around it
  bool clean = false;       // a number item: nothing but a number (an empty item or "12abc" is not)
  bool sharesLine = false;  // the value starts on the same line as the previous one
};

// Walks a file's items with the separator rules of the game's data-file reader: blanks, one comma or one
// line end (CR LF, LF CR, a lone CR or LF) end an item; junk after a number is skipped to the next
// separator; byte 26 ends the file.
class ItemLines {
 public:
  explicit ItemLines(std::string bytes) : bytes_(std::move(bytes)) {}

  ItemPlace nextNumber();
  ItemPlace nextText();
  // The line of the first byte after the last item that is not a blank, tab or line end, or 0 when the
  // rest of the file is empty.
  int leftOverLine() const;

 private:
  int peek() const;
  int get();
  void consumeLineEnd();
  void skipPastSeparator();
  void finishNumber();

  std::string bytes_;
  std::size_t next_ = 0;
  int line_ = 1;
  int lastItemLine_ = 0;
};

}  // namespace stagecheck

// Following the game's data-file reader over raw bytes, counting lines.
#include "tools/stagecheck/item_lines.h"

namespace stagecheck {

namespace {
// Walks a data file's bytes once, front to back, and hands out one value per call with the line it
// starts on. The readers look ahead with peek() and move on with get(), while line ends go through
// consumeLineEnd() so that next_ and line_ stay in step. Each reader also eats the separator
// behind its value, so the next call starts at the following item. Nothing is rewound: numbers and
// texts must be asked for in the order the file holds them.
constexpr int kEnd = -1;
constexpr int kEndOfFileMark = 26;
bool isLineEnd(int c) { return c == '\r' || c == '\n'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isRadixDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
}  // namespace

int ItemLines::peek() const {
  if (next_ >= bytes_.size()) return kEnd;
  // Without the unsigned step a byte of 255 could become -1 where char is signed, and pass for
  // kEnd.
  const int c = static_cast<unsigned char>(bytes_[next_]);
  return c == kEndOfFileMark ? kEnd : c;
}

int ItemLines::get() {
  const int c = peek();
  // The end is never stepped over, so once byte 26 is reached every later read ends there too.
  if (c != kEnd) ++next_;
  return c;
}

void ItemLines::consumeLineEnd() {
  const int first = get();
  const int second = peek();
  // Only two different bytes make a pair: CR LF is one line end, but LF LF is two, so empty lines
  // are still counted.
  if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) get();
  ++line_;
}

void ItemLines::skipPastSeparator() {
  for (int c = peek(); c != kEnd; c = peek()) {
    if (c == ',') {
      get();
      return;
    }
    if (isLineEnd(c)) {
      consumeLineEnd();
      return;
    }
    get();
  }
}

void ItemLines::finishNumber() {
  int c = peek();
  if (c == ' ') {
    while (peek() == ' ') get();
    c = peek();
    // In "12 34" the 3 is left for the next call, while in "12 ,5" the comma still belongs to the
    // 12 and is eaten below.
    if (c != ',' && !isLineEnd(c)) return;  // a blank alone separates two values on one line
  }
  if (c == ',') {
    get();
  } else if (isLineEnd(c)) {
    consumeLineEnd();
  } else if (c != kEnd) {
    // For "12abc,7" the scan stopped at the a; this drops "abc," so that the next item is 7.
    skipPastSeparator();
  }
}

ItemPlace ItemLines::nextNumber() {
  ItemPlace place;
  while (peek() == ' ') get();
  if (peek() == kEnd) return place;
  place.present = true;
  place.line = line_;
  // lastItemLine_ starts at 0 and lines at 1, so the first item never counts as sharing.
  place.sharesLine = line_ == lastItemLine_;
  lastItemLine_ = line_;

  const std::size_t start = next_;
  bool digits = false;
  if (peek() == '+' || peek() == '-') get();
  if (peek() == '&') {
    get();
    if (peek() == 'H' || peek() == 'h' || peek() == 'O' || peek() == 'o') get();
    while (isRadixDigit(peek())) digits = (get(), true);
  } else {
    while (isDigit(peek())) digits = (get(), true);
    if (peek() == '.') {
      get();
      while (isDigit(peek())) digits = (get(), true);
    }
    if (digits && (peek() == 'D' || peek() == 'd' || peek() == 'E' || peek() == 'e')) {
      get();
      if (peek() == '+' || peek() == '-') get();
      while (isDigit(peek())) get();
    }
  }
  const std::size_t scanned = next_;
  const int after = peek();
  // An empty item, such as nothing between two commas, has no digits and so is present but not
  // clean.
  place.clean = digits && (after == kEnd || after == ' ' || after == ',' || isLineEnd(after));
  // A clean number shows as scanned; anything else shows up to its separator, junk included.
  std::size_t end = scanned;
  if (!place.clean) {
    while (end < bytes_.size() && bytes_[end] != ',' && !isLineEnd(bytes_[end]) && bytes_[end] != kEndOfFileMark) ++end;
  }
  place.text = trimmed(bytes_.substr(start, end - start));
  finishNumber();
  return place;
}

ItemPlace ItemLines::nextText() {
  ItemPlace place;
  while (peek() == ' ' || peek() == '\t') get();
  if (peek() == kEnd) return place;
  place.present = true;
  place.line = line_;
  place.sharesLine = line_ == lastItemLine_;
  lastItemLine_ = line_;

  std::string text;
  if (peek() == '"') {
    get();
    for (int c = peek(); c != kEnd && c != '"'; c = peek()) {
      if (isLineEnd(c)) {
        text += static_cast<char>(c);
        // The text keeps only the first byte of a CR LF pair, but the line count goes on, so the
        // item after a quoted text of several lines is still placed rightly.
        consumeLineEnd();
      } else {
        text += static_cast<char>(get());
      }
    }
    get();
    skipPastSeparator();
  } else {
    // Blanks do not end an unquoted text: "my sky.png" is one value.
    for (int c = peek(); c != kEnd && c != ',' && !isLineEnd(c); c = peek()) text += static_cast<char>(get());
    if (peek() == ',') {
      get();
    } else if (isLineEnd(peek())) {
      consumeLineEnd();
    }
  }
  place.text = trimmed(std::move(text));
  place.clean = true;
  return place;
}

int ItemLines::leftOverLine() const {
  // Counting goes on in a copy, so asking does not disturb the walk.
  int line = line_;
  for (std::size_t i = next_; i < bytes_.size(); ++i) {
    const int c = static_cast<unsigned char>(bytes_[i]);
    if (c == kEndOfFileMark) return 0;
    if (c == '\r' || c == '\n') {
      // CR LF and LF CR count once.
      if (i + 1 < bytes_.size() && bytes_[i + 1] != bytes_[i] && (bytes_[i + 1] == '\r' || bytes_[i + 1] == '\n')) ++i;
      ++line;
    } else if (c != ' ' && c != '\t') {
      return line;
    }
  }
  return 0;
}

}  // namespace stagecheck

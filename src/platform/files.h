// Data files: the game's settings, stage and save files by file number, as lines of number and text items
// or as 16-bit binary integers. Every path is relative to the working directory.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/rounding.h"

namespace platform {

// ---- Paths and whole files ---------------------------------------------------------------------------
// The game writes folders with a backslash ("Stages\Stage1.lvl"): each one becomes "/"; letter case is kept.
// Every runtime open (data files, pictures, fonts, sounds) goes through this and nothing stricter, so the
// game's own names and the absolute paths of tools and tests open as given.
std::string gamePath(std::string_view path);
// A name that comes from inside a data file (a stage's background picture, anything a stage maker or a
// downloaded stage folder can write) must stay inside the game folder: gamePath of it, or nothing when it
// is absolute, has a ".." component or holds a NUL byte. Callers treat nothing as a failed load (an image
// handle of -1). Sub-folders ("Images\Autumn\hills.png") are fine. Symbolic links are followed as usual.
std::optional<std::string> confinedGamePath(std::string_view path);

// The largest file read whole (sounds, pictures): far beyond the game's own, well below what could hurt.
constexpr std::size_t kMaxWholeFile = std::size_t(64) << 20;
// The bytes of a regular file of at most kMaxWholeFile bytes; nothing when it is missing, unreadable,
// not a regular file (a folder, a FIFO, a device) or larger.
std::optional<std::vector<std::uint8_t>> readWholeFile(std::string_view path);
// True only for an existing regular file (a folder does not count).
bool fileExists(std::string_view path);
// Removes a file: 53 when it is missing, 75 when it cannot be removed.
void deleteFile(std::string_view path, std::source_location where = std::source_location::current());

// ---- Opening and closing -----------------------------------------------------------------------------
// Every open takes regular files only: a folder, a FIFO or a device of the file's name is refused at once
// with the mode's usual error (53 for input, 64 for output and binary), never waited on or read.
// Text input ends at kMaxDataFile bytes as if the file ended there, and a binary file being replaced
// keeps at most that many of its bytes: the game's own files hold a few hundred bytes, so only a damaged
// or hostile file (a sparse file of gigabytes, say) reaches the bound, and it costs a fraction of a
// second instead of minutes.
constexpr std::size_t kMaxDataFile = std::size_t(16) << 20;

enum class OpenMode {
  Input,   // text, read from the start; a missing file raises 53
  Output,  // text, created or emptied; a file that cannot be created raises 64
  Binary,  // read and write at a byte position from 1; created empty when missing
};

// How written data reaches the named file. Atomic: everything goes to a temporary file in the same
// folder, which starts empty and replaces the named file only when it is closed complete, so a crash, a
// kill or a full disk leaves the previous file as it was.
enum class Replace { InPlace, Atomic };

// The lowest file number not in use (from 1).
int freeFile();
// A failed open still takes the number until it is closed: reads and writes on it then do nothing,
// so one failure is reported once.
void openFile(std::string_view path, OpenMode mode, int file, Replace replace = Replace::InPlace,
              std::source_location where = std::source_location::current());
void closeFile(int file, std::source_location where = std::source_location::current());
// Closes every open file (an atomic file is committed); installing a backend starts with this.
void closeAllFiles();

// ---- Text items --------------------------------------------------------------------------------------
// Writes the value's number text, one blank, then carriage return and line feed.
void writeNumberText(int file, std::string_view numberText, std::source_location where = std::source_location::current());
template <class T>
  requires std::integral<T> || std::same_as<T, double>
void writeNumberLine(int file, T value, std::source_location where = std::source_location::current()) {
  writeNumberText(file, numberText(value), where);
}

namespace detail {
// Scans the next number item. False when nothing could be read (62 raised, or a failed open).
// An overflowing number comes back infinite.
bool scanNumber(int file, double& value, std::source_location where);
// Reports a number item too large for its target (6), naming the file it came from.
void raiseNumberOverflow(int file, std::source_location where);
}  // namespace detail

// Reads the next number item into `target`, rounding to the nearest integer (halves to even) for an
// integer target. Text that is no number reads as 0. The end of the file (62) or a value outside the
// target's range (6) is reported and leaves `target` as it was.
template <class T>
  requires std::integral<T> || std::same_as<T, double>
void readNumber(int file, T& target, std::source_location where = std::source_location::current()) {
  double value = 0;
  if (!detail::scanNumber(file, value, where)) return;
  if constexpr (std::same_as<T, double>) {
    if (std::isinf(value)) return detail::raiseNumberOverflow(file, where);
    target = value;
  } else {
    const double rounded = roundHalfEven(value);  // NaN never comes from the scanner
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max()))) {
      return detail::raiseNumberOverflow(file, where);
    }
    target = static_cast<T>(rounded);
  }
}

// Reads the next text item: quoted (commas and line ends kept) or up to the next comma or line end,
// without the blanks and tabs around it. At the end of the file the text is empty and 62 is raised.
void readText(int file, std::string& target, std::source_location where = std::source_location::current());

// ---- 16-bit binary integers --------------------------------------------------------------------------
// Byte positions count from 1; a new open starts at 1 and each read or write moves on by 2.
void setPosition(int file, std::int64_t byte, std::source_location where = std::source_location::current());
std::int64_t position(int file, std::source_location where = std::source_location::current());
// Little-endian, two's complement; writing past the end extends the file.
void writeInt16(int file, std::int16_t value, std::source_location where = std::source_location::current());
// Bytes beyond the end of the file read as 0, without an error.
std::int16_t readInt16(int file, std::source_location where = std::source_location::current());

// ---- Fixed-width text fields -------------------------------------------------------------------------
// Pads with blanks to the width, or keeps only the first `width` characters.
std::string fixedWidth(std::string_view text, std::size_t width);

// A record field of exactly N characters, such as a 16-character name in a stage record.
template <std::size_t N>
class FixedText {
 public:
  FixedText() : text_(N, ' ') {}
  FixedText(std::string_view text) : text_(fixedWidth(text, N)) {}  // implicit: set from a text like a string
  FixedText& operator=(std::string_view text) {
    text_ = fixedWidth(text, N);
    return *this;
  }
  std::string_view view() const { return text_; }
  const std::string& str() const { return text_; }
  friend bool operator==(const FixedText&, const FixedText&) = default;

 private:
  std::string text_;  // always N characters
};

}  // namespace platform

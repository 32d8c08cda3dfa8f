// The run journal's file: a header (build, command line, start files) and a stream of entries, compressed,
// written as the run goes and read back entry by entry.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::journal {

// What one entry tells. The game thread's queries come back in the order it asked them, so an entry
// carries only the answer; its place in the stream says which query it answers.
enum class Kind : std::uint8_t {
  Clock = 1,          // a millisecond reading
  PreciseClock = 2,   // a reading with the fraction of a millisecond
  TimeOfDay = 3,      // microseconds since 1970
  NoMouseEvent = 4,   // the mouse queue was empty
  MouseEvent = 5,     // the pointer and buttons of the event taken
  Key = 6,            // a key read without waiting (0: none)
  WaitedKey = 7,      // the key a wait returned
  Handler = 8,        // a timer slot's handler ran, at a counted check point
  Quit = 9,           // the window closed: the check point ended the program
  SoundPlaying = 10,  // a sound query's answer
  WindowMode = 11,    // the full-screen mode the window reported
  Minimised = 12,     // whether the window was minimised
  ErrorAnswer = 13,   // the player's answer to a runtime error: continue or end
  Checksum = 14,      // a presented frame's number and the checksum of its pixels
  End = 15,           // the run ended: exit status, frames presented, checksum of the last frame
  Stopped = 16,       // as End, for a run stopped from outside the game (a runner's time limit)
};

// The flag on a clock reading made while the runtime waited (a sleep, a key wait): the wait presented
// automatically there, and a replay must present there too.
inline constexpr std::uint8_t kDuringWait = 0x80;

struct Entry {
  Kind kind{};
  bool duringWait = false;
  std::int64_t number = 0;     // clocks (ms, µs), key codes, slot numbers, statuses, modes, yes/no answers
  double precise = 0;          // PreciseClock
  float x = 0, y = 0;          // MouseEvent
  int buttons = 0;             // MouseEvent
  std::uint64_t checkPoint = 0;  // Handler, Quit: check points passed since the run began
  std::uint64_t frame = 0;     // Checksum, End
  std::uint64_t checksum = 0;  // Checksum, End
};

struct StartFile {
  std::string path;                 // in the game folder, as the game names it
  std::optional<std::string> bytes;  // none: the file did not exist
};

struct Header {
  std::string build;                    // the identity of the build that recorded it
  std::vector<std::string> arguments;   // the game's command line after the program name
  bool sound = false;                   // a sound device was open (without one every sound handle is 0)
  std::vector<StartFile> files;         // the settings and save files as the run found them
};

// The limits a reader holds a journal to: a hand-made one cannot make it allocate much.
inline constexpr std::size_t kMaxArguments = 64;
inline constexpr std::size_t kMaxArgumentBytes = 4096;
inline constexpr std::size_t kMaxStartFiles = 8;
inline constexpr std::size_t kMaxStartFileBytes = std::size_t(1) << 20;

// Writes a journal file as the run goes. Entries collect in memory and go to the file compressed at
// every flush; each flush ends on a whole compressed block, so a file cut anywhere afterwards (a crash,
// a kill, a full disk) still reads back up to the last entry before the cut. A failed write is said once
// on standard error and the journal stops; the run goes on.
class Writer {
 public:
  Writer(std::string path, const Header& header);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool ok() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  void add(const Entry& entry);
  // Compresses what collected and hands it to the file.
  void flush();
  // Ends the compressed stream (with its check value) and closes the file.
  void close();

 private:
  void deflateOut(int mode);
  void fail(const char* what);

  std::string path_;
  std::FILE* file_ = nullptr;
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<std::uint8_t> pending_;
  std::int64_t lastClockMs_ = 0;
  std::uint64_t lastCheckPoint_ = 0;
  std::uint64_t lastFrame_ = 0;
  std::int64_t lastPreciseNs_ = 0;
};

// Reads a journal back. Every failure is a sentence saying what is wrong with the file (its name is the
// caller's to add): not a journal, damaged, or a value no run can produce.
class Reader {
 public:
  // Opens the file and reads its header; nothing when it cannot, with the reason in `error`.
  static std::unique_ptr<Reader> open(const std::string& path, std::string& error);
  // The same from bytes in memory (the fuzzer's way in).
  static std::unique_ptr<Reader> fromBytes(std::vector<std::uint8_t> bytes, std::string& error);
  ~Reader();

  const Header& header() const { return header_; }
  // The next entry without taking it; nothing once the entries run out (an end entry, or the last
  // complete one before a cut). A damaged stream also gives nothing, and error() then says why.
  const Entry* peek();
  void take() {
    peeked_.reset();
    ++taken_;
  }
  // Entries decoded (taken or peeked) so far, and taken so far.
  std::uint64_t entriesRead() const { return entries_; }
  std::uint64_t entriesTaken() const { return taken_; }
  const std::string& error() const { return error_; }
  // True when the stream ended as a finished run's journal does (its end entry and the check value).
  bool finished() const { return finished_; }

 private:
  Reader();
  bool fill(std::size_t wanted);
  bool readHeader();
  std::optional<Entry> decode();

  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<std::uint8_t> compressed_;
  std::vector<std::uint8_t> plain_;  // decompressed bytes not yet decoded
  std::size_t at_ = 0;
  bool streamEnded_ = false;
  bool finished_ = false;
  Header header_;
  std::optional<Entry> peeked_;
  std::uint64_t entries_ = 0;
  std::uint64_t taken_ = 0;
  std::string error_;
  std::int64_t lastClockMs_ = 0;
  std::uint64_t lastCheckPoint_ = 0;
  std::uint64_t lastFrame_ = 0;
  std::int64_t lastPreciseNs_ = 0;
};

// The magic the file starts with, before the compressed stream.
inline constexpr char kMagic[] = "VORLUNDE JOURNAL 1\n";

}  // namespace platform::journal

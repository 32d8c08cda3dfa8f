// Data files by number: opening, the text item readers, number lines, 16-bit binary integers and the
// atomic replacement of a file.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/journal.h"
#include "platform/timers.h"

namespace platform {
namespace {

constexpr int kEndOfFile = -1;
constexpr unsigned char kEndOfFileMark = 26;  // ends the text wherever it stands, never read past

// Numbers are kept to this many significant digits; more cannot change the nearest 64-bit float
// (the digits beyond only decide whether the value lies above a halfway point, kept as one extra 1).
constexpr std::size_t kMaxSignificantDigits = 800;
// A text item keeps at most this many characters; the rest of a longer item is skipped, so a damaged
// file of one endless line costs no more memory than this.
constexpr std::size_t kMaxTextItem = 32767;
// Exponents are held up to this: beyond the float range, yet larger than the digit count of any file,
// so a million digits followed by D-1000000 still read as what they say.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

// An open descriptor, closed when its owner goes away.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// A temporary file that has not replaced its named file yet: removed when its owner goes away, so a
// write abandoned half-way (the player ended the program after an error) leaves nothing behind.
class Temporary {
 public:
  Temporary() = default;
  Temporary(Temporary&& other) noexcept : path_(std::exchange(other.path_, {})), lock_(std::move(other.lock_)) {}
  Temporary& operator=(Temporary&& other) noexcept {
    if (this != &other) {
      remove();
      path_ = std::exchange(other.path_, {});
      lock_ = std::move(other.lock_);
    }
    return *this;
  }
  ~Temporary() { remove(); }
  // `lock` holds the file's lock, which tells a later writer that this one is still alive.
  void name(std::string path, Descriptor lock) {
    path_ = std::move(path);
    lock_ = std::move(lock);
  }
  const std::string& path() const { return path_; }
  bool active() const { return !path_.empty(); }
  void keep() {  // it has been renamed into place
    path_.clear();
    lock_.reset();
  }
  void remove() {
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
    lock_.reset();
  }

 private:
  std::string path_;
  Descriptor lock_;
};

struct OpenFile {
  OpenMode mode = OpenMode::Input;
  bool failed = false;  // the open failed and was reported: everything on this number does nothing
  std::string path;     // the named file
  Temporary temp;       // atomic replacement: the data goes here until the file is closed
  Descriptor fd;
  int writeError = 0;   // the first errno of a failed write, reported when the file is closed

  // Text input: the unread part of the file, refilled in blocks, and how much of it has been read.
  std::vector<unsigned char> buffer;
  std::size_t next = 0, filled = 0;
  std::size_t consumed = 0;  // never beyond kMaxDataFile
  bool drained = false;

  // Text output: written lines not yet handed to the file.
  std::string pending;

  // Binary: the byte number (from 1) of the next read or write.
  std::int64_t position = 1;
};

std::map<int, OpenFile> openFiles;  // whole run: the files open now, by number

// ---- Low-level I/O -----------------------------------------------------------------------------------

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void flushPending(OpenFile& f) {
  if (!f.pending.empty() && f.writeError == 0 && !writeAll(f.fd.get(), f.pending.data(), f.pending.size())) {
    f.writeError = errno;
  }
  f.pending.clear();
}

// The mode a new file gets from the process's file-creation mask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A replacement whose program was killed before the rename leaves its temporary file (".name.XXXXXX")
// behind. A writer keeps its temporary file locked while it lives, so one that can be locked is left
// over, and goes.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = "." + name + ".";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate.size() != prefix.size() + 6 || !candidate.starts_with(prefix)) continue;
    if (!std::all_of(candidate.begin() + std::ptrdiff_t(prefix.size()), candidate.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    const std::string path = folder + std::string(candidate);
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info{};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// A temporary file beside `path`, locked, with the mode the replaced file has (or a new file would get).
// Returns its descriptor, or -1.
Descriptor createTemporary(const std::string& path, Temporary& temp) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  removeStaleTemporaries(folder, name);
  std::string pattern;
  Descriptor fd;
  for (int attempt = 0; attempt < 3 && !fd.valid(); ++attempt) {
    pattern = folder + "." + name + ".XXXXXX";
    fd = Descriptor(::mkstemp(pattern.data()));
    if (!fd.valid()) return fd;
    // Another writer's clean-up may have taken it in the instant before the lock: then take another.
    struct stat self{};
    if (::flock(fd.get(), LOCK_EX) != 0 || ::fstat(fd.get(), &self) != 0 || self.st_nlink == 0) fd.reset();
  }
  if (!fd.valid()) return fd;
  struct stat existing{};
  const bool replacing = ::stat(path.c_str(), &existing) == 0;
  if (replacing && ::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
    // Only root may give a file away; anyone else keeps at least the group where they belong to it.
    [[maybe_unused]] const int kept = ::fchown(fd.get(), static_cast<uid_t>(-1), existing.st_gid);
  }
  ::fchmod(fd.get(), replacing ? (existing.st_mode & 07777) : newFileMode());  // after chown, which may clear bits
  temp.name(pattern, Descriptor(::dup(fd.get())));  // the lock lasts until the rename, after the data is closed
  return fd;
}

// A replacement goes through the folder, which the file's own protection does not cover, so the file
// must allow being written just as an in-place write needs: opening it for writing (which changes
// nothing) succeeds, refused for a read-only or immutable file. Root may open any file that is not
// immutable, so a file whose mode lets nobody write it is refused too: the owner made it read-only.
bool mayBeReplaced(const std::string& path, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return false;
  return Descriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)).valid();
}

// Makes the temporary file the named one. The data and then the folder entry are forced to the disk,
// so after a power cut the name holds either the old file or the whole new one.
bool commitReplacement(OpenFile& f) {
  const bool synced = f.writeError == 0 && ::fsync(f.fd.get()) == 0;
  f.fd.reset();
  if (!synced || ::rename(f.temp.path().c_str(), f.path.c_str()) != 0) {
    f.temp.remove();
    return false;
  }
  f.temp.keep();
  const int folder = ::open(folderOf(f.path).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

// Opens `path` only when it is a regular file: O_NONBLOCK keeps the open of a FIFO from waiting for its
// other end (it has no effect on a regular file), and what the descriptor names is checked before any
// read. An invalid descriptor for anything else; errno tells a missing file from a refused one.
// `status`, when given, receives what fstat said of the file.
Descriptor openRegular(const std::string& path, int flags, mode_t mode = 0, struct stat* status = nullptr) {
  Descriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  struct stat own{};
  struct stat& info = status ? *status : own;
  if (fd.valid() && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
    fd.reset();
    errno = EINVAL;
  }
  return fd;
}

// ---- Finding a file ----------------------------------------------------------------------------------

// The open file of a number in the given modes; misuse (a number not open, or open in another mode)
// is reported as an illegal function call.
OpenFile* fileFor(int file, std::initializer_list<OpenMode> modes, std::source_location where) {
  const auto it = openFiles.find(file);
  if (it == openFiles.end()) {
    raiseError(kIllegalFunctionCall, "file number " + std::to_string(file) + " is not open", where);
    return nullptr;
  }
  OpenFile& f = it->second;
  if (f.failed) return nullptr;
  if (std::find(modes.begin(), modes.end(), f.mode) == modes.end()) {
    raiseError(kIllegalFunctionCall, "file number " + std::to_string(file) + " is open in another mode", where);
    return nullptr;
  }
  return &f;
}

// ---- Text input --------------------------------------------------------------------------------------

// Reads bytes of an input file one at a time; the end-of-file mark 26 looks like the end and stays.
class TextInput {
 public:
  explicit TextInput(OpenFile& f) : f_(f) {}

  int peek() {
    if (f_.next == f_.filled && !refill()) return kEndOfFile;
    const unsigned char c = f_.buffer[f_.next];
    return c == kEndOfFileMark ? kEndOfFile : c;
  }
  int get() {
    const int c = peek();
    if (c != kEndOfFile) ++f_.next;
    return c;
  }

  static bool isLineEnd(int c) { return c == '\r' || c == '\n'; }

  // One line end: CR LF and LF CR count as one, and so does a lone CR or LF.
  void consumeLineEnd() {
    const int first = get();
    const int second = peek();
    if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) get();
  }
  // Everything up to and including the next comma or line end.
  void skipPastSeparator() {
    for (int c = peek(); c != kEndOfFile; c = peek()) {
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
  // After an item: a comma or line end is consumed; blanks too, with a comma or line end behind them,
  // but a blank alone also separates items; anything else starts junk skipped up to the separator.
  void finishItem() {
    int c = peek();
    if (c == ' ') {
      while (peek() == ' ') get();
      c = peek();
      if (c != ',' && !isLineEnd(c)) return;
    }
    if (c == ',') {
      get();
    } else if (isLineEnd(c)) {
      consumeLineEnd();
    } else if (c != kEndOfFile) {
      skipPastSeparator();
    }
  }

 private:
  // The bytes past kMaxDataFile are never read: the input ends there as at the end of the file.
  bool refill() {
    if (f_.drained) return false;
    if (f_.buffer.empty()) f_.buffer.resize(65536);
    const std::size_t wanted = std::min(f_.buffer.size(), kMaxDataFile - f_.consumed);
    for (;;) {
      const ssize_t got = wanted == 0 ? 0 : ::read(f_.fd.get(), f_.buffer.data(), wanted);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {  // a read error ends the input like the end of the file
        f_.drained = true;
        return false;
      }
      f_.next = 0;
      f_.filled = static_cast<std::size_t>(got);
      f_.consumed += f_.filled;
      return true;
    }
  }

  OpenFile& f_;
};

bool isDigit(int c) { return c >= '0' && c <= '9'; }

int digitValue(int c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// &H and &O numbers: up to 16 bits they are 16-bit two's complement (&HFFFF is -1), up to 32 bits
// 32-bit two's complement; longer ones do not fit any integer and come back as an overflow.
double scanRadix(TextInput& in, int radix) {
  std::uint64_t value = 0;
  bool tooLong = false;
  while (digitValue(in.peek()) < radix) {
    const int digit = digitValue(in.get());
    if (value > (std::uint64_t{0xFFFFFFFF} - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(radix)) {
      tooLong = true;
    } else {
      value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    }
  }
  if (tooLong) return HUGE_VAL;
  if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The longest prefix that forms a number: sign, digits, one point, an exponent after D, d, E or e.
double scanDecimal(TextInput& in) {
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.get() == '-';
  if (!negative && in.peek() == '&') {
    in.get();
    const int kind = in.peek();
    const bool hex = kind == 'H' || kind == 'h';
    if (!hex && kind != 'O' && kind != 'o') return 0;  // a lone & is no number; the separator rule skips it
    in.get();
    return scanRadix(in, hex ? 16 : 8);
  }

  // value = significant digits × 10^scale
  std::string significant;
  std::int64_t scale = 0;
  bool droppedNonZero = false;
  auto takeDigit = [&](int c, bool fraction) {
    if (significant.empty() && c == '0') {
      if (fraction) --scale;
    } else if (significant.size() < kMaxSignificantDigits) {
      significant += static_cast<char>(c);
      if (fraction) --scale;
    } else {
      if (!fraction) ++scale;
      droppedNonZero |= c != '0';
    }
  };
  while (isDigit(in.peek())) takeDigit(in.get(), false);
  if (in.peek() == '.') {
    in.get();
    while (isDigit(in.peek())) takeDigit(in.get(), true);
  }
  const int marker = in.peek();
  if (marker == 'D' || marker == 'd' || marker == 'E' || marker == 'e') {
    in.get();
    bool negativeExponent = false;
    if (in.peek() == '+' || in.peek() == '-') negativeExponent = in.get() == '-';
    std::int64_t exponent = 0;
    while (isDigit(in.peek())) exponent = std::min(exponent * 10 + (in.get() - '0'), kExponentLimit);
    scale += negativeExponent ? -exponent : exponent;
  }
  if (significant.empty()) return 0;
  if (droppedNonZero) {  // just above the kept digits: decides halfway cases the right way
    significant += '1';
    --scale;
  }

  // Orders of magnitude beyond the float range are decided here, so the conversion never sees them.
  const std::int64_t magnitude = scale + static_cast<std::int64_t>(significant.size());
  double value = 0;
  if (magnitude > 400) {
    value = HUGE_VAL;
  } else if (magnitude >= -400) {
    const std::string text = significant + "e" + std::to_string(scale);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) value = magnitude > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace

// ---- Paths and whole files ---------------------------------------------------------------------------

std::string gamePath(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::optional<std::string> confinedGamePath(std::string_view path) {
  std::string result = gamePath(path);
  if (result.empty() || result.front() == '/' || result.find('\0') != std::string::npos) return std::nullopt;
  for (std::size_t at = 0; at <= result.size();) {
    const std::size_t end = std::min(result.find('/', at), result.size());
    if (std::string_view(result).substr(at, end - at) == "..") return std::nullopt;
    at = end + 1;
  }
  return result;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(std::string_view path) {
  struct stat info{};
  const Descriptor fd = openRegular(gamePath(path), O_RDONLY, 0, &info);
  if (!fd.valid() || info.st_size < 0 || std::uint64_t(info.st_size) > kMaxWholeFile) return std::nullopt;
  // The file may change while it is read: take what is there, but never more than the limit.
  std::vector<std::uint8_t> bytes(std::size_t(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > kMaxWholeFile) return std::nullopt;
      bytes.resize(std::min(bytes.size() * 2, kMaxWholeFile + 1));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += std::size_t(got);
  }
  bytes.resize(filled);
  return bytes;
}

bool fileExists(std::string_view path) {
  struct stat info{};
  return ::stat(gamePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void deleteFile(std::string_view path, std::source_location where) {
  checkPoint();
  const std::string name = gamePath(path);
  if (::unlink(name.c_str()) == 0) return;
  raiseError(errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kPathFileAccess, name, where);
}

// ---- Opening and closing -----------------------------------------------------------------------------

int freeFile() {
  int file = 1;
  for (const auto& [number, f] : openFiles) {
    if (number != file) break;
    ++file;
  }
  return file;
}

void openFile(std::string_view path, OpenMode mode, int file, Replace replace, std::source_location where) {
  checkPoint();
  if (file < 1 || file > std::numeric_limits<std::int16_t>::max() || openFiles.contains(file)) {
    raiseError(kIllegalFunctionCall, "file number " + std::to_string(file) + " cannot be opened", where);
    return;
  }
  OpenFile f;
  f.mode = mode;
  f.path = gamePath(path);

  int failure = 0;
  if (mode == OpenMode::Input) {
    f.fd = openRegular(f.path, O_RDONLY);
    if (!f.fd.valid()) {  // a folder, a FIFO or a device of that name is no file either
      failure = errno == ENOENT || errno == ENOTDIR || errno == EINVAL ? kFileNotFound : kPathFileAccess;
    }
  } else {
    struct stat info{};
    const bool exists = ::stat(f.path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
      failure = kBadFileName;
    } else if (replace == Replace::Atomic && exists && !mayBeReplaced(f.path, info)) {
      failure = kBadFileName;  // as writing it in place would be refused
    } else if (replace == Replace::Atomic) {
      f.fd = createTemporary(f.path, f.temp);
      // The replacement starts empty and holds exactly what is written: nothing of a longer old file
      // survives behind it.
      if (!f.fd.valid()) failure = kBadFileName;
    } else {
      const int flags = mode == OpenMode::Output ? O_WRONLY | O_CREAT | O_TRUNC : O_RDWR | O_CREAT;
      f.fd = openRegular(f.path, flags, 0666);  // also when something took the name since the look above
      if (!f.fd.valid()) failure = kBadFileName;
    }
  }

  if (failure != 0) {
    OpenFile failed;  // `f` closes and removes what it made on the way out
    failed.mode = mode;
    failed.failed = true;
    openFiles.emplace(file, std::move(failed));
    raiseError(failure, f.path, where);
    return;
  }
  openFiles.emplace(file, std::move(f));
}

namespace {

// Finishes a file; false when written data could not be kept (a full disk, a failed replacement).
bool finish(OpenFile& f) {
  if (f.failed || !f.fd.valid()) return true;
  if (f.mode == OpenMode::Output) flushPending(f);
  if (f.temp.active()) return commitReplacement(f);
  f.fd.reset();
  return f.writeError == 0;
}

}  // namespace

void closeFile(int file, std::source_location where) {
  const auto it = openFiles.find(file);
  if (it == openFiles.end()) return;  // closing a number not in use does nothing
  OpenFile f = std::move(it->second);
  openFiles.erase(it);
  if (!finish(f)) raiseError(kPathFileAccess, f.path, where);
  journal::hooks::fileClosed();  // a stage's end or saved settings: the journal goes to disk too
}

void closeAllFiles() {
  while (!openFiles.empty()) {
    OpenFile f = std::move(openFiles.begin()->second);
    openFiles.erase(openFiles.begin());
    finish(f);
  }
}

// ---- Text items --------------------------------------------------------------------------------------

void writeNumberText(int file, std::string_view text, std::source_location where) {
  OpenFile* f = fileFor(file, {OpenMode::Output}, where);
  if (!f) return;
  f->pending += text;
  f->pending += " \r\n";
  if (f->pending.size() >= 65536) flushPending(*f);
}

bool detail::scanNumber(int file, double& value, std::source_location where) {
  checkPoint();
  OpenFile* f = fileFor(file, {OpenMode::Input}, where);
  if (!f) return false;
  TextInput in(*f);
  while (in.peek() == ' ') in.get();
  if (in.peek() == kEndOfFile) {
    raiseError(kInputPastEnd, f->path, where);
    return false;
  }
  value = scanDecimal(in);
  in.finishItem();
  return true;
}

void detail::raiseNumberOverflow(int file, std::source_location where) {
  const auto it = openFiles.find(file);
  raiseError(kOverflow, it == openFiles.end() ? std::string() : it->second.path, where);
}

void readText(int file, std::string& target, std::source_location where) {
  checkPoint();
  OpenFile* f = fileFor(file, {OpenMode::Input}, where);
  if (!f) return;
  TextInput in(*f);
  while (in.peek() == ' ' || in.peek() == '\t') in.get();
  if (in.peek() == kEndOfFile) {
    target.clear();
    raiseError(kInputPastEnd, f->path, where);
    return;
  }
  std::string text;
  auto keep = [&](int c) {
    if (text.size() < kMaxTextItem) text += static_cast<char>(c);
  };
  if (in.peek() == '"') {
    in.get();
    for (int c = in.get(); c != kEndOfFile && c != '"'; c = in.get()) keep(c);
    in.skipPastSeparator();
  } else {
    for (int c = in.peek(); c != kEndOfFile && c != ',' && !TextInput::isLineEnd(c); c = in.peek()) keep(in.get());
    const auto last = text.find_last_not_of(" \t");
    text.erase(last == std::string::npos ? 0 : last + 1);
    if (in.peek() == ',') {
      in.get();
    } else if (TextInput::isLineEnd(in.peek())) {
      in.consumeLineEnd();
    }
  }
  target = std::move(text);
}

// ---- 16-bit binary integers --------------------------------------------------------------------------

namespace {
// Past the last position a file can have, the position stays put rather than wrap round.
void advance(OpenFile& f) {
  if (f.position <= std::numeric_limits<std::int64_t>::max() - 2) f.position += 2;
}
}  // namespace

void setPosition(int file, std::int64_t byte, std::source_location where) {
  OpenFile* f = fileFor(file, {OpenMode::Binary}, where);
  if (!f) return;
  if (byte < 1) return raiseError(kBadRecordNumber, f->path, where);
  f->position = byte;
}

std::int64_t position(int file, std::source_location where) {
  OpenFile* f = fileFor(file, {OpenMode::Binary}, where);
  return f ? f->position : 1;
}

void writeInt16(int file, std::int16_t value, std::source_location where) {
  checkPoint();
  OpenFile* f = fileFor(file, {OpenMode::Binary}, where);
  if (!f) return;
  const auto bits = static_cast<std::uint16_t>(value);
  const unsigned char bytes[2] = {static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>(bits >> 8)};
  if (::pwrite(f->fd.get(), bytes, 2, f->position - 1) != 2 && f->writeError == 0) f->writeError = errno ? errno : EIO;
  advance(*f);
}

std::int16_t readInt16(int file, std::source_location where) {
  checkPoint();
  OpenFile* f = fileFor(file, {OpenMode::Binary}, where);
  if (!f) return 0;
  unsigned char bytes[2] = {0, 0};
  std::size_t got = 0;
  while (got < 2) {
    const ssize_t n = ::pread(f->fd.get(), bytes + got, 2 - got, f->position - 1 + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // past the end: the missing bytes stay 0
    got += static_cast<std::size_t>(n);
  }
  advance(*f);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// ---- Fixed-width text fields -------------------------------------------------------------------------

std::string fixedWidth(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

}  // namespace platform

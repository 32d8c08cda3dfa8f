// The journal file's encoding: variable-length numbers, one kind byte per entry, deflate with a sync flush.
#include "platform/journal_format.h"

#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace platform::journal {
namespace {

// A journal of ten hours is a few tens of megabytes; more is no journal this game wrote.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
// The longest entry: a kind byte, two ten-byte numbers and an eight-byte checksum.
constexpr std::size_t kLongestEntry = 40;
// Mouse events come in screen pixels; a full-screen mode maps them near the screen, never this far.
constexpr float kFarthestPointer = 100000;
// Highest key code decode() accepts in a Key or WaitedKey entry; it turns down a larger one and
// reading stops there.
constexpr std::int64_t kHighestKey = 0xFFFF;
constexpr std::int64_t kHighestSlot = 1'000'000;

// Folds the sign into the lowest bit so that small steps either way stay small numbers and take
// one byte in putNumber: 0, -1, 1, -2 become 0, 1, 2, 3. unzigzag() undoes it exactly.
std::uint64_t zigzag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t unzigzag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// Seven bits per byte, lowest group first, with the top bit set while more follow. 300 goes out as
// 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and then 300 >> 7 = 2. A full 64-bit
// value takes ten bytes.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Lowest byte first whatever the machine's own order, to match Cursor::fixed().
void putFixed(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putString(std::vector<std::uint8_t>& out, const std::string& s) {
  putNumber(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

// The real clock's fractional readings are whole nanoseconds divided by a million; those travel as a
// nanosecond difference, anything else as the double's own bits.
std::optional<std::int64_t> exactNanoseconds(double ms) {
  // Below 9.0e12 ms the product stays under 9.0e18, which fits a signed 64-bit integer. The
  // negated test also turns away a NaN, for which every comparison is false.
  if (!(std::abs(ms) < 9.0e12)) return std::nullopt;
  const auto ns = static_cast<std::int64_t>(std::llround(ms * 1e6));
  // The same division decode() does, so a nanosecond count is used only when the reader will
  // arrive at an equal double.
  if (static_cast<double>(ns) / 1e6 != ms) return std::nullopt;
  return ns;
}

// Reads from a byte range; any read past its end marks the cursor short.
struct Cursor {
  const std::uint8_t* at;
  const std::uint8_t* end;
  bool shortOfBytes = false;
  bool overlong = false;

  std::uint8_t byte() {
    if (at == end) {
      shortOfBytes = true;
      return 0;
    }
    return *at++;
  }
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      const std::uint8_t b = byte();
      if (shortOfBytes) return 0;
      // The tenth byte holds only bit 63, so it may be 0 or 1; anything more would not fit 64
      // bits.
      if (shift == 63 && b > 1) overlong = true;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    overlong = true;
    return 0;
  }
  std::uint64_t fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return v;
  }
};

}  // namespace

// ---- Writing -----------------------------------------------------------------------------------------

struct Writer::Stream {
  // The zeroed struct matters: zlib reads its allocator fields when the stream is set up, and null
  // there means its default ones.
  z_stream z{};
};

// Writes the magic uncompressed, then sends the header through the same compressed stream the
// entries follow in. The order and form of the fields here must match readHeader() step for step.
// When the file can't be set up, file_ ends up null, ok() is false and later calls do nothing.
Writer::Writer(std::string path, const Header& header) : path_(std::move(path)), stream_(std::make_unique<Stream>()) {
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) {
    std::fprintf(stderr, "vorlunde: cannot write the journal %s (%s); the game plays on without it\n", path_.c_str(),
                 std::strerror(errno));
    return;
  }
  if (deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    fail("no memory to compress");
    return;
  }
  if (std::fwrite(kMagic, 1, sizeof kMagic - 1, file_) != sizeof kMagic - 1) {
    fail(std::strerror(errno));
    return;
  }
  putString(pending_, header.build);
  putNumber(pending_, header.arguments.size());
  for (const std::string& a : header.arguments) putString(pending_, a);
  // A single byte of 0 or 1 is also how putNumber would write it, which is why the reader can take
  // flags with its number().
  pending_.push_back(header.sound ? 1 : 0);
  putNumber(pending_, header.files.size());
  for (const StartFile& f : header.files) {
    putString(pending_, f.path);
    pending_.push_back(f.bytes ? 1 : 0);
    if (f.bytes) putString(pending_, *f.bytes);
  }
  // Puts the header in the file before any entry, so a run that dies early still leaves a journal
  // that opens.
  flush();
}

Writer::~Writer() { close(); }

// Encodes one entry into pending_. Clocks, check points and checksum frames are written as steps
// from the previous one, so the last* fields must move exactly as they do in decode(); a change to
// one side without the other shifts every later value.
void Writer::add(const Entry& e) {
  if (!file_) return;
  const auto kindByte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) | (e.duringWait ? kDuringWait : 0));
  pending_.push_back(kindByte);
  switch (e.kind) {
    case Kind::Clock:
      // After a reading of 1000, one of 1016 is the step 16, stored as 32 in one byte.
      putNumber(pending_, zigzag(e.number - lastClockMs_));
      lastClockMs_ = e.number;
      break;
    case Kind::PreciseClock:
      if (const auto ns = exactNanoseconds(e.precise)) {
        // The lowest bit says which form follows: 0 for a nanosecond step, 1 for raw bits. From
        // 16.0 to 16.5 ms the step is 500000, zigzag makes it 1000000, and the shift 2000000.
        putNumber(pending_, zigzag(*ns - lastPreciseNs_) << 1);
        lastPreciseNs_ = *ns;
      } else {
        // The raw form leaves lastPreciseNs_ alone, and so does the reader, so the next step still
        // counts from the last nanosecond reading.
        putNumber(pending_, 1);
        putFixed(pending_, std::bit_cast<std::uint64_t>(e.precise), 8);
      }
      break;
    case Kind::TimeOfDay: putNumber(pending_, zigzag(e.number)); break;
    case Kind::NoMouseEvent: break;
    case Kind::MouseEvent:
      putFixed(pending_, std::bit_cast<std::uint32_t>(e.x), 4);
      putFixed(pending_, std::bit_cast<std::uint32_t>(e.y), 4);
      pending_.push_back(static_cast<std::uint8_t>(e.buttons));
      break;
    case Kind::Key:
    case Kind::WaitedKey: putNumber(pending_, static_cast<std::uint64_t>(e.number)); break;
    // A handler that came due while another ran belongs to an earlier check point: the step may be back.
    case Kind::Handler:
      // The subtraction is unsigned and wraps, and the cast turns it back into a signed step:
      // check point 7 after 9 gives -2, stored as 3.
      putNumber(pending_, zigzag(static_cast<std::int64_t>(e.checkPoint - lastCheckPoint_)));
      putNumber(pending_, static_cast<std::uint64_t>(e.number));
      lastCheckPoint_ = e.checkPoint;
      break;
    case Kind::Quit:
      putNumber(pending_, zigzag(static_cast<std::int64_t>(e.checkPoint - lastCheckPoint_)));
      lastCheckPoint_ = e.checkPoint;
      break;
    case Kind::SoundPlaying:
    case Kind::WindowMode:
    case Kind::Minimised:
    case Kind::ErrorAnswer: pending_.push_back(static_cast<std::uint8_t>(e.number)); break;
    case Kind::Checksum:
      // A plain step without zigzag, suited to frame numbers that rise: 60 after 30 is stored as
      // 30, in one byte. End and Stopped carry the whole frame number instead.
      putNumber(pending_, e.frame - lastFrame_);
      putFixed(pending_, e.checksum, 8);
      lastFrame_ = e.frame;
      break;
    case Kind::End:
    case Kind::Stopped:
      putNumber(pending_, zigzag(e.number));
      putNumber(pending_, e.frame);
      putFixed(pending_, e.checksum, 8);
      break;
  }
  // Keeps pending_ from growing between flushes. Without a flush zlib may hold these bytes back,
  // so they are not yet sure to be in the file.
  if (pending_.size() >= 64 * 1024) deflateOut(Z_NO_FLUSH);
}

// Feeds all of pending_ to zlib and writes out what it produces. `mode` decides how much must come
// out: whatever zlib likes, everything so far, or the stream's end.
void Writer::deflateOut(int mode) {
  if (!file_) return;
  z_stream& z = stream_->z;
  z.next_in = pending_.data();
  z.avail_in = static_cast<uInt>(pending_.size());
  std::uint8_t out[16384];
  int status = Z_OK;
  do {
    z.next_out = out;
    z.avail_out = sizeof out;
    status = deflate(&z, mode);
    const std::size_t produced = sizeof out - z.avail_out;
    if (produced > 0 && std::fwrite(out, 1, produced, file_) != produced) {
      fail(std::strerror(errno));
      return;
    }
  } while (z.avail_out == 0 || (mode == Z_FINISH && status != Z_STREAM_END));
  pending_.clear();
  if (mode != Z_NO_FLUSH && std::fflush(file_) != 0) fail(std::strerror(errno));
}

void Writer::flush() { deflateOut(Z_SYNC_FLUSH); }

void Writer::close() {
  if (!file_) return;
  deflateOut(Z_FINISH);
  // deflateOut() may have failed and closed the file already, hence the second look at file_.
  if (file_ && std::fclose(file_) != 0) {
    // fclose gives up the handle even when it reports an error, so it is cleared first to keep
    // fail() from closing it again.
    file_ = nullptr;
    fail(std::strerror(errno));
  }
  file_ = nullptr;
  deflateEnd(&stream_->z);
}

// The null file_ left here is what makes add(), deflateOut() and close() return at once from then
// on, so the message is not repeated for each entry.
void Writer::fail(const char* what) {
  std::fprintf(stderr, "vorlunde: writing the journal %s failed (%s); the game plays on without it\n", path_.c_str(), what);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  deflateEnd(&stream_->z);
}

// ---- Reading -----------------------------------------------------------------------------------------

struct Reader::Stream {
  z_stream z{};
  // Set once inflateInit has succeeded, so the destructor ends only a stream that was begun.
  bool open = false;
  ~Stream() {
    if (open) inflateEnd(&z);
  }
};

Reader::Reader() : stream_(std::make_unique<Stream>()) {}
Reader::~Reader() = default;

std::unique_ptr<Reader> Reader::open(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = std::string("cannot be read (") + std::strerror(errno) + ")";
    return nullptr;
  }
  // The file was opened at its end, so the position is its size. A failed tellg gives -1, which
  // becomes a huge size and is refused by the limit below.
  const auto size = static_cast<std::size_t>(in.tellg());
  if (size > kMaxFileBytes) {
    error = "is too large to be a journal";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(size);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) {
    error = "cannot be read";
    return nullptr;
  }
  return fromBytes(std::move(bytes), error);
}

std::unique_ptr<Reader> Reader::fromBytes(std::vector<std::uint8_t> bytes, std::string& error) {
  constexpr std::size_t kMagicLength = sizeof kMagic - 1;
  if (bytes.size() < kMagicLength || std::memcmp(bytes.data(), kMagic, kMagicLength) != 0) {
    error = "is not a journal of this game";
    return nullptr;
  }
  std::unique_ptr<Reader> reader(new Reader());
  // The bytes move into the reader before next_in points at them, because zlib goes on reading
  // from them for as long as entries are decoded.
  reader->compressed_ = std::move(bytes);
  z_stream& z = reader->stream_->z;
  if (inflateInit(&z) != Z_OK) {
    error = "cannot be read (no memory to decompress)";
    return nullptr;
  }
  reader->stream_->open = true;
  z.next_in = reader->compressed_.data() + kMagicLength;
  z.avail_in = static_cast<uInt>(reader->compressed_.size() - kMagicLength);
  if (!reader->readHeader()) {
    error = reader->error_.empty() ? "ends inside its header" : reader->error_;
    return nullptr;
  }
  return reader;
}

// Decompresses until `wanted` bytes wait undecoded or the stream ends; false when fewer are there.
bool Reader::fill(std::size_t wanted) {
  // Decoded bytes are dropped only after 64 KiB of them have built up, so the cost of moving the
  // rest down is paid rarely. This resets at_, so callers must read at_ after the call.
  if (at_ > 65536) {
    plain_.erase(plain_.begin(), plain_.begin() + static_cast<std::ptrdiff_t>(at_));
    at_ = 0;
  }
  z_stream& z = stream_->z;
  while (plain_.size() - at_ < wanted && !streamEnded_) {
    std::uint8_t out[16384];
    z.next_out = out;
    z.avail_out = sizeof out;
    const int status = inflate(&z, Z_NO_FLUSH);
    plain_.insert(plain_.end(), out, out + (sizeof out - z.avail_out));
    if (status == Z_STREAM_END) {
      streamEnded_ = true;
      // zlib reports the stream's end only after its check value has matched, so a journal that
      // was cut never gets this mark.
      finished_ = true;
    } else if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_in == 0 && z.avail_out > 0)) {
      streamEnded_ = true;  // cut short: what came before the cut still counts
    } else if (status != Z_OK) {
      streamEnded_ = true;
      error_ = "is damaged (" + std::string(z.msg ? z.msg : "bad compressed data") + ")";
    }
  }
  return plain_.size() - at_ >= wanted;
}

bool Reader::readHeader() {
  Cursor c{nullptr, nullptr};
  const auto number = [&]() -> std::optional<std::uint64_t> {
    // The result is ignored on purpose: near the end fewer than ten bytes can still hold a whole
    // number, and the cursor tells whether they did.
    fill(10);
    c = {plain_.data() + at_, plain_.data() + plain_.size()};
    const std::uint64_t v = c.number();
    if (c.shortOfBytes || c.overlong) return std::nullopt;
    at_ = static_cast<std::size_t>(c.at - plain_.data());
    return v;
  };
  const auto text = [&](std::size_t limit) -> std::optional<std::string> {
    const auto length = number();
    if (!length) return std::nullopt;
    // Checked before fill(), so a huge length is refused without decompressing anything for it.
    if (*length > limit) {
      error_ = "has an absurd header (a text of " + std::to_string(*length) + " bytes)";
      return std::nullopt;
    }
    if (!fill(*length)) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(plain_.data() + at_), *length);
    at_ += *length;
    return s;
  };
  const auto flag = [&]() -> std::optional<bool> {
    const auto v = number();
    if (!v || *v > 1) return std::nullopt;
    return *v == 1;
  };

  const auto build = text(256);
  if (!build) return false;
  header_.build = *build;
  const auto count = number();
  if (!count || *count > kMaxArguments) return false;
  for (std::uint64_t i = 0; i < *count; ++i) {
    auto a = text(kMaxArgumentBytes);
    if (!a) return false;
    header_.arguments.push_back(std::move(*a));
  }
  const auto sound = flag();
  if (!sound) return false;
  header_.sound = *sound;
  const auto files = number();
  if (!files || *files > kMaxStartFiles) return false;
  for (std::uint64_t i = 0; i < *files; ++i) {
    StartFile f;
    auto path = text(256);
    const auto present = path ? flag() : std::nullopt;
    if (!present) return false;
    f.path = std::move(*path);
    if (*present) {
      // An empty text here still means the file existed; only an absent value means it did not.
      f.bytes = text(kMaxStartFileBytes);
      if (!f.bytes) return false;
    }
    header_.files.push_back(std::move(f));
  }
  return true;
}

// Decodes at most one entry ahead and hands out the same one until take() is called, which also
// ends the pointer's life. Once error_ is set nothing more is decoded.
const Entry* Reader::peek() {
  if (!peeked_ && error_.empty()) {
    peeked_ = decode();
    if (peeked_) ++entries_;
  }
  return peeked_ ? &*peeked_ : nullptr;
}

std::optional<Entry> Reader::decode() {
  fill(kLongestEntry);
  Cursor c{plain_.data() + at_, plain_.data() + plain_.size()};
  // Nothing left at an entry's border is the normal end, so error_ stays empty.
  if (c.at == c.end) return std::nullopt;
  const auto absurd = [&](const std::string& what) -> std::optional<Entry> {
    error_ = "holds an absurd value after entry " + std::to_string(entries_) + " (" + what + ")";
    return std::nullopt;
  };
  Entry e;
  const std::uint8_t kindByte = c.byte();
  e.duringWait = kindByte & kDuringWait;
  const int kind = kindByte & ~kDuringWait;
  if (kind < 1 || kind > static_cast<int>(Kind::Stopped)) {
    error_ = "is damaged (an unknown entry after entry " + std::to_string(entries_) + ")";
    return std::nullopt;
  }
  e.kind = static_cast<Kind>(kind);
  if (e.duringWait && e.kind != Kind::Clock && e.kind != Kind::PreciseClock) {
    error_ = "is damaged (an unknown entry after entry " + std::to_string(entries_) + ")";
    return std::nullopt;
  }
  const auto flagByte = [&] { return static_cast<std::int64_t>(c.byte()); };
  // Work goes on in copies and is stored only once the entry has passed every check, so a cut or
  // refused entry leaves the reader's state as it was.
  std::int64_t clock = lastClockMs_, preciseNs = lastPreciseNs_;
  std::uint64_t checkPoint = lastCheckPoint_, frame = lastFrame_;
  switch (e.kind) {
    case Kind::Clock:
      // Readings are kept as steps from the last one; a hostile step must not wrap the clock round.
      if (__builtin_add_overflow(clock, unzigzag(c.number()), &clock)) return absurd("a clock reading out of range");
      e.number = clock;
      break;
    case Kind::PreciseClock: {
      const std::uint64_t v = c.number();
      // The other half of the writer's tag: 2000000 is even, so v >> 1 = 1000000 unfolds to a step
      // of 500000 ns. An odd value can only be 1, with the raw bits after it.
      if (v & 1) {
        if (v != 1) return absurd("a clock reading's form");
        e.precise = std::bit_cast<double>(c.fixed(8));
        if (!std::isfinite(e.precise)) return absurd("a clock reading that is no number");
      } else {
        if (__builtin_add_overflow(preciseNs, unzigzag(v >> 1), &preciseNs)) return absurd("a clock reading out of range");
        e.precise = static_cast<double>(preciseNs) / 1e6;
      }
      break;
    }
    case Kind::TimeOfDay: e.number = unzigzag(c.number()); break;
    case Kind::NoMouseEvent: break;
    case Kind::MouseEvent:
      e.x = std::bit_cast<float>(static_cast<std::uint32_t>(c.fixed(4)));
      e.y = std::bit_cast<float>(static_cast<std::uint32_t>(c.fixed(4)));
      e.buttons = c.byte();
      // Written as a negated "is near" so that a NaN coordinate is refused too.
      if (!(std::abs(e.x) < kFarthestPointer && std::abs(e.y) < kFarthestPointer)) return absurd("a pointer far off the screen");
      if (e.buttons > 7) return absurd("a mouse button that does not exist");
      break;
    case Kind::Key:
    case Kind::WaitedKey:
      e.number = static_cast<std::int64_t>(c.number());
      // A number too big for the signed type turns negative in the cast, which the first test
      // catches.
      if (e.number < 0 || e.number > kHighestKey) return absurd("a key code");
      break;
    case Kind::Handler:
    case Kind::Quit: {
      const std::int64_t step = unzigzag(c.number());
      // The smallest 64-bit value is tested first because it can't be negated. A step back may
      // reach check point 0 but not pass it: from 9, -9 is accepted and -10 refused.
      if (step < 0 && (step == std::numeric_limits<std::int64_t>::min() || static_cast<std::uint64_t>(-step) > checkPoint)) {
        return absurd("a check point before the first");
      }
      checkPoint += static_cast<std::uint64_t>(step);
      e.checkPoint = checkPoint;
      if (e.kind == Kind::Quit) break;
      e.number = static_cast<std::int64_t>(c.number());
      if (e.number < 1 || e.number > kHighestSlot) return absurd("a timer slot");
      break;
    }
    case Kind::SoundPlaying:
    case Kind::Minimised:
    case Kind::ErrorAnswer:
      e.number = flagByte();
      if (e.number > 1) return absurd("a yes-or-no answer");
      break;
    case Kind::WindowMode:
      e.number = flagByte();
      if (e.number > 2) return absurd("a screen mode");
      break;
    case Kind::Checksum:
      frame += c.number();
      e.frame = frame;
      e.checksum = c.fixed(8);
      break;
    case Kind::End:
    case Kind::Stopped:
      e.number = unzigzag(c.number());
      e.frame = c.number();
      e.checksum = c.fixed(8);
      if (e.number < 0 || e.number > 255) return absurd("an exit status");
      break;
  }
  if (c.shortOfBytes) return std::nullopt;  // the last entry was cut: the journal ends before it
  if (c.overlong) {
    error_ = "is damaged (an overlong number after entry " + std::to_string(entries_) + ")";
    return std::nullopt;
  }
  // Equal readings pass. Both clocks start at 0, so a first reading below zero is refused as well.
  if (clock < lastClockMs_ || preciseNs < lastPreciseNs_) return absurd("the clock going backwards");
  lastClockMs_ = clock, lastPreciseNs_ = preciseNs, lastCheckPoint_ = checkPoint, lastFrame_ = frame;
  // Moves past the entry only now. An entry that was cut stays where it is, and a further peek()
  // again finds it incomplete.
  at_ = static_cast<std::size_t>(c.at - plain_.data());
  return e;
}

}  // namespace platform::journal

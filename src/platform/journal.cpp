// Recording a run at the runtime's boundary and playing it back there: wrappers around the backend's
// clock, mouse, keyboard, window, display and error report, and the hooks of check points and sound.
#include "platform/journal.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/errors.h"
#include "platform/image.h"
#include "platform/image_table.h"
#include "platform/present.h"
#include "platform/random.h"
#include "platform/text_screen.h"
#include "platform/timers.h"

namespace platform::journal {

std::uint64_t frameChecksum(const PresentedFrame& frame, std::vector<Colour>& scratch) {
  const std::size_t count = std::size_t(frame.width) * std::size_t(frame.height);
  scratch.assign(frame.screen, frame.screen + count);
  composeFrame(frame, scratch.data());
  // 64-bit FNV-1a over pairs of pixels: a frame in thirty is cheap to check, and any changed pixel shows.
  std::uint64_t h = 0xcbf29ce484222325ULL ^ (std::uint64_t(frame.width) << 32 | std::uint64_t(frame.height));
  std::size_t i = 0;
  for (; i + 1 < count; i += 2) {
    h ^= std::uint64_t(scratch[i]) | std::uint64_t(scratch[i + 1]) << 32;
    h *= 0x100000001b3ULL;
  }
  if (i < count) {
    h ^= scratch[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Everything one recording or one replay keeps; the wrappers below reach it through `session`.
class Session {
 public:
  explicit Session(std::unique_ptr<Writer> w) : writer(std::move(w)) {}
  Session(std::shared_ptr<Reader> r, std::function<void(std::int64_t)> follow)
      : reader(std::move(r)), followClock(std::move(follow)) {}

  bool replaying() const { return reader != nullptr; }

  // ---- Recording
  void add(Entry e) {
    e.duringWait = e.duringWait || (waiting > 0 && (e.kind == Kind::Clock || e.kind == Kind::PreciseClock));
    writer->add(e);
  }
  // The file gets what collected at least once a second of the run's own clock.
  void clockRead(std::int64_t ms) {
    if (ms - lastFlushMs >= 1000) {
      writer->flush();
      lastFlushMs = ms;
    }
  }

  // ---- Replaying
  [[noreturn]] void stop() {
    if (!reader->error().empty()) {
      outcome.damage = reader->error();
      throw ProgramExit{kExitBadJournal};
    }
    outcome.ended = true;
    throw ProgramExit{kExitJournalEnded};
  }
  [[noreturn]] void diverge(long frame) {
    if (outcome.divergedAt == 0) outcome.divergedAt = frame;
    throw ProgramExit{kExitDiverged};
  }
  [[noreturn]] void diverge() { diverge(frames + 1); }
  // The next entry a query of the game takes. Where the recorded run was stopped from outside (a
  // runner's time limit), the replay stops as well; where it ended by itself, the game here goes on.
  const Entry& next() {
    const Entry* e = reader->peek();
    if (!e) stop();
    if (e->kind == Kind::Stopped) throw ProgramExit{static_cast<int>(e->number)};
    return *e;
  }
  Entry expect(Kind kind) {
    const Entry e = next();
    if (e.kind != kind) diverge();
    reader->take();
    return e;
  }
  Entry expectClock(Kind kind) {
    const Entry e = expect(kind);
    followClock(kind == Kind::PreciseClock ? static_cast<std::int64_t>(e.precise) : e.number);
    return e;
  }
  // Where the recorded run waited (a sleep, a key wait) it presented automatically, reading the clock
  // each time; the replay presents at the same readings.
  void presentDuringWait() {
    for (;;) {
      const Entry* e = reader->peek();
      if (!e || !(e->kind == Kind::Clock || e->kind == Kind::PreciseClock) || !e->duringWait) return;
      const std::uint64_t before = reader->entriesTaken();
      presentAutomatically();
      if (reader->entriesTaken() == before) diverge();  // the game presents nothing automatically now
    }
  }

  // ---- Both
  void presented(const PresentedFrame& frame) {
    ++frames;
    if (frames % kChecksumEvery != 0) return;
    const std::uint64_t sum = frameChecksum(frame, scratch);
    if (!replaying()) return add({.kind = Kind::Checksum, .frame = std::uint64_t(frames), .checksum = sum});
    const Entry e = expect(Kind::Checksum);
    if (e.frame != std::uint64_t(frames) || e.checksum != sum) diverge(frames);
  }
  // The screen image as the run left it. Hardware images are left out: holding on to the last frame's
  // would make every image the game changes in place after placing it copy its pixels, every frame.
  std::uint64_t finalChecksum() {
    const detail::Image* screen = detail::peekImage(screenImage());
    if (!screen) return 0;
    const PresentedFrame frame{screen->pixels.get(), screen->width, screen->height, {}};
    return frameChecksum(frame, scratch);
  }

  std::unique_ptr<Writer> writer;
  std::shared_ptr<Reader> reader;
  std::function<void(std::int64_t)> followClock;
  ReplayOutcome outcome;
  Backend saved;                       // the pieces the wrappers stand in for
  long frames = 0;                     // presented so far
  int waiting = 0;                     // > 0 inside a wait of the recorded backend
  std::int64_t lastFlushMs = 0;
  std::vector<Colour> scratch;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Mouse> mouse;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<WindowControl> window;
  std::unique_ptr<Display> display;
  std::unique_ptr<ErrorReport> errors;
};

namespace {

Session* active = nullptr;  // the recording or replay in force, if any
const std::string kNoPath;

// Counts a wait of the recorded backend for as long as it lasts, also when the program ends inside it.
struct Waiting {
  Session& s;
  explicit Waiting(Session& session) : s(session) { ++s.waiting; }
  ~Waiting() { --s.waiting; }
};

class JournalClock final : public Clock {
 public:
  JournalClock(Session& s, Clock& inner) : s_(s), inner_(inner) {}
  std::int64_t nowMs() override {
    if (s_.replaying()) return s_.expectClock(Kind::Clock).number;
    const std::int64_t v = inner_.nowMs();
    s_.add({.kind = Kind::Clock, .number = v});
    s_.clockRead(v);
    return v;
  }
  double preciseNowMs() override {
    if (s_.replaying()) return s_.expectClock(Kind::PreciseClock).precise;
    const double v = inner_.preciseNowMs();
    s_.add({.kind = Kind::PreciseClock, .precise = v});
    s_.clockRead(static_cast<std::int64_t>(v));
    return v;
  }
  std::int64_t timeOfDayUs() override {
    if (s_.replaying()) return s_.expect(Kind::TimeOfDay).number;
    const std::int64_t v = inner_.timeOfDayUs();
    s_.add({.kind = Kind::TimeOfDay, .number = v});
    return v;
  }
  void sleepMs(std::int64_t ms) override {
    if (s_.replaying()) return s_.presentDuringWait();
    Waiting w(s_);
    inner_.sleepMs(ms);
  }
  void sleepUntilMs(double deadlineMs) override {
    if (s_.replaying()) return s_.presentDuringWait();
    Waiting w(s_);
    inner_.sleepUntilMs(deadlineMs);
  }
  // How early the limiter's wait ended shows in the clock reading after it, so the wait itself keeps
  // nothing: the replay only presents where the recorded wait did.
  void sleepUntilMsOrFiring(double deadlineMs) override {
    if (s_.replaying()) return s_.presentDuringWait();
    Waiting w(s_);
    inner_.sleepUntilMsOrFiring(deadlineMs);
  }

 private:
  Session& s_;
  Clock& inner_;
};

class JournalMouse final : public Mouse {
 public:
  JournalMouse(Session& s, Mouse* inner) : s_(s), inner_(inner) {}
  bool nextEvent(MouseEvent& event) override {
    if (s_.replaying()) {
      const Entry& e = s_.next();
      if (e.kind == Kind::NoMouseEvent) return s_.reader->take(), false;
      const Entry taken = s_.expect(Kind::MouseEvent);
      event = {taken.x, taken.y, taken.buttons};
      return true;
    }
    const bool got = inner_ && inner_->nextEvent(event);
    if (!got) s_.add({.kind = Kind::NoMouseEvent});
    else s_.add({.kind = Kind::MouseEvent, .x = event.x, .y = event.y, .buttons = event.buttons});
    return got;
  }

 private:
  Session& s_;
  Mouse* inner_;
};

// A closed window ends a wait with status 0: the journal says so at that point.
template <typename Wait>
auto recordWait(Session& s, Wait wait) {
  Waiting w(s);
  try {
    return wait();
  } catch (const ProgramExit& exit) {
    if (exit.status == 0) s.add({.kind = Kind::Quit, .checkPoint = detail::checkPoints});
    throw;
  }
}

// In a replay, a wait the recorded run left by its window closing ends the program there too.
void replayQuitInWait(Session& s) {
  if (s.next().kind != Kind::Quit) return;
  s.reader->take();
  exitProgram(0);
}

class JournalKeyboard final : public Keyboard {
 public:
  JournalKeyboard(Session& s, Keyboard* inner) : s_(s), inner_(inner) {}
  int readKey() override {
    if (s_.replaying()) return static_cast<int>(s_.expect(Kind::Key).number);
    const int key = inner_ ? inner_->readKey() : 0;
    s_.add({.kind = Kind::Key, .number = key});
    return key;
  }
  int waitKey() override {
    if (s_.replaying()) {
      s_.presentDuringWait();
      replayQuitInWait(s_);
      return static_cast<int>(s_.expect(Kind::WaitedKey).number);
    }
    const int key = recordWait(s_, [&] { return inner_->waitKey(); });
    s_.add({.kind = Kind::WaitedKey, .number = key});
    return key;
  }
  // Dropped keys never reach the game: nothing to keep, and nothing to drop in a replay.
  void forgetKeys() override {
    if (!s_.replaying()) inner_->forgetKeys();
  }

 private:
  Session& s_;
  Keyboard* inner_;
};

class JournalWindow final : public WindowControl {
 public:
  JournalWindow(Session& s, WindowControl& inner) : s_(s), inner_(inner) {}
  void setTitle(std::string_view title) override { inner_.setTitle(title); }
  void setIcon(const std::uint32_t* pixels, int width, int height) override { inner_.setIcon(pixels, width, height); }
  void showPointer(bool shown) override { inner_.showPointer(shown); }
  void setMode(ScreenMode mode) override { inner_.setMode(mode); }
  ScreenMode mode() override {
    if (s_.replaying()) return static_cast<ScreenMode>(s_.expect(Kind::WindowMode).number);
    const ScreenMode m = inner_.mode();
    s_.add({.kind = Kind::WindowMode, .number = static_cast<int>(m)});
    return m;
  }
  bool minimised() override {
    if (s_.replaying()) return s_.expect(Kind::Minimised).number != 0;
    const bool m = inner_.minimised();
    s_.add({.kind = Kind::Minimised, .number = m});
    return m;
  }
  void waitUntilExists() override {
    if (!s_.replaying()) inner_.waitUntilExists();
  }
  void waitUntilShown() override {
    if (!s_.replaying()) inner_.waitUntilShown();
  }

 private:
  Session& s_;
  WindowControl& inner_;
};

class JournalDisplay final : public Display {
 public:
  JournalDisplay(Session& s, Display* inner) : s_(s), inner_(inner) {}
  void present(const PresentedFrame& frame) override {
    s_.presented(frame);
    if (inner_) inner_->present(frame);
  }
  void forgetImage(std::uint64_t serial) override {
    if (inner_) inner_->forgetImage(serial);
  }

 private:
  Session& s_;
  Display* inner_;
};

class JournalErrors final : public ErrorReport {
 public:
  JournalErrors(Session& s, ErrorReport& inner) : s_(s), inner_(inner) {}
  ErrorDecision report(const RuntimeError& error) override {
    if (s_.replaying()) {
      (void)inner_.report(error);  // the headless report keeps the error for the runner's line of JSON
      replayQuitInWait(s_);
      return s_.expect(Kind::ErrorAnswer).number == 0 ? ErrorDecision::Continue : ErrorDecision::End;
    }
    s_.writer->flush();  // the player may end the game here: the journal on disk reaches this error
    const ErrorDecision d = recordWait(s_, [&] { return inner_.report(error); });
    s_.add({.kind = Kind::ErrorAnswer, .number = d == ErrorDecision::End});
    return d;
  }
  // The window's end operation waits for a key on the text screen; a headless one just ends.
  void waitForEndKey() override {
    if (!s_.replaying()) return inner_.waitForEndKey();
    const Entry* e = s_.reader->peek();
    if (e && e->kind != Kind::End && e->kind != Kind::Stopped) pressAnyKeyToContinue();
  }

 private:
  Session& s_;
  ErrorReport& inner_;
};

// Puts the wrappers in place of the installed backend's pieces.
void wrapBackend(Session& s) {
  Backend& b = backend();
  s.saved = b;
  s.clock = std::make_unique<JournalClock>(s, *b.clock);
  b.clock = s.clock.get();
  s.errors = std::make_unique<JournalErrors>(s, *b.errors);
  b.errors = s.errors.get();
  s.mouse = std::make_unique<JournalMouse>(s, b.mouse);
  b.mouse = s.mouse.get();
  if (b.keyboard) {
    s.keyboard = std::make_unique<JournalKeyboard>(s, b.keyboard);
    b.keyboard = s.keyboard.get();
  }
  if (b.window) {
    s.window = std::make_unique<JournalWindow>(s, *b.window);
    b.window = s.window.get();
  }
  s.display = std::make_unique<JournalDisplay>(s, b.display);
  b.display = s.display.get();
  detail::checkPoints = 0;
  active = &s;
  seedRandomFromTimeOfDay();  // the first thing journaled: the seed the run starts with
}

void unwrapBackend(Session& s) {
  if (active == &s) active = nullptr;
  if (backendInstalled() && backend().clock == s.clock.get()) backend() = s.saved;
}

}  // namespace

// ---- Recorder ------------------------------------------------------------------------------------------

Recorder::Recorder(const std::string& path, const std::string& build, std::span<const std::string> arguments,
                   std::span<const std::string> startFiles) {
  Header header;
  header.build = build;
  header.arguments.assign(arguments.begin(), arguments.end());
  header.sound = backend().sound != nullptr;
  for (const std::string& name : startFiles) {
    StartFile f{name, std::nullopt};
    if (std::ifstream in{name, std::ios::binary}) {
      f.bytes = std::string(std::istreambuf_iterator<char>(in), {});
      if (f.bytes->size() > kMaxStartFileBytes) f.bytes->resize(kMaxStartFileBytes);
    }
    header.files.push_back(std::move(f));
  }
  session_ = std::make_unique<Session>(std::make_unique<Writer>(path, header));
  wrapBackend(*session_);
}

Recorder::~Recorder() { unwrapBackend(*session_); }

void Recorder::finish(int exitStatus, bool stoppedFromOutside) {
  Session& s = *session_;
  s.add({.kind = stoppedFromOutside ? Kind::Stopped : Kind::End, .number = exitStatus, .frame = std::uint64_t(s.frames), .checksum = s.finalChecksum()});
  s.writer->close();
  unwrapBackend(s);
}

const std::string& Recorder::path() const { return session_->writer->path(); }

const std::string& recordingPath() {
  return active && active->writer && active->writer->ok() ? active->writer->path() : kNoPath;
}

// ---- Player --------------------------------------------------------------------------------------------

Player::Player(std::shared_ptr<Reader> reader, std::function<void(std::int64_t)> followClock) {
  const bool sound = reader->header().sound;
  session_ = std::make_unique<Session>(std::move(reader), std::move(followClock));
  detail::attention.store(true);  // every check point asks the journal what ran there
  try {
    wrapBackend(*session_);
  } catch (const ProgramExit&) {
    // The journal ends or parts before its first entry: finish() says which.
  }
  if (!sound) backend().sound = nullptr;  // the recorded run had no sound device: every handle was 0
}

Player::~Player() { unwrapBackend(*session_); }

ReplayOutcome Player::finish(int exitStatus) {
  Session& s = *session_;
  unwrapBackend(s);
  ReplayOutcome& o = s.outcome;
  if (o.divergedAt != 0 || o.ended || !o.damage.empty()) return o;
  const Entry* e = s.reader->peek();
  if (!e) {
    if (!s.reader->error().empty()) o.damage = s.reader->error();
    else o.ended = true;
    return o;
  }
  if ((e->kind != Kind::End && e->kind != Kind::Stopped) || e->number != exitStatus) {
    o.divergedAt = s.frames + 1;
  } else if (e->frame != std::uint64_t(s.frames) || e->checksum != s.finalChecksum()) {
    o.divergedAt = s.frames;
  } else {
    o.matched = true;
  }
  return o;
}

// ---- Hooks ---------------------------------------------------------------------------------------------

namespace hooks {

bool replaying() { return active && active->replaying(); }

void handlerRan(int slot, std::uint64_t checkPoint) {
  if (active && !active->replaying()) active->add({.kind = Kind::Handler, .number = slot, .checkPoint = checkPoint});
}

void quitAtCheckPoint(std::uint64_t checkPoint) {
  if (active && !active->replaying()) active->add({.kind = Kind::Quit, .checkPoint = checkPoint});
}

// Handlers nest: one running passes check points of its own, where the journal may run others. An
// entry of an earlier check point belongs to the pass still going on there, once the handler returns.
void replayCheckPoint(const std::function<bool(int slot)>& runHandler) {
  static int depth = 0;  // replay passes going on, the outermost first
  Session& s = *active;
  const std::uint64_t here = detail::checkPoints;
  for (const Entry* e = s.reader->peek(); e && (e->kind == Kind::Handler || e->kind == Kind::Quit); e = s.reader->peek()) {
    if (e->checkPoint > here) return;
    if (e->checkPoint < here) {
      if (depth == 0) s.diverge();  // no pass of that check point is going on: the run went elsewhere
      return;
    }
    const Entry taken = *e;
    s.reader->take();
    if (taken.kind == Kind::Quit) exitProgram(0);
    struct Nested {
      Nested() { ++depth; }
      ~Nested() { --depth; }
    } nested;
    if (!runHandler(static_cast<int>(taken.number))) s.diverge();
  }
}

bool soundPlaying(bool live) {
  if (!active) return live;
  if (active->replaying()) return active->expect(Kind::SoundPlaying).number != 0;
  active->add({.kind = Kind::SoundPlaying, .number = live});
  return live;
}

void fileClosed() {
  if (active && !active->replaying()) active->writer->flush();
}

}  // namespace hooks

}  // namespace platform::journal

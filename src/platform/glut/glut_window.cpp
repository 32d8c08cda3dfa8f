// The window thread: freeglut events, each new frame composed with the runtime's own blends, only its changed
// rows uploaded, and the picture shown pixel for pixel or scaled in the window.
#include "platform/glut/glut_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/errors.h"
#include "platform/glut/x11_window.h"
#include "platform/input_script.h"
#include "platform/present.h"
#include "platform/text_wrap.h"
#include "platform/timers.h"

namespace platform::real {
namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
// Mouse events kept while the game does not read them; the oldest go first beyond this.
constexpr std::size_t kMouseQueueLimit = 4096;
constexpr std::size_t kKeyQueueLimit = 256;
// Present times a measurement may leave unread: minutes of frames.
constexpr std::size_t kPresentTimesKept = 1 << 16;
// The window thread sleeps until X or the game has something for it; this only bounds how long a wake
// that went astray could leave it asleep.
constexpr int kLongestIdleMs = 100;
// Without something to sleep on (no wake-up descriptor could be made, or no X connection to watch) it
// looks for work this often instead.
constexpr int kIdleLookMs = 2;
// How often a key wait offers the runtime a chance to present automatically.
constexpr auto kKeyWaitSlice = std::chrono::milliseconds(5);
// freeglut reports Shift, Ctrl and Alt as special keys; the keyboard queue has no use for them alone.
constexpr int kFirstModifierKey = 0x70, kLastModifierKey = 0x75;
// Special keys (arrows, function keys) are queued above the character codes.
constexpr int kSpecialKeyBase = 256;

// The error report's box, centred on the screen, in the 9 x 15 bitmap font: its lines are wrapped to fit
// inside, and a report too long for the screen keeps its first rows and its question.
constexpr int kLineHeight = 20, kMargin = 16, kBoxWidth = 560, kGlyphWidth = 9;
constexpr std::size_t kBoxColumns = (kBoxWidth - 2 * kMargin) / kGlyphWidth;
constexpr std::size_t kBoxRows = (kHeight - 2 * kMargin) / kLineHeight;

std::vector<std::string> fitReportInBox(const std::vector<std::string>& lines) {
  std::vector<std::string> rows = wrapLines(lines, kBoxColumns);
  if (rows.size() > kBoxRows && !lines.empty()) {
    const std::vector<std::string> question = wrapLines({lines.back()}, kBoxColumns);
    rows.resize(kBoxRows - question.size() - 1);
    rows.emplace_back("...");
    rows.insert(rows.end(), question.begin(), question.end());
  }
  return rows;
}

// Where the 800 x 600 picture lands in the window, in window pixels from the top-left.
struct Viewport {
  double x = 0, y = 0, width = kWidth, height = kHeight;
};

Viewport viewportFor(ScreenMode mode, int windowWidth, int windowHeight) {
  switch (mode) {
    case ScreenMode::Stretched:
      return {0, 0, double(windowWidth), double(windowHeight)};
    case ScreenMode::SquarePixels: {
      const double scale = std::min(double(windowWidth) / kWidth, double(windowHeight) / kHeight);
      const double w = kWidth * scale, h = kHeight * scale;
      return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    }
    case ScreenMode::Windowed:
    default:
      // Pixel for pixel, centred when the player made the window larger (maximised it); a smaller window
      // keeps the picture's top-left corner in view.
      return {double(std::max(0, (windowWidth - kWidth) / 2)), double(std::max(0, (windowHeight - kHeight) / 2)),
              kWidth, kHeight};
  }
}

struct Frame {
  std::vector<std::uint32_t> screen = std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight);
  std::vector<Placement> placements;
  long number = 0;
};

// The rows [first, last) in which two pictures differ; an empty range when they are the same.
struct ChangedRows {
  int first = 0, last = 0;
  bool any() const { return last > first; }
};

ChangedRows changedRows(const std::vector<std::uint32_t>& now, const std::vector<std::uint32_t>& before) {
  const std::size_t rowBytes = sizeof(std::uint32_t) * kWidth;
  auto differs = [&](int row) {
    return std::memcmp(now.data() + std::size_t(row) * kWidth, before.data() + std::size_t(row) * kWidth, rowBytes) != 0;
  };
  ChangedRows rows;
  while (rows.first < kHeight && !differs(rows.first)) ++rows.first;
  if (rows.first == kHeight) return {};
  rows.last = kHeight;
  while (!differs(rows.last - 1)) --rows.last;
  return rows;
}

std::int64_t threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

struct GlutWindow::State {
  // ---- Shared between the game thread and the window thread (under `lock`) ----
  std::mutex lock;
  std::condition_variable changed;
  // Three frames: the game fills `back`, swaps it with `ready`; the window swaps `ready` with `front`.
  std::array<Frame, 3> frames;
  int back = 0, ready = 1, front = 2;
  bool readyFresh = false;
  long shown = 0;  // number of the last frame drawn and swapped
  std::string title = "Vorlunde";
  bool titleDirty = false;
  std::vector<std::uint32_t> icon;
  int iconWidth = 0, iconHeight = 0;
  bool iconDirty = false;
  bool pointerShown = true;
  bool pointerDirty = false;
  ScreenMode wantedMode = ScreenMode::Windowed;
  std::vector<std::string> overlay;      // the error report's lines, drawn over the frame
  bool overlayDirty = false;
  std::deque<MouseEvent> mouse;
  std::deque<int> keys;
  std::vector<double> presentTimes;  // kept only for a measurement that asked once; bounded
  bool exists = false;
  bool isClosed = false;
  bool isMinimised = false;
  bool failed = false;
  std::FILE* recording = nullptr;

  std::atomic<bool> stop{false};
  std::atomic<long> presented{0};
  std::atomic<long> drawn{0};
  // Written by the game thread after each request it leaves under `lock`, so the window thread can sleep
  // on the X connection and this together, without waking to look.
  int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::atomic<std::int64_t> cpuNs{0};
  std::thread thread;

  // ---- Window thread only ----
  int window = 0;
  int windowWidth = kWidth, windowHeight = kHeight;
  ScreenMode appliedMode = ScreenMode::Windowed;
  int buttons = 0;
  bool redraw = false;
  // The picture the screen texture holds: the last frame shown, hardware images composed in.
  std::vector<std::uint32_t> shownPicture = std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight);
  GLuint screenTexture = 0, composedTexture = 0, framebuffer = 0;
  GLint screenFilter = GL_NEAREST;  // how the screen texture is sampled now
  std::vector<std::string> shownOverlay;

  void wake() const;
  void run();
  void setUpGl();
  void loop();
  bool idle() const;  // under `lock`
  void sleepUntilNeeded(::Display* display);
  void applyRequests();
  bool takeFrame(Frame& f);
  void draw();
  void drawScreenQuad(GLuint texture, GLint filter);
  void drawPicture(GLuint texture, GLint filter, bool screenRowsFirst);
  void drawOverlay();
  void queueMouse(int windowX, int windowY);
  void queueKey(int code);
  void record(const InputEvent& event);
  void tearDown();
};

namespace {
GlutWindow::State* active = nullptr;  // the one window's state, for freeglut's plain-function callbacks

// The window exists once X has mapped it; window managers differ in which of these events come first.
void markExists() {
  std::lock_guard guard(active->lock);
  if (active->exists) return;
  active->exists = true;
  active->changed.notify_all();
}
void onDisplay() {
  active->redraw = true;
  markExists();
}
void onReshape(int width, int height) {
  active->windowWidth = width;
  active->windowHeight = height;
  active->redraw = true;
  markExists();
}
void onMotion(int x, int y) { active->queueMouse(x, y); }
void onMouse(int button, int state, int x, int y) {
  int bit = 0;
  switch (button) {
    case GLUT_LEFT_BUTTON: bit = 1; break;
    case GLUT_RIGHT_BUTTON: bit = 2; break;
    case GLUT_MIDDLE_BUTTON: bit = 3; break;
    default: return;  // wheel steps are not buttons of the game
  }
  const bool down = state == GLUT_DOWN;
  if (down) {
    active->buttons |= 1 << (bit - 1);
  } else {
    active->buttons &= ~(1 << (bit - 1));
  }
  active->queueMouse(x, y);
  active->record({active->presented.load(), down ? InputEvent::Kind::Press : InputEvent::Kind::Release, 0, 0, bit});
}
void onKeyboard(unsigned char key, int, int) { active->queueKey(key); }
void onSpecial(int key, int, int) {
  if (key >= kFirstModifierKey && key <= kLastModifierKey) return;
  active->queueKey(kSpecialKeyBase + key);
}
void onWindowStatus(int status) {
  std::lock_guard guard(active->lock);
  active->isMinimised = status == GLUT_HIDDEN;
  active->exists = true;
  active->changed.notify_all();
}
void onClose() {
  {
    std::lock_guard guard(active->lock);
    active->isClosed = true;
    active->changed.notify_all();
  }
  requestQuit();  // the game thread ends with status 0 at its next check point
}
}  // namespace

void GlutWindow::State::queueMouse(int windowX, int windowY) {
  const Viewport v = viewportFor(appliedMode, windowWidth, windowHeight);
  MouseEvent e;
  e.x = static_cast<float>((windowX - v.x) * kWidth / v.width);
  e.y = static_cast<float>((windowY - v.y) * kHeight / v.height);
  e.buttons = buttons;
  {
    std::lock_guard guard(lock);
    if (mouse.size() >= kMouseQueueLimit) mouse.pop_front();
    mouse.push_back(e);
  }
  record({presented.load(), InputEvent::Kind::Move, e.x, e.y, 0});
}

void GlutWindow::State::queueKey(int code) {
  {
    std::lock_guard guard(lock);
    if (keys.size() < kKeyQueueLimit) keys.push_back(code);
    changed.notify_all();
  }
  record({presented.load(), InputEvent::Kind::Key, 0, 0, code});
}

void GlutWindow::State::record(const InputEvent& event) {
  std::lock_guard guard(lock);
  if (!recording) return;
  std::fputs(formatInputEvent(event).c_str(), recording);
  std::fputc('\n', recording);
}

void GlutWindow::State::run() {
  auto probe = std::make_unique<XDisplayProbe>();
  if (!probe->ok()) {
    std::lock_guard guard(lock);
    failed = true;
    changed.notify_all();
    return;
  }
  int argc = 1;
  char name[] = "vorlunde";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  // A click on the close box must reach the game (it ends with status 0), not end the process here.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(kWidth, kHeight);
  glutInitWindowPosition(0, 0);  // without a window manager X would take freeglut's "anywhere" (-1, -1) literally
  {
    std::lock_guard guard(lock);
    window = glutCreateWindow(title.c_str());
  }
  probe.reset();  // freeglut holds its own connection now
  glewInit();
  glutDisplayFunc(onDisplay);
  glutReshapeFunc(onReshape);
  glutMouseFunc(onMouse);
  glutMotionFunc(onMotion);
  glutPassiveMotionFunc(onMotion);
  glutKeyboardFunc(onKeyboard);
  glutSpecialFunc(onSpecial);
  glutWindowStatusFunc(onWindowStatus);
  glutCloseFunc(onClose);
  presentWithoutVsync();
  setUpGl();
  loop();
  tearDown();
}

void GlutWindow::State::setUpGl() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Our pixels are 0xAARRGGBB words, in memory B, G, R, A. Uploading them as RGBA and swapping red and
  // blue in the sampler costs a plain copy on Mesa; a BGRA upload is converted pixel by pixel.
  const GLint screenSwizzle[] = {GL_BLUE, GL_GREEN, GL_RED, GL_ONE};  // the window shows no alpha
  glGenTextures(1, &screenTexture);
  glBindTexture(GL_TEXTURE_2D, screenTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, shownPicture.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);  // smoothed edges blend no far side
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, screenSwizzle);

  glGenTextures(1, &composedTexture);
  glBindTexture(GL_TEXTURE_2D, composedTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // only the scaled full screen draws it
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, composedTexture, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlutWindow::State::loop() {
  ::Display* const display = glXGetCurrentDisplay();
  while (!stop.load()) {
    // Requests first, so the window work they queue in freeglut (full screen, a new size) is done by the
    // event pass right after rather than waiting for the next X event.
    applyRequests();
    glutMainLoopEvent();
    {
      std::lock_guard guard(lock);
      if (isClosed) return;  // freeglut has destroyed the window
    }
    bool fresh = false;
    long number = 0;
    {
      std::lock_guard guard(lock);
      if (readyFresh) {
        std::swap(ready, front);
        readyFresh = false;
        fresh = true;
      }
      number = frames[front].number;
      if (overlayDirty) {
        shownOverlay = overlay;
        overlayDirty = false;
        redraw = true;
      }
    }
    // A frame that shows nothing new (an idle menu presents the same picture a hundred times a second)
    // is not drawn again; it counts as shown all the same.
    if (fresh && takeFrame(frames[front])) {
      redraw = true;
      drawn.fetch_add(1, std::memory_order_relaxed);
    }
    if (redraw) {
      draw();
      glutSwapBuffers();
      redraw = false;
    }
    if (fresh) {
      std::lock_guard guard(lock);
      shown = std::max(shown, number);
      changed.notify_all();
    }
    cpuNs.store(threadCpuNs());
    sleepUntilNeeded(display);
  }
}

bool GlutWindow::State::idle() const {
  return !readyFresh && !redraw && !titleDirty && !iconDirty && !pointerDirty && !overlayDirty &&
         wantedMode == appliedMode && !stop.load();
}

void GlutWindow::State::sleepUntilNeeded(::Display* display) {
  {
    std::lock_guard guard(lock);
    if (!idle()) return;
  }
  // Events Xlib has already read off the connection would never make it readable again: look at its
  // queue first (this also sends what GL and freeglut left in the output buffer).
  if (display && XEventsQueued(display, QueuedAfterFlush) > 0) return;
  pollfd watched[2] = {{wakeFd, POLLIN, 0}, {display ? ConnectionNumber(display) : -1, POLLIN, 0}};
  ::poll(watched, 2, wakeFd >= 0 && display ? kLongestIdleMs : kIdleLookMs);
  std::uint64_t wakes = 0;
  [[maybe_unused]] const auto drained = ::read(wakeFd, &wakes, sizeof wakes);
}

void GlutWindow::State::wake() const {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof one);
}

void GlutWindow::State::applyRequests() {
  std::string newTitle;
  std::vector<std::uint32_t> newIcon;
  int iconW = 0, iconH = 0;
  bool setTitle = false, setIcon = false, setPointer = false, pointer = true;
  ScreenMode wanted;
  {
    std::lock_guard guard(lock);
    if ((setTitle = titleDirty)) newTitle = title;
    if ((setIcon = iconDirty)) {
      newIcon = icon;
      iconW = iconWidth;
      iconH = iconHeight;
    }
    if ((setPointer = pointerDirty)) pointer = pointerShown;
    titleDirty = iconDirty = pointerDirty = false;
    wanted = wantedMode;
  }
  if (setTitle) glutSetWindowTitle(newTitle.c_str());
  if (setIcon) setCurrentWindowIcon(newIcon.data(), iconW, iconH);
  if (setPointer) glutSetCursor(pointer ? GLUT_CURSOR_INHERIT : GLUT_CURSOR_NONE);
  if (wanted != appliedMode) {
    const bool wasFull = appliedMode != ScreenMode::Windowed;
    const bool full = wanted != ScreenMode::Windowed;
    if (full && !wasFull) {
      glutFullScreen();
    } else if (!full && wasFull) {
      glutLeaveFullScreen();
      glutReshapeWindow(kWidth, kHeight);
    }
    appliedMode = wanted;  // both full-screen modes differ only in how the picture is scaled
    redraw = true;
  }
}

// Composes the frame's hardware images over its screen with the runtime's own blends (the same pixels a
// headless run shows; a software rasteriser would spend far longer blending full-screen weather layers
// and hundreds of rain drops), then uploads only the rows that differ from the picture already shown.
// False when the frame shows nothing new.
bool GlutWindow::State::takeFrame(Frame& f) {
  const PresentedFrame composed{f.screen.data(), kWidth, kHeight, f.placements};
  composeFrame(composed, f.screen.data());
  f.placements.clear();  // lets go of the images' pixels at once
  const ChangedRows rows = changedRows(f.screen, shownPicture);
  if (!rows.any()) return false;
  shownPicture.swap(f.screen);  // the slot's old pixels are overwritten whole by the next present
  glBindTexture(GL_TEXTURE_2D, screenTexture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, kWidth, rows.last - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                  shownPicture.data() + std::size_t(rows.first) * kWidth);
  return true;
}

void GlutWindow::State::draw() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  const bool direct = appliedMode == ScreenMode::Windowed;
  if (direct || shownOverlay.empty()) {
    // The picture straight into the window: pixel for pixel (centred in a larger window), or scaled and smoothed
    // over the full screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool covered = direct ? windowWidth == kWidth && windowHeight == kHeight
                                : appliedMode == ScreenMode::Stretched;
    if (!covered) {
      glViewport(0, 0, windowWidth, windowHeight);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    drawPicture(screenTexture, direct ? GL_NEAREST : GL_LINEAR, true);
    if (direct) drawOverlay();
    glDisable(GL_TEXTURE_2D);
    return;
  }
  // The error report over a scaled picture: drawn at the picture's own size first, so it scales with it.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, kWidth, kHeight);
  drawScreenQuad(screenTexture, GL_NEAREST);
  drawOverlay();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  drawPicture(composedTexture, GL_LINEAR, false);
  glDisable(GL_TEXTURE_2D);
}

// One textured quad over the whole viewport, the texture's first row at the top.
void GlutWindow::State::drawScreenQuad(GLuint texture, GLint filter) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, kHeight, 0, -1, 1);  // y grows downwards, as in the screen image
  glBindTexture(GL_TEXTURE_2D, texture);
  // Only when it changes: a texture's sampling state changed every frame costs a software rasteriser a
  // fresh set-up of its drawing each time.
  if (texture == screenTexture && filter != screenFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    screenFilter = filter;
  }
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2i(0, 0);
  glTexCoord2f(1, 0), glVertex2i(kWidth, 0);
  glTexCoord2f(1, 1), glVertex2i(kWidth, kHeight);
  glTexCoord2f(0, 1), glVertex2i(0, kHeight);
  glEnd();
}

// An 800 x 600 texture into the window where the mode puts it. The framebuffer's texture holds the
// picture bottom row first, the screen texture top row first.
void GlutWindow::State::drawPicture(GLuint texture, GLint filter, bool screenRowsFirst) {
  const Viewport v = viewportFor(appliedMode, windowWidth, windowHeight);
  // The viewport's y counts from the bottom of the window.
  glViewport(int(std::lround(v.x)), int(std::lround(windowHeight - v.y - v.height)), int(std::lround(v.width)),
             int(std::lround(v.height)));
  if (screenRowsFirst) {
    drawScreenQuad(texture, filter);
    return;
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 1, 0, -1, 1);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1), glVertex2i(0, 0);
  glTexCoord2f(1, 1), glVertex2i(1, 0);
  glTexCoord2f(1, 0), glVertex2i(1, 1);
  glTexCoord2f(0, 0), glVertex2i(0, 1);
  glEnd();
}

void GlutWindow::State::drawOverlay() {
  if (shownOverlay.empty()) return;
  const int boxHeight = kMargin * 2 + kLineHeight * int(shownOverlay.size());
  const int x = (kWidth - kBoxWidth) / 2, y = (kHeight - boxHeight) / 2;
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.45f, 1.0f);
  glRecti(x, y, x + kBoxWidth, y + boxHeight);
  glColor4f(1, 1, 1, 1);
  for (std::size_t i = 0; i < shownOverlay.size(); ++i) {
    glRasterPos2i(x + kMargin, y + kMargin + kLineHeight * int(i) + 14);
    glutBitmapString(GLUT_BITMAP_9_BY_15, reinterpret_cast<const unsigned char*>(shownOverlay[i].c_str()));
  }
  glEnable(GL_TEXTURE_2D);
}

void GlutWindow::State::tearDown() {
  bool closedByPlayer;
  {
    std::lock_guard guard(lock);
    closedByPlayer = isClosed;
    isClosed = true;  // nothing waits for this window any more
    changed.notify_all();
  }
  if (!closedByPlayer) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &composedTexture);
    glDeleteTextures(1, &screenTexture);
    glutDestroyWindow(window);
  }
  glutExit();
}

// ---- The game thread's side ---------------------------------------------------------------------------

GlutWindow::GlutWindow() : state_(std::make_unique<State>()) {
  if (active) throw std::runtime_error("only one window at a time");
  active = state_.get();
  state_->thread = std::thread([s = state_.get()] { s->run(); });
  std::unique_lock guard(state_->lock);
  state_->changed.wait(guard, [&] { return state_->exists || state_->failed || state_->isClosed; });
  if (state_->failed) {
    guard.unlock();
    state_->thread.join();
    active = nullptr;
    throw std::runtime_error("no X display to open the window on (is DISPLAY set?)");
  }
}

GlutWindow::~GlutWindow() {
  state_->stop.store(true);
  state_->changed.notify_all();
  state_->wake();
  state_->thread.join();
  if (state_->recording) std::fclose(state_->recording);
  if (state_->wakeFd >= 0) ::close(state_->wakeFd);
  active = nullptr;
}

void GlutWindow::present(const PresentedFrame& frame) {
  State& s = *state_;
  if (frame.width != kWidth || frame.height != kHeight || !frame.screen) return;
  Frame& f = s.frames[static_cast<std::size_t>(s.back)];  // the game thread's own slot: no lock needed
  std::copy_n(frame.screen, f.screen.size(), f.screen.begin());
  f.placements.assign(frame.placements.begin(), frame.placements.end());
  f.number = s.presented.fetch_add(1) + 1;
  {
    std::lock_guard guard(s.lock);
    std::swap(s.back, s.ready);
    s.readyFresh = true;
    if (s.presentTimes.capacity() > 0 && s.presentTimes.size() < kPresentTimesKept) {
      using namespace std::chrono;
      s.presentTimes.push_back(duration<double, std::milli>(steady_clock::now().time_since_epoch()).count());
    }
  }
  s.changed.notify_all();
  s.wake();
}

int GlutWindow::readKey() {
  std::lock_guard guard(state_->lock);
  if (state_->keys.empty()) return 0;
  const int key = state_->keys.front();
  state_->keys.pop_front();
  return key;
}

int GlutWindow::waitKey() {
  State& s = *state_;
  for (;;) {
    {
      std::unique_lock guard(s.lock);
      s.changed.wait_for(guard, kKeyWaitSlice, [&] { return !s.keys.empty() || s.isClosed; });
      if (!s.keys.empty()) {
        const int key = s.keys.front();
        s.keys.pop_front();
        return key;
      }
      if (s.isClosed) {
        guard.unlock();
        exitProgram(0);
      }
    }
    presentAutomatically();
  }
}

bool GlutWindow::nextEvent(MouseEvent& event) {
  std::lock_guard guard(state_->lock);
  if (state_->mouse.empty()) return false;
  event = state_->mouse.front();
  state_->mouse.pop_front();
  return true;
}

void GlutWindow::setTitle(std::string_view title) {
  {
    std::lock_guard guard(state_->lock);
    state_->title = title;
    state_->titleDirty = true;
    state_->changed.notify_all();
  }
  state_->wake();
}

void GlutWindow::setIcon(const std::uint32_t* pixels, int width, int height) {
  {
    std::lock_guard guard(state_->lock);
    state_->icon.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
    state_->iconWidth = width;
    state_->iconHeight = height;
    state_->iconDirty = true;
    state_->changed.notify_all();
  }
  state_->wake();
}

void GlutWindow::showPointer(bool shown) {
  {
    std::lock_guard guard(state_->lock);
    state_->pointerShown = shown;
    state_->pointerDirty = true;
    state_->changed.notify_all();
  }
  state_->wake();
}

void GlutWindow::setMode(ScreenMode mode) {
  {
    std::lock_guard guard(state_->lock);
    state_->wantedMode = mode;
    state_->changed.notify_all();
  }
  state_->wake();
}

ScreenMode GlutWindow::mode() {
  std::lock_guard guard(state_->lock);
  return state_->wantedMode;
}

bool GlutWindow::minimised() {
  std::lock_guard guard(state_->lock);
  return state_->isMinimised;
}

void GlutWindow::waitUntilExists() {
  std::unique_lock guard(state_->lock);
  state_->changed.wait(guard, [&] { return state_->exists || state_->isClosed; });
}

void GlutWindow::waitUntilShown() {
  State& s = *state_;
  const long target = s.presented.load();
  std::unique_lock guard(s.lock);
  s.changed.wait_for(guard, std::chrono::seconds(2), [&] { return s.shown >= target || s.isClosed; });
}

bool GlutWindow::askToContinue(const std::vector<std::string>& lines) {
  State& s = *state_;
  std::unique_lock guard(s.lock);
  s.keys.clear();  // a key typed before the question is no answer to it
  s.overlay = fitReportInBox(lines);
  s.overlayDirty = true;
  s.changed.notify_all();
  s.wake();
  for (;;) {
    s.changed.wait(guard, [&] { return !s.keys.empty() || s.isClosed; });
    if (s.isClosed) {
      guard.unlock();
      exitProgram(0);
    }
    const int key = s.keys.front();
    s.keys.pop_front();
    if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') {
      s.overlay.clear();
      s.overlayDirty = true;
      s.changed.notify_all();
      s.wake();
      return key == 'y' || key == 'Y';
    }
  }
}

bool GlutWindow::startRecording(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::lock_guard guard(state_->lock);
  if (state_->recording) std::fclose(state_->recording);
  state_->recording = file;
  std::fputs("# Vorlunde input recording: <frame> move <x> <y> | press/release <button> | key <code>\n", file);
  return true;
}

bool GlutWindow::closed() const {
  std::lock_guard guard(state_->lock);
  return state_->isClosed;
}

long GlutWindow::framesPresented() const { return state_->presented.load(); }

long GlutWindow::framesDrawn() const { return state_->drawn.load(std::memory_order_relaxed); }

long GlutWindow::framesShown() const {
  std::lock_guard guard(state_->lock);
  return state_->shown;
}

std::vector<double> GlutWindow::takePresentTimes() {
  std::vector<double> times;
  times.reserve(kPresentTimesKept);
  std::lock_guard guard(state_->lock);
  times.swap(state_->presentTimes);
  return times;
}

double GlutWindow::windowThreadCpuSeconds() const { return double(state_->cpuNs.load()) / 1e9; }

}  // namespace platform::real

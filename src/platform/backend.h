// What differs between the real backend and the headless one, gathered behind small interfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string_view>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/image.h"
#include "platform/window.h"

namespace platform {

enum class ErrorDecision { Continue, End };

class SoundSystem;  // platform/openal/sound_system.h

// One mouse event as the game sees it: the pointer in screen-image pixels (already mapped back through
// any full-screen scaling) and the buttons held after it (bit 0 button 1 left, bit 1 button 2 right,
// bit 2 button 3 middle).
struct MouseEvent {
  float x = 0, y = 0;
  int buttons = 0;
};

// The queue of mouse events: the window's (real) or a script's (headless).
class Mouse {
 public:
  virtual ~Mouse() = default;
  // Takes the oldest pending event; false when none is pending. Never waits.
  virtual bool nextEvent(MouseEvent& event) = 0;
};

// The window around the screen: title, icon, pointer, modes. Real backend: the freeglut window.
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual void setTitle(std::string_view title) = 0;
  // Pixels as the image table keeps them; the window takes its own copy.
  virtual void setIcon(const std::uint32_t* pixels, int width, int height) = 0;
  virtual void showPointer(bool shown) = 0;
  // Asks for a mode; the switch may complete later.
  virtual void setMode(ScreenMode mode) = 0;
  // The mode in force, or the one already asked for and not yet in force.
  virtual ScreenMode mode() = 0;
  virtual bool minimised() = 0;
  // Returns once the window exists on the screen.
  virtual void waitUntilExists() = 0;
  // Returns once the window has shown the last presented frame.
  virtual void waitUntilShown() = 0;
};

// Shows a runtime error to the player (or records it for a test) and returns the decision.
class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  virtual ErrorDecision report(const RuntimeError& error) = 0;
  // The end operation's wait: "Press any key to continue", then return.
  virtual void waitForEndKey() = 0;
};

// One hardware image placed over the screen: its source rectangle scaled into a screen rectangle,
// both given by two included corner pixels (reversed source corners mirror), blended by source alpha.
struct Placement {
  std::shared_ptr<const std::uint32_t[]> pixels;  // the image's pixels; stays valid even if the game frees it
  int width = 0, height = 0;                       // the image's size
  std::uint64_t serial = 0;                        // names the image for its whole life; never reused
  std::uint64_t revision = 0;                      // grows whenever the pixels change (upload again)
  int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;          // source corners
  int dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;          // screen corners (may lie partly or wholly outside)
};

// What one present hands over. Valid only during the call: a display copies what it keeps.
struct PresentedFrame {
  const std::uint32_t* screen = nullptr;  // kScreenWidth x kScreenHeight pixels, alpha·2^24 + red·2^16 + green·2^8 + blue
  int width = 0, height = 0;
  std::span<const Placement> placements;  // in placement order, drawn over the screen
};

// Shows presented frames: the window (real backend) or memory (headless).
class Display {
 public:
  virtual ~Display() = default;
  virtual void present(const PresentedFrame& frame) = 0;
  // A hardware image was freed: a cached copy of it (a texture) can go.
  virtual void forgetImage(std::uint64_t serial) { (void)serial; }
};

// The keyboard queue the backend fills with key presses. Codes: the character's Latin-1 code for
// printable keys, 8 Backspace, 9 Tab, 13 Enter, 27 Escape; other keys codes above 255.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key press, removed from the queue; 0 when the queue is empty. Never waits.
  virtual int readKey() = 0;
  // Waits for the next key press and returns it (the runtime presents automatically meanwhile).
  virtual int waitKey() = 0;
  // Drops the key presses already waiting. Never waits.
  virtual void forgetKeys() {
    while (readKey() != 0) {
    }
  }
};

// The backend in force for the whole run. Each member is owned by the backend object that installs it.
struct Backend {
  Clock* clock = nullptr;
  ErrorReport* errors = nullptr;
  SoundSystem* sound = nullptr;  // none: no sound opens, every operation sees only handle 0
  Display* display = nullptr;    // null: presented frames go nowhere
  Keyboard* keyboard = nullptr;  // null: no key is ever pressed (waiting for one is error 5)
  Mouse* mouse = nullptr;        // none: no mouse event ever arrives
  WindowControl* window = nullptr;  // none: window requests change nothing, the mode stays windowed
};

// Installs a backend: resets the runtime's run-wide state (below) and seeds the random numbers from
// the backend clock's time of day, so a run on a virtual clock repeats exactly.
void installBackend(const Backend& backend);
// Uninstalls the backend whose clock is `clock` if it is the one in force (a backend's destructor
// calls this); a backend installed after it stays.
void uninstallBackend(const Clock* clock);
// The backend in force. Without one every runtime operation that needs it throws NoBackend.
Backend& backend();
bool backendInstalled();

// A runtime operation was called with no backend installed: a fault of the program, not of the game's data.
struct NoBackend : std::logic_error {
  NoBackend() : std::logic_error("no runtime backend is installed") {}
};

// ---- Driving the runtime (backends and tests) ------------------------------------------------------

// The timers' firing rule, one pass over the slots at `nowSeconds`. Driven by the real backend's service
// thread (serveTimers) or synchronously by the virtual clock; marks slots due, runs nothing.
void pollTimers(double nowSeconds);
// The real backend's service loop, until `stop`: a pass whenever a firing could come due (whole
// milliseconds of `clock`, which must run in real time), and at once after a slot changes or a firing
// finishes. Between those it sleeps.
void serveTimers(Clock& clock, std::stop_token stop);
// Asks the game thread to end (window closed): the next check point exits with status 0.
void requestQuit();

// The placements queued for the next frame.
std::span<const Placement> pendingPlacements();
// Draws a frame's placements, in order, blended over `pixels` (a copy of the frame's screen).
void composeFrame(const PresentedFrame& frame, Colour* pixels);

// ---- Run lifetime: what installing a backend resets --------------------------------------------------

void resetTimers();         // forgets every slot and the quit request
void resetFrameLimiter();   // forgets the limiter's reference time
void resetImages();         // frees every image; a fresh transparent screen is destination and source
void resetPresentation();   // forgets the placements; automatic presentation on
void resetFonts();          // frees every loaded font (the built-in font stays)
void resetTextScreen();     // cursor to the top-left
void resetMouse();          // forgets the pointer state

}  // namespace platform

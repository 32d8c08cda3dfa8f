// The game's window: a thread of its own owns freeglut and OpenGL, shows presented frames and
// collects the mouse and the keyboard. The game thread never touches GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform::real {

class GlutWindow final : public Display, public Keyboard, public Mouse, public WindowControl {
 public:
  // Opens the 800 x 600 window on the X display and returns once it exists.
  // Throws std::runtime_error when there is no display to open a window on.
  GlutWindow();
  ~GlutWindow() override;
  GlutWindow(const GlutWindow&) = delete;
  GlutWindow& operator=(const GlutWindow&) = delete;

  // ---- Display: hands the frame over (one copy of the screen) and returns without waiting for GL.
  void present(const PresentedFrame& frame) override;

  // ---- Keyboard: the window's key presses; waiting presents automatically while that is on.
  int readKey() override;
  int waitKey() override;

  // ---- Mouse: the window's pointer and button events, mapped to screen-image pixels.
  bool nextEvent(MouseEvent& event) override;

  // ---- WindowControl
  void setTitle(std::string_view title) override;
  void setIcon(const std::uint32_t* pixels, int width, int height) override;
  void showPointer(bool shown) override;
  void setMode(ScreenMode mode) override;
  ScreenMode mode() override;
  bool minimised() override;
  void waitUntilExists() override;
  void waitUntilShown() override;

  // ---- The runtime's error report, shown over the last frame: true when the player answers Y, false
  // for N. Waits without check points; a closed window ends the program with status 0.
  bool askToContinue(const std::vector<std::string>& lines);

  // Writes every input event from now on to a file in the frame-stamped script format.
  bool startRecording(const std::string& path);

  // True once the player closed the window.
  bool closed() const;
  // Frames presented by the game so far, and frames the window has drawn and swapped.
  long framesPresented() const;
  long framesShown() const;
  // Frames the window actually drew: a presented frame identical to the one on screen is shown without.
  long framesDrawn() const;
  // CPU seconds the window thread has used.
  double windowThreadCpuSeconds() const;
  // The monotonic clock's milliseconds at each present since the last call (the frame pacing a player
  // sees, for measurements).
  std::vector<double> takePresentTimes();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace platform::real

// A private X server and the demonstration program running on it, for the real-window tests.
#pragma once

#include <string>
#include <vector>

namespace window_test {

// Xvfb on a display number it picks itself (no race with other servers), black root window.
// DISPLAY points at it while it lives.
class XServer {
 public:
  XServer(int width, int height);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool ok() const { return pid_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

// The demonstration program with its standard output readable line by line.
class Demo {
 public:
  explicit Demo(const std::vector<std::string>& args);
  ~Demo();
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;
  // The waits below end as soon as their answer comes: their time-outs only bound a failure, and are long
  // enough for a machine many times slower or busier than a developer's.
  // The next line printed, or "" after `timeoutMs` without one (or at the end of the output).
  std::string readLine(int timeoutMs = 60000);
  // Reads lines until one equals `line`; false on time-out.
  bool waitFor(const std::string& line, int timeoutMs = 60000);
  // The exit status once the program ended, or -1 when it is still running after `timeoutMs`.
  int exitStatus(int timeoutMs = 60000);

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool exited_ = false;
  int status_ = -1;
};

// Runs a shell command (xdotool) on the current display; true when it succeeded.
bool sh(const std::string& command);
// Runs a shell command and returns what it printed.
std::string capture(const std::string& command);

// The root window as pixels (0xRRGGBB), via ImageMagick's import.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  unsigned at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
Screenshot screenshot();

// Sends the window manager's close request (WM_DELETE_WINDOW) to the window of that title.
bool requestClose(const std::string& title);

}  // namespace window_test

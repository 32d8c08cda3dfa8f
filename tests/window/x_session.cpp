// Starting Xvfb and the demonstration program, screenshots and the close request.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace window_test {
namespace {

// Reads what is available from `fd` into `buffer` within `timeoutMs`; false at the end of input.
bool readSome(int fd, std::string& buffer, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // A time-out also returns true with nothing added to `buffer`, so callers must keep their own
  // deadline instead of taking true to mean that data came.
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char chunk[4096];
  const ssize_t n = read(fd, chunk, sizeof chunk);
  if (n <= 0) return false;
  buffer.append(chunk, std::size_t(n));
  return true;
}

}  // namespace

// Forks Xvfb and waits until it reports its display number through a pipe. Must run before a
// `Demo`, `sh` or `requestClose` that is to use this server, as they find it through DISPLAY.
XServer::XServer(int width, int height) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only if exec failed. `_exit` skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held this write end, the pipe could not report end of input if the child died
  // early.
  close(pipeFds[1]);
  std::string number;
  // Waits in slices of at most 200 ms, up to 60 s in total. The newline matters: without it the
  // digits read so far could be only part of the number.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
    if (!readSome(pipeFds[0], number, 200)) break;
  }
  close(pipeFds[0]);
  // `display_` stays empty, so `ok()` is false, while `pid_` is kept for the destructor to stop
  // the child.
  if (number.find('\n') == std::string::npos) return;
  // "99\n" becomes ":99".
  display_ = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

Demo::Demo(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], 1);
    const int devNull = open("/dev/null", O_WRONLY);
    if (!std::getenv("VORLUNDE_TEST_VERBOSE")) dup2(devNull, 2);  // the sound library's complaints about the missing sound card
    std::vector<char*> argv{const_cast<char*>(VORLUNDE_DEMO)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(VORLUNDE_DEMO, argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  out_ = pipeFds[0];
}

Demo::~Demo() {
  // Once `exitStatus` has reaped the child, its pid may belong to another process and must not be
  // signalled.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

std::string Demo::readLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (buffer_.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // An unfinished line stays in `buffer_`, and a later call can complete it.
    if (left.count() <= 0 || !readSome(out_, buffer_, int(left.count()))) return {};
  }
  const auto end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  // One read may bring several lines: from "a\nb\n" this call returns "a" and leaves "b\n" for the
  // next.
  buffer_.erase(0, end + 1);
  return line;
}

// Lines that don't match are consumed and lost, so wait for lines in the order they are printed.
bool Demo::waitFor(const std::string& line, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const std::string got = readLine(int(left.count()));
    if (got == line) return true;
    // A blank printed line also arrives as "", so an empty result alone does not end the wait.
    if (got.empty() && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

int Demo::exitStatus(int timeoutMs) {
  if (exited_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // Death by signal maps to 128 plus its number, as in shells: SIGKILL (9) gives 137. The
      // result is stored because a child can be reaped only once.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

bool sh(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char chunk[4096];
    for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
    pclose(p);
  }
  return out;
}

Screenshot screenshot() {
  Screenshot shot;
  // The pid in the name keeps test processes running at the same time from overwriting each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() / ("vorlunde_window_" + std::to_string(getpid()) + ".png");
  if (!sh("import -window root png:" + path.string())) return shot;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
  std::filesystem::remove(path);
  if (!data) return shot;
  shot.pixels.resize(std::size_t(shot.width) * std::size_t(shot.height));
  // The load forced three bytes per pixel, so pixel `i` starts at `3 * i`; bytes 0x12, 0x34, 0x56
  // pack to 0x123456.
  for (std::size_t i = 0; i < shot.pixels.size(); ++i)
    shot.pixels[i] = unsigned(data[3 * i]) << 16 | unsigned(data[3 * i + 1]) << 8 | data[3 * i + 2];
  stbi_image_free(data);
  return shot;
}

bool requestClose(const std::string& title) {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, target = 0;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    // Only direct children of the root are searched, and the first exact title match wins.
    for (unsigned i = 0; i < count && !target; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name) {
        if (title == name) target = children[i];
        XFree(name);
      }
    }
    XFree(children);
  }
  if (target) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window.
    XSendEvent(display, target, False, NoEventMask, &e);
    XFlush(display);
  }
  XCloseDisplay(display);
  return target != 0;
}

}  // namespace window_test

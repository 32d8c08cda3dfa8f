// A progress line on the terminal for long work: shown only when stderr is a terminal and the work has
// already taken a few seconds, so quick runs and logs stay clean.
#pragma once

#include <chrono>
#include <string>

namespace replay {

// The line itself: "video [#####---------------]  25%  0:10 / 0:40" when the end is known (`total` > 0),
// "video  0:10" when it is not. Times are minutes and seconds of game time.
std::string progressLine(const std::string& label, double done, double total);

class ProgressBar {
 public:
  ProgressBar(std::string label, double totalSeconds);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws the line (at most ten times a second) with `doneSeconds` of the total.
  void update(double doneSeconds);
  // Draws the line a last time with `doneSeconds` and ends it, if one was drawn.
  void finish(double doneSeconds);

 private:
  void draw(double doneSeconds);

  std::string label_;
  double total_;
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace replay

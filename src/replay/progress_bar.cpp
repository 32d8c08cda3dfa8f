// Drawing the progress line on stderr.
#include "replay/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace replay {
namespace {

// Draws one line on stderr over and over, returning to its start each time. Updates pass through a
// terminal check and two time limits before drawing, while the drawn flag records that a line is
// open and still needs its newline, which either finishing or destruction supplies.
constexpr int kBarWidth = 30;
constexpr auto kQuietFor = std::chrono::seconds(2);  // work done sooner shows no line at all
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

std::string clockText(double seconds) {
  // Rounds to the nearest second before splitting, so 59.6 becomes 60 and shows as 1:00, not 0:60.
  const long whole = std::lround(std::max(seconds, 0.0));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string progressLine(const std::string& label, double done, double total) {
  // Written as a negation so that a NaN total also takes the form without a bar.
  if (!(total > 0)) return label + "  " + clockText(done);
  const double share = std::clamp(done / total, 0.0, 1.0);
  // Truncates, so the bar fills up only at the end: 10 of 40 gives 7.5, hence 7 marks beside 25%.
  const int filled = static_cast<int>(share * kBarWidth);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(share * 100));
  return label + " [" + std::string(std::size_t(filled), '#') + std::string(std::size_t(kBarWidth - filled), '-') +
         "] " + percent + "  " + clockText(done) + " / " + clockText(total);
}

ProgressBar::ProgressBar(std::string label, double totalSeconds)
    : label_(std::move(label)), total_(totalSeconds), terminal_(isatty(STDERR_FILENO) == 1) {}

void ProgressBar::update(double doneSeconds) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - started_ < kQuietFor || now - lastDrawn_ < kRedrawEvery) return;
  lastDrawn_ = now;
  draw(doneSeconds);
}

void ProgressBar::finish(double doneSeconds) {
  // Work too short to have drawn a line ends without printing anything.
  if (!drawn_) return;
  draw(doneSeconds);
  std::fputc('\n', stderr);
  // Keeps the destructor from adding a second newline.
  drawn_ = false;
}

ProgressBar::~ProgressBar() {
  if (drawn_) std::fputc('\n', stderr);
}

void ProgressBar::draw(double doneSeconds) {
  // Clearing to the end of the line covers a longer line drawn before.
  std::fprintf(stderr, "\r%s\033[K", progressLine(label_, doneSeconds, total_).c_str());
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace replay

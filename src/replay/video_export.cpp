// Turning a run's presented frames and mix on game time into the pictures and sound of a video.
#include "replay/video_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/image.h"
#include "platform/openal/sound_system.h"

namespace replay {
namespace {

constexpr int kMixerRate = platform::kMixerRate;
// Game times stay far below this, so times in mixer frames never overflow.
constexpr std::int64_t kNoEndMs = std::numeric_limits<std::int64_t>::max() / 1'000'000;
constexpr int kHighestRate = 240;  // the options screen's highest frame rate
// Until the game has read its settings it presents a few plain frames (the empty screen, the reset
// question). Should no valid rate come by then, the video runs at 60 frames a second.
constexpr int kFallbackRate = 60;
constexpr std::size_t kMostWaitingFrames = 8;
constexpr std::int64_t kLongestWaitMs = 10'000;

std::int64_t toMs(double seconds) {
  if (!(seconds * 1000 < static_cast<double>(kNoEndMs))) return kNoEndMs;
  return std::llround(seconds * 1000);
}

std::int64_t mixerFrames(std::int64_t ms) { return ms * kMixerRate / 1000; }

double progressTotal(const VideoRequest& request) {
  const double expected = request.expectedEndSeconds > 0 ? request.expectedEndSeconds : HUGE_VAL;
  const double end = std::min(request.toSeconds, expected);
  return std::isfinite(end) && end > request.fromSeconds ? end - request.fromSeconds : 0;
}

}  // namespace

std::unique_ptr<VideoExport> VideoExport::open(const VideoRequest& request, std::string& error) {
  auto encoder = VideoEncoder::create(request.path, error);
  if (!encoder) return nullptr;
  return std::unique_ptr<VideoExport>(new VideoExport(request, std::move(encoder)));
}

VideoExport::VideoExport(const VideoRequest& request, std::unique_ptr<VideoEncoder> encoder)
    : encoder_(std::move(encoder)),
      fromMs_(toMs(request.fromSeconds)),
      toMs_(toMs(request.toSeconds)),
      progress_("video", progressTotal(request)),
      width_(platform::kScreenWidth),
      height_(platform::kScreenHeight),
      shown_(std::size_t(width_) * std::size_t(height_), 0) {}

void VideoExport::presented(const platform::PresentedFrame& frame, std::int64_t atMs, int gameRate) {
  if (!error_.empty()) return;
  if (frame.width != width_ || frame.height != height_) return fail("the screen is not 800 x 600");
  const std::size_t size = std::size_t(width_) * std::size_t(height_);
  if (!chooseRate(gameRate, atMs)) {
    Shown next{atMs, std::vector<std::uint32_t>(frame.screen, frame.screen + size)};
    platform::composeFrame(frame, next.pixels.data());
    // A frame like the one before changes nothing on screen: only the first one's time counts.
    const std::vector<std::uint32_t>& before = waiting_.empty() ? shown_ : waiting_.back().pixels;
    if (next.pixels != before) waiting_.push_back(std::move(next));
    return;
  }
  if (!start()) return;
  showUntil(atMs);
  if (atMs < toMs_) {  // after the part's end nothing more is shown
    shown_.assign(frame.screen, frame.screen + size);
    platform::composeFrame(frame, shown_.data());
  }
  progress_.update(static_cast<double>(atMs - fromMs_) / 1000);
}

void VideoExport::heard(std::span<const float> mix) {
  const auto first = soundHeard_;
  soundHeard_ += static_cast<std::int64_t>(mix.size() / 2);
  const std::int64_t from = std::max(first, mixerFrames(fromMs_));
  const std::int64_t to = std::min(soundHeard_, mixerFrames(toMs_));
  if (from >= to || !error_.empty()) return;
  sendSound(mix.subspan(std::size_t(from - first) * 2, std::size_t(to - from) * 2));
}

bool VideoExport::finish(std::int64_t endMs) {
  const std::int64_t end = std::min(endMs, toMs_);
  if (error_.empty() && end <= fromMs_) {
    char why[160];
    std::snprintf(why, sizeof why, "the run ended at %.3f s of game time, before the video's start at %.3f s",
                  static_cast<double>(endMs) / 1000, static_cast<double>(fromMs_) / 1000);
    fail(why);
  }
  if (error_.empty()) {
    if (rate_ == 0) rate_ = kFallbackRate;
    if (start()) showUntil(end);
    // Silence where the run heard nothing (a run without a mixer), so the sound lasts as long as the pictures.
    const std::int64_t missing = mixerFrames(end) - std::max(soundHeard_, mixerFrames(fromMs_));
    if (missing > 0) heard(std::vector<float>(std::size_t(missing) * 2, 0.0f));
    if (error_.empty() && !encoder_->finish()) fail(encoder_->error());
  }
  progress_.finish(static_cast<double>(end - fromMs_) / 1000);
  return error_.empty();
}

const std::string& VideoExport::error() const { return error_; }

bool VideoExport::chooseRate(int gameRate, std::int64_t atMs) {
  if (rate_ == 0 && gameRate >= 1 && gameRate <= kHighestRate) rate_ = gameRate;
  if (rate_ == 0 && (waiting_.size() >= kMostWaitingFrames || atMs >= kLongestWaitMs)) rate_ = kFallbackRate;
  return rate_ != 0;
}

bool VideoExport::start() {
  if (encoder_->started()) return true;
  if (!encoder_->start(width_, height_, rate_, kMixerRate)) {
    fail(encoder_->error());
    return false;
  }
  sendSound(std::exchange(soundWaiting_, {}));
  // The frames shown while the rate was not yet known, each from its own present on.
  for (Shown& frame : std::exchange(waiting_, {})) {
    showUntil(frame.atMs);
    shown_ = std::move(frame.pixels);
  }
  return error_.empty();
}

void VideoExport::showUntil(std::int64_t untilMs) {
  // Instant n of the video is fromMs_ + n·1000/rate ms of game time; compared in units of 1/rate ms.
  const std::int64_t limit = std::min(untilMs, toMs_) * rate_;
  while (error_.empty() && fromMs_ * rate_ + instant_ * 1000 < limit) {
    if (!encoder_->addPicture(shown_.data())) fail(encoder_->error());
    ++instant_;
  }
}

void VideoExport::sendSound(std::span<const float> mix) {
  if (mix.empty() || !error_.empty()) return;
  if (!encoder_->started()) {
    soundWaiting_.insert(soundWaiting_.end(), mix.begin(), mix.end());
  } else if (!encoder_->addSound(mix)) {
    fail(encoder_->error());
  }
}

void VideoExport::fail(const std::string& why) {
  if (error_.empty()) error_ = why;
}

}  // namespace replay

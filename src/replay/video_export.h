// A run as a video: what was on screen at each 1/fps instant of game time, and what was heard, over the
// whole run or a part of it. The headless run feeds it every presented frame and the mix as it goes.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "replay/progress_bar.h"
#include "replay/video_encoder.h"

namespace replay {

struct VideoRequest {
  std::string path;  // .mkv, .mp4 or .webm
  double fromSeconds = 0;
  double toSeconds = std::numeric_limits<double>::infinity();  // clipped to the run's end
  double expectedEndSeconds = 0;  // where the run should end, for the progress bar; 0 when nobody knows
};

class VideoExport {
 public:
  // Creates the file (see VideoEncoder::create); null and `error` when it cannot be written.
  static std::unique_ptr<VideoExport> open(const VideoRequest& request, std::string& error);

  // A frame presented at `atMs` of game time. `gameRate` is the frame rate the game's settings name
  // now (0 before it read them): the video takes the first valid one for its whole length.
  void presented(const platform::PresentedFrame& frame, std::int64_t atMs, int gameRate);
  // What the run heard since the last call: interleaved left, right floats at platform::kMixerRate.
  void heard(std::span<const float> mix);
  // The run ended at `endMs`: its last frame holds until then, and the file is completed. False, with
  // error() saying why, when the video could not be made.
  bool finish(std::int64_t endMs);
  const std::string& error() const;

  // The video's frame rate, once chosen.
  int rate() const { return rate_; }

 private:
  VideoExport(const VideoRequest& request, std::unique_ptr<VideoEncoder> encoder);
  struct Shown {
    std::int64_t atMs;
    std::vector<std::uint32_t> pixels;
  };
  bool chooseRate(int gameRate, std::int64_t atMs);
  bool start();
  // Encodes the current picture for every instant before `untilMs` (and before the part's end).
  void showUntil(std::int64_t untilMs);
  void sendSound(std::span<const float> mix);
  void fail(const std::string& why);

  std::unique_ptr<VideoEncoder> encoder_;
  std::int64_t fromMs_;
  std::int64_t toMs_;
  ProgressBar progress_;
  std::string error_;
  int rate_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> shown_;     // on screen now (black before the first present)
  std::vector<Shown> waiting_;           // distinct frames presented before the rate was chosen
  std::int64_t instant_ = 0;             // the next video frame to encode
  std::int64_t soundHeard_ = 0;          // mixer frames heard so far, from game time 0
  std::vector<float> soundWaiting_;      // the part's sound heard before the encoder started
};

}  // namespace replay

// Encoding pictures and sound into one video file (H.264 or VP9 with Opus or AAC), the container chosen
// by the file's name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace replay {

// The names a video may end in, for messages: ".mkv, .mp4 or .webm".
extern const char* const kVideoExtensions;
// True when `path` ends in one of them (in any letter case).
bool knownVideoExtension(const std::string& path);

class VideoEncoder {
 public:
  // Checks that the name ends in a known extension and that this system can encode that container's
  // streams, then creates "<path>.part", which finish() renames to `path`. Null, and `error` saying
  // why, when any of that fails. `path` is a plain file name, never read as a protocol.
  static std::unique_ptr<VideoEncoder> create(const std::string& path, std::string& error);
  ~VideoEncoder();  // an unfinished file is removed: a broken video never looks like a finished one
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Sets up the streams and writes the file's header: width × height pictures at `fps`, stereo sound
  // arriving at `soundRate`.
  bool start(int width, int height, int fps, int soundRate);
  bool started() const;
  // The next picture, shown for 1/fps: width × height pixels, alpha·2^24 + red·2^16 + green·2^8 + blue,
  // alpha ignored as the window ignores it.
  bool addPicture(const std::uint32_t* pixels);
  // The next stretch of sound: interleaved left, right floats at the sound rate.
  bool addSound(std::span<const float> mix);
  // Drains the encoders, completes the file and gives it its name.
  bool finish();

  // What went wrong first, "" while all is well; every call after a failure does nothing.
  const std::string& error() const;

  struct Impl;

 private:
  explicit VideoEncoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace replay

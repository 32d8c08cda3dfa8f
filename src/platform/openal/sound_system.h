// The sound mixer: OpenAL Soft on the player's device, silent in real time without one, or a loopback
// mixer that tests render on demand. It owns every open sound.
#pragma once

#include <memory>
#include <source_location>
#include <string_view>
#include <vector>

namespace platform {

// The rate every mixer the runtime opens asks for (the device may still choose its own; rate() tells):
// most of the game's sound files are at this rate, so they need no conversion.
inline constexpr int kMixerRate = 44100;

class Clock;

class SoundSystem {
 public:
  // The default sound device. Without one (no sound card, no server) the same mixer runs on a loopback
  // device rendered into nothing in real time, so sounds start, play out and end with their real timing.
  static std::unique_ptr<SoundSystem> openPlayback();
  // A stereo float mixer at `rate` that produces sound only when render() is called.
  static std::unique_ptr<SoundSystem> openLoopback(int rate);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  int rate() const;
  // True when the mixer's output limiter holds the mix under full scale (every mixer the runtime opens
  // asks for it; a mixer that refused it would let overlapping sounds clip).
  bool limiting() const;
  // True when nothing is heard: no device, the mix goes nowhere.
  bool silent() const;
  // Mixes the next `frames` frames of a loopback mixer: interleaved left, right floats in [-1, 1].
  std::vector<float> render(int frames);

  // A loopback mixer that follows a clock mixes, before every operation, up to the clock's time: sounds
  // end, throw-away copies free themselves and playing queries answer as they would in real time.
  void followClock(Clock* clock);
  // Mixes up to the followed clock's time now.
  void catchUp();
  // Keeps what following the clock mixes (interleaved left, right floats) until taken.
  void captureMix(bool on);
  std::vector<float> takeCapturedMix();

  // The operations behind platform/sound.h (handles checked here).
  int open(std::string_view path, std::string_view capabilities);
  void play(int sound, std::source_location where = std::source_location::current());
  void stop(int sound, std::source_location where = std::source_location::current());
  void pause(int sound, std::source_location where = std::source_location::current());
  bool playing(int sound, std::source_location where = std::source_location::current());
  void setVolume(int sound, float volume, std::source_location where = std::source_location::current());
  void setBalance(int sound, int channel, float x, float y, float z,
                  std::source_location where = std::source_location::current());
  int copy(int sound, std::source_location where = std::source_location::current());
  void playCopy(int sound, float volume, std::source_location where = std::source_location::current());
  void close(int sound, std::source_location where = std::source_location::current());
  // Sounds open under a handle; throw-away copies are counted apart (long runs look for leaks with both).
  int soundCount();
  // Throw-away copies still playing (freed as they end).
  int transientCount();
  // Sounds whose samples a worker is still decoding in the background.
  int decodingCount();

  struct Impl;

 private:
  explicit SoundSystem(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

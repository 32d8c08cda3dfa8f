// Decoding sound files into 16-bit samples, and converting them to the mixer's rate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Sound files outside these limits are refused before their samples are decoded: rates no sound file of a
// game uses, and lengths far beyond the game's longest music.
constexpr long kMinSoundRate = 8000;
constexpr long kMaxSoundRate = 192000;
constexpr std::size_t kMaxSoundSeconds = 30 * 60;

// Interleaved 16-bit samples, one or two channels (extra channels of a file are dropped).
struct DecodedSound {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Recognises the format by content: Ogg Vorbis ("OggS"), WAV ("RIFF…WAVE"), anything else is tried as MP3.
// Nothing when the bytes do not decode to at least one frame, or the sound is outside the limits above.
std::optional<DecodedSound> decodeSound(std::span<const std::uint8_t> bytes);

// The same sound at another rate; the length becomes round(frames × rate / old rate) frames.
DecodedSound resampleSound(const DecodedSound& sound, int rate);

}  // namespace platform

// Decoding sound files into 16-bit samples, and converting them to the mixer's rate.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/openal/sample_buffer.h"

namespace platform {

// Sound files outside these limits are refused before their samples are decoded: rates no sound file of a
// game uses, and lengths far beyond the game's longest music.
constexpr long kMinSoundRate = 8000;
constexpr long kMaxSoundRate = 192000;
constexpr std::size_t kMaxSoundSeconds = 30 * 60;

// 16-bit samples, one buffer per channel (the mixer takes each channel as a sound of its own), one or two
// channels (extra channels of a file are dropped).
struct DecodedSound {
  int channels = 0;
  int rate = 0;
  std::array<SampleBuffer, 2> planes;

  std::size_t frames() const { return channels ? planes[0].size() : 0; }
  std::int16_t sample(std::size_t frame, int channel) const { return planes[static_cast<std::size_t>(channel)][frame]; }
};

// Recognises the format by content: Ogg Vorbis ("OggS"), WAV ("RIFF…WAVE"), anything else is tried as MP3.
// Nothing when the bytes do not decode to at least one frame, or the sound is outside the limits above.
std::optional<DecodedSound> decodeSound(std::span<const std::uint8_t> bytes);

// The same sound at another rate; the length becomes round(frames × rate / old rate) frames. A sound
// already at that rate is handed back as it is, without a copy. Nothing when the memory is refused.
std::optional<DecodedSound> resampleSound(DecodedSound sound, int rate);

}  // namespace platform

// The float WAV writer behind vorlunde_replay --wav.
#include "replay/wav_file.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>

namespace replay {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> mix, int rate) {
  constexpr std::uint16_t kChannels = 2, kFloatFormat = 3, kBits = 32;
  const std::size_t dataBytes = (mix.size() / kChannels) * kChannels * sizeof(float);
  // The header's sizes are 32-bit: a mix that would overflow them cannot be one WAV file.
  if (rate <= 0 || dataBytes > std::numeric_limits<std::uint32_t>::max() - 64) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto blockAlign = static_cast<std::uint16_t>(kChannels * kBits / 8);
  out.write("RIFF", 4);
  put32(out, static_cast<std::uint32_t>(4 + 8 + 18 + 8 + 4 + 8 + dataBytes));
  out.write("WAVEfmt ", 8);
  put32(out, 18);  // a float format carries the (empty) extension size
  put16(out, kFloatFormat);
  put16(out, kChannels);
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, kBits);
  put16(out, 0);
  // Float files name their length in frames too, so a reader need not trust the data size alone.
  out.write("fact", 4);
  put32(out, 4);
  put32(out, static_cast<std::uint32_t>(mix.size() / kChannels));
  out.write("data", 4);
  put32(out, static_cast<std::uint32_t>(dataBytes));
  static_assert(std::endian::native == std::endian::little, "samples are written as the machine holds them");
  out.write(reinterpret_cast<const char*>(mix.data()), static_cast<std::streamsize>(dataBytes));
  return static_cast<bool>(out.flush());
}

}  // namespace replay

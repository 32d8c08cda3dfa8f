// Ogg Vorbis, WAV and MP3 decoding, and the resampling of decoded sound to the mixer's rate.
#include "platform/openal/sound_decode.h"

#include <mpg123.h>
#include <speex/speex_resampler.h>
#define OV_EXCLUDE_STATIC_CALLBACKS  // the library's file-reading callbacks, unused here
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxChannels = 2;

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

bool rateAllowed(long rate) { return rate >= kMinSoundRate && rate <= kMaxSoundRate; }
std::size_t maxFrames(long rate) { return static_cast<std::size_t>(rate) * kMaxSoundSeconds; }

// One channel of interleaved samples; the stereo split goes by pairs so the compiler can vectorise it.
void splitChannel(const std::int16_t* __restrict in, int channels, std::int16_t* __restrict out, std::size_t frames) {
  const auto stride = static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) out[f] = in[f * stride];
}
void splitStereo(const std::int16_t* __restrict in, std::int16_t* __restrict left, std::int16_t* __restrict right,
                 std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) {
    left[f] = in[2 * f];
    right[f] = in[2 * f + 1];
  }
}

// Appends the first two channels of interleaved samples, each to its own buffer. False when the memory
// for them is refused.
bool appendFrames(DecodedSound& out, const std::int16_t* data, std::size_t frames, int channels) {
  const std::size_t at = out.frames();
  for (int c = 0; c < out.channels; ++c) {
    if (!out.planes[static_cast<std::size_t>(c)].resize(at + frames)) return false;
  }
  if (out.channels == 1) {
    splitChannel(data, channels, out.planes[0].data() + at, frames);
  } else if (channels == 2) {
    splitStereo(data, out.planes[0].data() + at, out.planes[1].data() + at, frames);
  } else {
    splitChannel(data, channels, out.planes[0].data() + at, frames);
    splitChannel(data + 1, channels, out.planes[1].data() + at, frames);
  }
  return true;
}

void shrinkToFit(DecodedSound& sound) {
  for (SampleBuffer& plane : sound.planes) plane.shrinkToFit();
}

// libvorbisfile reads the file from memory through this, front to back: only the first stream of a
// chained file is decoded, so nothing needs to look ahead to the end.
struct OggReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};
size_t readOgg(void* buffer, size_t size, size_t count, void* source) {
  auto* reader = static_cast<OggReader*>(source);
  if (size == 0) return 0;
  const std::size_t n = std::min(count, (reader->bytes.size() - reader->at) / size);
  if (n > 0) std::memcpy(buffer, reader->bytes.data() + reader->at, n * size);
  reader->at += n * size;
  return n;
}

std::optional<DecodedSound> decodeVorbis(std::span<const std::uint8_t> bytes) {
  OggReader reader{bytes};
  OggVorbis_File file;
  const ov_callbacks streamOnly{readOgg, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, streamOnly) != 0) return std::nullopt;  // cleans up itself
  struct Closer {
    OggVorbis_File* file;
    ~Closer() { ov_clear(file); }
  } closer{&file};
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || info->channels <= 0 || !rateAllowed(info->rate)) return std::nullopt;

  DecodedSound out;
  out.channels = std::min(info->channels, kMaxChannels);
  out.rate = static_cast<int>(info->rate);
  const std::size_t limit = maxFrames(info->rate);
  std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(info->channels));
  const int firstStream = file.current_link;
  for (;;) {
    int stream = 0;
    const long got = ov_read(&file, reinterpret_cast<char*>(chunk.data()), static_cast<int>(chunk.size() * 2),
                             0 /* little-endian */, 2 /* 16 bits */, 1 /* signed */, &stream);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got <= 0 || stream != firstStream) break;  // the end, damage (keeps what came before) or a next stream
    const std::size_t frames = static_cast<std::size_t>(got) / (2 * static_cast<std::size_t>(info->channels));
    if (out.frames() + frames > limit || !appendFrames(out, chunk.data(), frames, info->channels)) return std::nullopt;
  }
  if (out.frames() == 0) return std::nullopt;
  shrinkToFit(out);
  return out;
}

// One WAV sample as 16 bits, from integer PCM of 8 to 32 bits or 32-bit float.
std::int16_t wavSample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float v;
    std::memcpy(&v, p, sizeof v);
    if (std::isnan(v)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16: return static_cast<std::int16_t>(le16(p));
    case 24: return static_cast<std::int16_t>(p[1] | p[2] << 8);
    default: return static_cast<std::int16_t>(p[2] | p[3] << 8);
  }
}

std::optional<DecodedSound> decodeWav(std::span<const std::uint8_t> bytes) {
  int format = 0, channels = 0, bits = 0;
  long rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = le32(bytes.data() + at + 4);
    const std::uint8_t* body = bytes.data() + at + 8;
    const std::size_t available = bytes.size() - (at + 8);
    if (startsWith(bytes, at, "fmt ") && size >= 16 && available >= 16) {
      format = le16(body);
      channels = le16(body + 2);
      rate = static_cast<long>(le32(body + 4));
      bits = le16(body + 14);
      if (format == 0xFFFE && size >= 26 && available >= 26) format = le16(body + 24);  // extensible: sub-format
    } else if (startsWith(bytes, at, "data")) {
      data = body;
      dataSize = std::min<std::size_t>(size, available);  // a truncated file keeps what it has
    }
    at += 8 + std::size_t(size) + (size & 1);  // in 64 bits: a size near 4 GB must not wrap to a step of 0
  }
  const bool isFloat = format == 3 && bits == 32;
  const bool isInteger = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!data || channels <= 0 || !rateAllowed(rate) || !(isFloat || isInteger)) return std::nullopt;
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  const std::size_t frames = dataSize / frameBytes;
  if (frames == 0 || frames > maxFrames(rate)) return std::nullopt;
  DecodedSound out;
  out.channels = std::min(channels, kMaxChannels);
  out.rate = static_cast<int>(rate);
  for (int c = 0; c < out.channels; ++c) {
    SampleBuffer& plane = out.planes[static_cast<std::size_t>(c)];
    if (!plane.reserve(frames, true) || !plane.resize(frames)) return std::nullopt;
    const std::uint8_t* from = data + static_cast<std::size_t>(c) * static_cast<std::size_t>(bits / 8);
    for (std::size_t f = 0; f < frames; ++f, from += frameBytes) plane[f] = wavSample(from, bits, isFloat);
  }
  return out;
}

// mpg123 reads the file from memory through these, so it can see the whole stream (gapless trimming).
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};
mpg123_ssize_t readMemory(void* handle, void* buffer, size_t count) {
  auto* reader = static_cast<MemoryReader*>(handle);
  const std::size_t n = std::min(count, reader->bytes.size() - reader->at);
  if (n > 0) std::memcpy(buffer, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<mpg123_ssize_t>(n);
}
off_t seekMemory(void* handle, off_t offset, int whence) {
  auto* reader = static_cast<MemoryReader*>(handle);
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(reader->at)
                                                                 : static_cast<off_t>(reader->bytes.size());
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(reader->bytes.size())) return -1;
  reader->at = static_cast<std::size_t>(target);
  return target;
}

struct Mpg123Library {
  Mpg123Library() { ok = mpg123_init() == MPG123_OK; }
  bool ok = false;
};

std::optional<DecodedSound> decodeMp3(std::span<const std::uint8_t> bytes) {
  static const Mpg123Library library;  // mpg123_init once per process (thread-safe static)
  if (!library.ok) return std::nullopt;
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return std::nullopt;
  struct Closer {
    mpg123_handle* mh;
    ~Closer() {
      mpg123_close(mh);
      mpg123_delete(mh);
    }
  } closer{mh};
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  MemoryReader reader{bytes};
  if (mpg123_replace_reader_handle(mh, readMemory, seekMemory, nullptr) != MPG123_OK) return std::nullopt;
  if (mpg123_open_handle(mh, &reader) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || channels <= 0 || channels > kMaxChannels ||
      !rateAllowed(rate))
    return std::nullopt;
  mpg123_format_none(mh);  // the format stays fixed for the whole stream
  mpg123_format(mh, rate, channels, encoding);

  // The length, counted over every frame of the stream (not taken from a header's claim), lets the
  // samples go straight into buffers of the right size; a stream longer than the limit stops here.
  const std::size_t limit = maxFrames(rate);
  off_t length = MPG123_ERR;
  if (mpg123_scan(mh) == MPG123_OK) length = mpg123_length(mh);
  if (length > 0 && static_cast<std::size_t>(length) > limit) return std::nullopt;

  DecodedSound out;
  out.channels = channels;
  out.rate = static_cast<int>(rate);
  if (length > 0) {
    for (int c = 0; c < channels; ++c) {
      if (!out.planes[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(length), true)) return std::nullopt;
    }
  }
  // Each frame is split into the channel buffers straight from the decoder's own output.
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
  for (;;) {
    off_t frameNumber = 0;
    unsigned char* audio = nullptr;
    size_t done = 0;
    err = mpg123_decode_frame(mh, &frameNumber, &audio, &done);
    if (err == MPG123_NEW_FORMAT) continue;  // the format was fixed above: only the notice comes again
    if (err != MPG123_OK) break;             // the end, or damage: what came before is kept
    const std::size_t frames = done / frameBytes;
    if (out.frames() + frames > limit) return std::nullopt;
    if (frames > 0 && !appendFrames(out, reinterpret_cast<const std::int16_t*>(audio), frames, channels)) {
      return std::nullopt;
    }
  }
  if (out.frames() == 0) return std::nullopt;
  shrinkToFit(out);
  return out;
}

}  // namespace

std::optional<DecodedSound> decodeSound(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, 0, "OggS")) return decodeVorbis(bytes);
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return decodeWav(bytes);
  return decodeMp3(bytes);
}

std::optional<DecodedSound> resampleSound(DecodedSound sound, int rate) {
  if (sound.rate == rate || sound.frames() == 0) return sound;
  const auto channels = static_cast<spx_uint32_t>(sound.channels);
  const auto wanted = static_cast<std::size_t>(std::llround(static_cast<double>(sound.frames()) * rate / sound.rate));
  DecodedSound out;
  out.channels = sound.channels;
  out.rate = rate;
  int err = 0;
  SpeexResamplerState* st = speex_resampler_init(channels, static_cast<spx_uint32_t>(sound.rate),
                                                 static_cast<spx_uint32_t>(rate), SPEEX_RESAMPLER_QUALITY_DEFAULT, &err);
  if (!st) return std::nullopt;
  struct Destroyer {
    SpeexResamplerState* st;
    ~Destroyer() { speex_resampler_destroy(st); }
  } destroyer{st};
  // The filter's delay would shift the sound later and cut its tail: skip the leading zeros it
  // produces, then push zeros through to flush the tail, and trim to the exact length.
  speex_resampler_skip_zeros(st);
  const std::size_t capacity = wanted + 64;
  const std::vector<std::int16_t> flush((static_cast<std::size_t>(speex_resampler_get_input_latency(st)) + 1) * 2, 0);
  for (spx_uint32_t c = 0; c < channels; ++c) {
    SampleBuffer& plane = out.planes[c];
    if (!plane.resize(capacity)) return std::nullopt;
    std::size_t produced = 0;
    // In slices, so that no count passes the resampler's 32-bit frame counts.
    auto feed = [&](const std::int16_t* in, std::size_t frames) {
      constexpr std::size_t kSlice = std::size_t(1) << 20;
      while (frames > 0 && produced < capacity) {
        auto inFrames = static_cast<spx_uint32_t>(std::min(frames, kSlice));
        auto outFrames = static_cast<spx_uint32_t>(std::min(capacity - produced, kSlice));
        speex_resampler_process_int(st, c, in, &inFrames, plane.data() + produced, &outFrames);
        if (inFrames == 0 && outFrames == 0) break;
        in += inFrames;
        frames -= inFrames;
        produced += outFrames;
      }
    };
    feed(sound.planes[c].data(), sound.frames());
    feed(flush.data(), flush.size());
    sound.planes[c] = SampleBuffer();  // the original's memory goes as soon as its channel is converted
    // The tail short of the wanted length (a resampler that stopped early) is silence.
    if (!plane.resize(std::min(produced, wanted)) || !plane.resize(wanted)) return std::nullopt;
    plane.shrinkToFit();
  }
  return out;
}

}  // namespace platform

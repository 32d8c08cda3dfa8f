// Pictures, sounds and fonts from outside the game: damaged or hostile files load as failures, quickly and
// small, and the size and rate limits hold at their edges.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/openal/sound_decode.h"
#include "platform/sound.h"
#include "temporary_folder.h"

// AddressSanitizer backs every allocation with shadow memory, an eighth of its size, written even for a
// zeroed picture whose pages are never touched: the 100 MB bound is for the shipped build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLUNDE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VORLUNDE_ADDRESS_SANITIZER)
constexpr double kMemoryBoundMegabytes = 250;
#else
constexpr double kMemoryBoundMegabytes = 100;
#endif

namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = VORLUNDE_OUTSIDE_FIXTURES;

// One field of /proc/self/status, in kB.
long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field) + 1));
  return 0;
}

struct Cost {
  double seconds = 0;
  double peakMegabytes = 0;  // above what the process held before
};

// Time and peak memory of one load: the kernel's high-water mark is reset first.
template <class Load>
Cost measure(Load load) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = statusKb("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  load();
  Cost cost;
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cost.peakMegabytes = double(statusKb("VmHWM:") - before) / 1024.0;
  return cost;
}

class OutsideFiles : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = (folder / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  platform::headless::HeadlessBackend rt;
  test_support::TemporaryFolder scratch_{"outside"};
  const fs::path& folder = scratch_.path();
};

TEST_F(OutsideFiles, HostilePicturesAndSoundsFailToLoadQuicklyAndSmall) {
  struct Case {
    const char* file;
    bool picture;
    bool loads = false;
  };
  const Case cases[] = {
      {"comment_claims_4gb.ogg", false},
      {"codebook_claims_16m_entries.ogg", false},
      {"vorbis_at_1hz.ogg", false},
      {"vorbis_cut_after_first_page.ogg", false},
      {"one_hertz.wav", false},
      {"data_claims_4gb.wav", false, true},  // a cut-off WAV keeps the samples it has
      {"chunk_size_wraps.wav", false},
      {"empty.mp3", false},
      {"huffman_counts_past_256.jpg", true},
      {"declares_240m_pixels.jpg", true},
      {"sixteen_bit.pnm", true},
      {"picture.tga", true},
      {"picture.psd", true},
      {"picture.hdr", true},
      {"canvas_65535x8192.gif", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (kFixtures / c.file).string();
    ASSERT_TRUE(fs::exists(path));
    const Cost cost = measure([&] {
      if (c.picture) {
        EXPECT_EQ(platform::loadImage(path) != platform::kNoImage, c.loads);
      } else {
        EXPECT_EQ(platform::openSound(path, "sync,vol,pause") != 0, c.loads);
      }
    });
    EXPECT_LT(cost.peakMegabytes, kMemoryBoundMegabytes);
    std::printf("%-34s %8.2f ms %8.1f MB\n", c.file, cost.seconds * 1e3, cost.peakMegabytes);
  }
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(OutsideFiles, AGlyphThatWouldRenderIntoGigabytesIsDrawnAsNothing) {
  const std::string path = (kFixtures / "giant_glyph.ttf").string();
  const Cost cost = measure([&] {
    const platform::FontHandle font = platform::loadFont(path, 24);
    ASSERT_NE(font, -1);
    EXPECT_EQ(platform::textWidth(font, "A"), 0);
    platform::selectFont(platform::screenImage(), font);
    platform::drawText(0, 0, "AA");
  });
  EXPECT_LT(cost.peakMegabytes, kMemoryBoundMegabytes);
  std::printf("giant_glyph.ttf %8.2f ms %8.1f MB\n", cost.seconds * 1e3, cost.peakMegabytes);
  EXPECT_TRUE(rt.errors.codes().empty());
}

TEST_F(OutsideFiles, FoldersFifosAndDevicesAreNoPictureSoundOrFont) {
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  for (const std::string& path : {(folder / "pipe").string(), folder.string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(platform::loadImage(path), platform::kNoImage);
    EXPECT_EQ(platform::openSound(path, "sync,vol,pause"), 0);
    EXPECT_EQ(platform::loadFont(path, 12), -1);
  }
  EXPECT_TRUE(rt.errors.codes().empty());
}

// A picture's declared size is checked before its pixels are allocated: each side up to 32767, and at most
// 2^24 pixels in all.
TEST_F(OutsideFiles, PictureSizeLimits) {
  const auto png = [&](int width, int height) {
    const std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4, 200);
    const auto path = (folder / "p.png").string();
    stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    return path;
  };
  // A one-frame GIF of a single pixel on a canvas of the given size.
  const auto gif = [&](int width, int height) {
    std::vector<std::uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', std::uint8_t(width), std::uint8_t(width >> 8),
                                       std::uint8_t(height), std::uint8_t(height >> 8), 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                                       ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';'};
    return write("p.gif", bytes);
  };
  const struct {
    int width, height;
    bool loads;
  } cases[] = {{32767, 2, true},     {32768, 2, false},    {2, 32768, false},
               {4096, 4096, true},   {4097, 4096, false},  {16384, 16384, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Cost cost = measure([&] {
      EXPECT_EQ(platform::loadImage(gif(c.width, c.height)) != platform::kNoImage, c.loads) << "gif";
    });
    EXPECT_LT(cost.peakMegabytes, kMemoryBoundMegabytes);
    if (std::int64_t(c.width) * c.height < 1'000'000) {
      EXPECT_EQ(platform::loadImage(png(c.width, c.height)) != platform::kNoImage, c.loads) << "png";
    }
  }
}

// The first frame sits on a see-through canvas at its offset; its transparent colour leaves the canvas as it
// is, and the background colour the file names is not painted around it.
TEST_F(OutsideFiles, AGifFrameSitsOnASeeThroughCanvas) {
  const std::vector<std::uint8_t> bytes = {
      'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0x80, 1, 0,  // 3 x 2 canvas, 2 colours, background colour 1
      0, 0, 0, 255, 255, 255,                                 // black, white
      '!', 0xF9, 4, 1, 0, 0, 0, 0,                            // colour 0 is transparent
      ',', 1, 0, 0, 0, 2, 0, 1, 0, 0,                         // a 2 x 1 frame at (1, 0)
      2, 2, 0x0C, 0x0A, 0,                                    // pixels 1, 0
      ';'};
  const platform::ImageHandle image = platform::loadImage(write("frame.gif", bytes));
  ASSERT_NE(image, platform::kNoImage);
  ASSERT_EQ(platform::imageWidth(image), 3);
  ASSERT_EQ(platform::imageHeight(image), 2);
  const platform::Colour clear = platform::rgba(0, 0, 0, 0);
  EXPECT_EQ(platform::readPixel(image, 0, 0), clear);
  EXPECT_EQ(platform::readPixel(image, 1, 0), platform::rgb(255, 255, 255));
  EXPECT_EQ(platform::readPixel(image, 2, 0), clear);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(platform::readPixel(image, x, 1), clear);
}

std::vector<std::uint8_t> wav(long rate, std::size_t frames) {
  std::vector<std::uint8_t> bytes(44 + frames, 128);  // 8-bit mono silence
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  };
  std::memcpy(bytes.data(), "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\0\0\0\0\0\0\0\0\x01\0\x08\0data", 40);
  put32(4, std::uint32_t(36 + frames));
  put32(24, std::uint32_t(rate));
  put32(28, std::uint32_t(rate));
  put32(40, std::uint32_t(frames));
  return bytes;
}

TEST(SoundLimits, RatesAndLengthsAtTheirEdges) {
  struct Case {
    long rate;
    std::size_t frames;
    bool decodes;
  };
  const Case cases[] = {
      {8000, 100, true},
      {7999, 100, false},
      {192000, 100, true},
      {192001, 100, false},
      {1, 2000, false},
      {8000, 8000 * platform::kMaxSoundSeconds, true},  // half an hour, exactly
      {8000, 8000 * platform::kMaxSoundSeconds + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
    const auto sound = platform::decodeSound(wav(c.rate, c.frames));
    ASSERT_EQ(sound.has_value(), c.decodes);
    if (sound) {
      EXPECT_EQ(sound->frames(), c.frames);
    }
  }
}

}  // namespace

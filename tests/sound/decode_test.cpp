// Sound files of each format decode to their true length and channels, and convert to the mixer's rate.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/openal/sound_decode.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_test;

std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct FormatCase {
  const char* name;
  std::string (*make)(const std::string&, int, int, const std::string&);
  int rate;
  int channels;
  double seconds;
  std::size_t tolerance;  // frames
};

std::string wav(const std::string& n, int r, int c, const std::string& s) { return makeWav(n, r, c, s); }

TEST(SoundDecode, EachFormatDecodesToItsLengthRateAndChannels) {
  const FormatCase cases[] = {
      {"a.wav", wav, 22050, 2, 0.5, 0},
      {"b.wav", wav, 8000, 1, 0.25, 0},
      {"c.ogg", makeOgg, 44100, 1, 1.0, 0},
      {"d.ogg", makeOgg, 22050, 2, 0.3, 0},
      {"e.mp3", makeMp3, 44100, 2, 0.75, 0},
      {"f.mp3", makeMp3, 48000, 1, 0.4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(c.name, c.rate, c.channels, std::to_string(c.seconds) + " sine 440");
    ASSERT_FALSE(path.empty()) << "content tool failed";
    const auto sound = platform::decodeSound(readAll(path));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    const auto expected = static_cast<std::size_t>(std::lround(c.seconds * c.rate));
    EXPECT_NEAR(static_cast<double>(sound->frames()), static_cast<double>(expected), static_cast<double>(c.tolerance));
  }
}

TEST(SoundDecode, WavOfOtherSampleWidthsKeepsTheWaveform) {
  // The same waveform stored as 8-, 24-, 32-bit integers and 32-bit floats decodes like the 16-bit file,
  // within two steps of the 8-bit file's quantisation.
  auto decodeAs = [](const std::string& bits) {
    const auto path = (fixtureDir() / "w.wav").string();
    EXPECT_TRUE(run("sox -n -r 8000 -c 1 " + bits + " " + path + " synth 0.1 sine 100 vol 0.5"));
    return platform::decodeSound(readAll(path));
  };
  const auto reference = decodeAs("-b 16");
  ASSERT_TRUE(reference);
  for (const char* bits : {"-b 8", "-b 24", "-b 32", "-e floating-point -b 32"}) {
    SCOPED_TRACE(bits);
    const auto sound = decodeAs(bits);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->frames(), 800u);
    int worst = 0;
    for (std::size_t i = 0; i < 800; ++i) worst = std::max(worst, std::abs(sound->sample(i, 0) - reference->sample(i, 0)));
    EXPECT_LE(worst, 2 * 256);  // sox dithers the 8-bit file by up to a step
  }
}

TEST(SoundDecode, StereoFilesKeepLeftAndRightApart) {
  // Left silent, right a tone: each channel lands in its own buffer, not swapped, not mixed.
  const FormatCase cases[] = {
      {"s.wav", wav, 44100, 2, 0.5, 0},
      {"s.ogg", makeOgg, 44100, 2, 0.5, 0},
      {"s.mp3", makeMp3, 44100, 2, 0.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(c.name, c.rate, c.channels, "0.5 sine 440 remix 0 1");
    ASSERT_FALSE(path.empty()) << "content tool failed";
    const auto sound = platform::decodeSound(readAll(path));
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->channels, 2);
    double left = 0, right = 0;
    for (std::size_t f = 0; f < sound->frames(); ++f) {
      left += std::abs(sound->sample(f, 0));
      right += std::abs(sound->sample(f, 1));
    }
    EXPECT_GT(right / static_cast<double>(sound->frames()), 1000.0);
    EXPECT_LT(left, right / 100);
  }
}

TEST(SampleBuffer, GrowsShrinksAndClearsWhatItCutOff) {
  platform::SampleBuffer buffer;
  ASSERT_TRUE(buffer.resize(100000));
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::int16_t>(i | 1);
  ASSERT_TRUE(buffer.resize(300000));  // moved to a larger mapping: the samples go with it
  EXPECT_EQ(buffer[99999], static_cast<std::int16_t>(99999 | 1));
  EXPECT_EQ(buffer[100000], 0);
  ASSERT_TRUE(buffer.resize(10));
  buffer.shrinkToFit();
  ASSERT_TRUE(buffer.resize(5000));  // samples cut off before come back as silence
  EXPECT_EQ(buffer[9], 9 | 1);
  for (std::size_t i = 10; i < 5000; ++i) ASSERT_EQ(buffer[i], 0) << i;
  platform::SampleBuffer moved = std::move(buffer);
  EXPECT_EQ(moved.size(), 5000u);
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(moved.reserve(std::numeric_limits<std::size_t>::max()));  // refused, not wrapped round
  EXPECT_EQ(moved[9], 9 | 1);
}

TEST(SoundDecode, GarbageAndEmptyFilesDoNotDecode) {
  const std::string text = "this is not a sound file at all, just words and more words\n";
  EXPECT_FALSE(platform::decodeSound(std::vector<std::uint8_t>(text.begin(), text.end())));
  EXPECT_FALSE(platform::decodeSound({}));
  const std::uint8_t truncatedOgg[] = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
  EXPECT_FALSE(platform::decodeSound(truncatedOgg));
  const std::uint8_t headerOnlyWav[] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_FALSE(platform::decodeSound(headerOnlyWav));
}

TEST(SoundDecode, ResamplingKeepsDurationAndPitch) {
  auto sound = platform::decodeSound(readAll(makeWav("r.wav", 22050, 1, "0.5 sine 1000")));
  ASSERT_TRUE(sound);
  const auto resampled = platform::resampleSound(std::move(*sound), 48000);
  ASSERT_TRUE(resampled);
  const platform::DecodedSound& up = *resampled;
  EXPECT_EQ(up.rate, 48000);
  EXPECT_EQ(up.frames(), 24000u);
  // Pitch: count rising zero crossings in the middle 0.25 s: 1000 Hz gives 250.
  int crossings = 0;
  for (std::size_t i = 6000; i < 18000; ++i) crossings += up.sample(i - 1, 0) < 0 && up.sample(i, 0) >= 0;
  EXPECT_NEAR(crossings, 250, 1);
  // No delay: the tone starts at the first frames, as in the source.
  EXPECT_GT(std::abs(up.sample(12, 0)) + std::abs(up.sample(13, 0)), 1000);
}

}  // namespace

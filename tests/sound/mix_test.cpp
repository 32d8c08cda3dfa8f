// The sound operations heard through the headless backend's loopback mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/openal/sound_system.h"
#include "platform/sound.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_test;
using platform::headless::HeadlessBackend;

constexpr int kRate = platform::kMixerRate;
constexpr int kTenth = kRate / 10;

class Mix : public ::testing::Test {
 protected:
  HeadlessBackend rt;
  std::vector<float> render(int frames) { return rt.sound->render(frames); }
  // A change of gain or place glides over one mixing step: let it finish, then listen for 0.1 s.
  std::vector<float> steady() {
    render(4096);
    return render(kTenth);
  }
  // A steady 1 kHz tone: one second, mono, at the mixer's rate.
  int openTone(double seconds = 1.0, int channels = 1, const std::string& extra = "") {
    return platform::openSound(makeWav("tone" + std::to_string(channels) + ".wav", kRate, channels,
                                       std::to_string(seconds) + " sine 1000", extra),
                               "sync,vol,pause");
  }
};

TEST_F(Mix, VolumeOfATenthIsTwentyDecibelsDown) {
  const int tone = openTone();
  ASSERT_NE(tone, 0);
  platform::playSound(tone);
  const double full = level(steady());
  platform::setSoundVolume(tone, 0.1f);
  const double tenth = level(steady());
  EXPECT_GT(full, 0.05);
  EXPECT_NEAR(decibels(tenth / full), -20.0, 0.5);
  platform::setSoundVolume(tone, 0.0f);
  EXPECT_LT(level(steady()), 1e-4);
}

TEST_F(Mix, StereoPlaysAsRecordedUntilTheSecondChannelIsPlaced) {
  // The first channel silent, the second a tone: the tone starts hard right.
  const int sound = platform::openSound(makeWav("right.wav", kRate, 2, "3 sine 1000", "remix 0 1"), "sync,vol,pause");
  ASSERT_NE(sound, 0);
  platform::playSound(sound);
  auto mix = steady();
  EXPECT_LT(rms(mix, 0), 1e-4);
  const double right = rms(mix, 1);
  EXPECT_GT(right, 0.1);
  // The game's placement: x from -1 (left edge) to +1 (right edge), y +1 top to -1 bottom.
  double lastShareLeft = 2;
  for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(x);
    platform::setSoundBalance(sound, 2, x, 0.3f);
    mix = steady();
    const double l = rms(mix, 0), r = rms(mix, 1);
    const double shareLeft = l * l / (l * l + r * r);
    EXPECT_LT(shareLeft, lastShareLeft);  // energy moves from left to right
    lastShareLeft = shareLeft;
    if (x == -1.0f) {
      EXPECT_GT(shareLeft, 0.8);
    } else if (x == 1.0f) {
      EXPECT_LT(shareLeft, 0.2);
    }
  }
  EXPECT_TRUE(rt.errors.errors.empty());
}

TEST_F(Mix, BalanceOfTheSecondChannelLeavesTheFirstInPlaceAndMonoSoundsAlone) {
  const int left = platform::openSound(makeWav("left.wav", kRate, 2, "1 sine 1000", "remix 1 0"), "sync,vol,pause");
  const int mono = openTone();
  platform::playSound(left);
  platform::setSoundBalance(left, 2, 1.0f, 0.0f);
  EXPECT_LT(rms(steady(), 1), 1e-4);  // only the silent second channel moved
  platform::stopSound(left);
  platform::playSound(mono);
  const auto before = steady();
  platform::setSoundBalance(mono, 2, -1.0f, 0.0f);
  const auto after = steady();
  EXPECT_NEAR(rms(after, 0), rms(before, 0), 1e-3);
  EXPECT_NEAR(rms(after, 1), rms(before, 1), 1e-3);
  platform::setSoundBalance(mono, 3, 0, 0);
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kIllegalFunctionCall});
}

TEST_F(Mix, PauseHoldsThePositionAndPlayResumesIt) {
  const int tone = openTone(0.5);
  platform::playSound(tone);
  render(2 * kTenth);  // 0.2 s played
  platform::pauseSound(tone);
  EXPECT_FALSE(platform::soundPlaying(tone));
  EXPECT_LT(level(render(kTenth), 500), 1e-4);  // past the output limiter's millisecond of look-ahead
  platform::playSound(tone);
  EXPECT_TRUE(platform::soundPlaying(tone));
  const auto rest = render(kRate);
  // 0.3 s remained; a restart would have played 0.5 s.
  EXPECT_NEAR(static_cast<double>(soundEnd(rest)), 0.3 * kRate, 0.01 * kRate);
  EXPECT_FALSE(platform::soundPlaying(tone));
}

TEST_F(Mix, PlayingAgainRestartsFromTheStart) {
  const int tone = openTone(0.5);
  platform::playSound(tone);
  render(2 * kTenth);
  platform::playSound(tone);
  EXPECT_NEAR(static_cast<double>(soundEnd(render(kRate))), 0.5 * kRate, 0.01 * kRate);
}

TEST_F(Mix, CopiesPlayIndependently) {
  const int tone = openTone();
  const int copy = platform::copySound(tone);
  ASSERT_NE(copy, 0);
  ASSERT_NE(copy, tone);
  platform::playSound(tone);
  const double one = level(render(kTenth), 500);
  platform::playSound(copy);
  platform::setSoundVolume(copy, 0.5f);
  platform::stopSound(tone);
  EXPECT_FALSE(platform::soundPlaying(tone));
  EXPECT_TRUE(platform::soundPlaying(copy));
  EXPECT_NEAR(decibels(level(steady()) / one), decibels(0.5), 0.5);
  // Closing the original leaves the copy's shared data alive.
  platform::closeSound(tone);
  EXPECT_GT(level(render(kTenth)), 0.25 * one);
}

// A row of birds entering together starts the same call on the same sample: in step, nine copies would
// sum to nine times one (19 dB up). Started together they sum like nine independent callers, three times
// one; a copy started later is on its own again, and the share survives a change of volume.
TEST_F(Mix, CopiesStartedTogetherSumLikeIndependentCallers) {
  const int tone = openTone(2.0);
  ASSERT_NE(tone, 0);
  std::vector<int> flock{tone};
  for (int i = 0; i < 8; ++i) flock.push_back(platform::copySound(tone));
  for (const int s : flock) platform::setSoundVolume(s, 0.1f);  // nine in step stay under full scale
  platform::playSound(tone);
  const double one = level(steady());
  platform::stopSound(tone);
  for (const int s : flock) platform::playSound(s);
  EXPECT_NEAR(decibels(level(steady()) / one), decibels(3.0), 0.5);
  for (const int s : flock) platform::setSoundVolume(s, 0.05f);
  EXPECT_NEAR(decibels(level(steady()) / one), decibels(1.5), 0.5);

  for (const int s : flock) platform::stopSound(s);
  platform::setSoundVolume(flock[1], 0.1f);
  platform::setSoundVolume(flock[2], 0.1f);
  platform::playSound(flock[1]);
  render(kTenth);  // a whole number of the tone's periods: the second copy comes in in phase
  platform::playSound(flock[2]);
  EXPECT_NEAR(decibels(level(steady()) / one), decibels(2.0), 0.5);
}

TEST_F(Mix, ThrowAwayCopyPlaysAtItsVolumeAndFreesItself) {
  const int tone = openTone(0.3);
  platform::playSoundCopy(tone, 0.1f);
  platform::playSoundCopy(tone, 1.0f);
  EXPECT_FALSE(platform::soundPlaying(tone));  // the sound itself is not playing
  EXPECT_EQ(rt.sound->transientCount(), 2);
  const auto mix = render(kRate / 2);
  EXPECT_NEAR(static_cast<double>(soundEnd(mix)), 0.3 * kRate, 0.01 * kRate);
  EXPECT_EQ(rt.sound->transientCount(), 0);
}

// Shots, calls and a blast that pile up past full scale are held under it by the mixer's own limiter (the
// window's device mixes the same way), while a mix that fits is left exactly as loud as its sounds.
TEST_F(Mix, OverlapsBeyondFullScaleAreHeldUnderItAndAQuietMixIsUntouched) {
  EXPECT_TRUE(rt.sound->limiting());
  const int tone = openTone(2.0);
  ASSERT_NE(tone, 0);
  platform::playSoundCopy(tone, 0.25f);
  const double quiet = level(steady());
  for (int i = 0; i < 3; ++i) platform::playSoundCopy(tone, 1.0f);
  const auto loud = render(kRate);
  float peak = 0;
  for (const float sample : loud) peak = std::max(peak, std::fabs(sample));
  EXPECT_GT(level(loud, kTenth), 2 * quiet);  // still much louder: held, not silenced
  EXPECT_LE(peak, 1.0f);
  // Once the pile-up has ended the limiter lets go: the quiet tone alone comes back at its own level (to
  // a tenth of a decibel or so: the limiter keeps a trace of its make-up gain after holding hard).
  const int alone = openTone(2.0);
  render(2 * kRate);
  platform::playSoundCopy(alone, 0.25f);
  EXPECT_NEAR(decibels(level(steady()) / quiet), 0.0, 0.5);
}

TEST_F(Mix, StopAndCloseSilence) {
  const int tone = openTone();
  platform::playSound(tone);
  render(kTenth);
  platform::stopSound(tone);
  EXPECT_FALSE(platform::soundPlaying(tone));
  EXPECT_LT(level(render(kTenth), 500), 1e-4);
  platform::playSound(tone);
  render(kTenth);
  platform::closeSound(tone);
  EXPECT_LT(level(render(kTenth), 500), 1e-4);
  EXPECT_TRUE(rt.errors.errors.empty());
  platform::playSound(tone);  // closed: names no sound now
  EXPECT_EQ(rt.errors.codes(), std::vector<int>{platform::kInvalidHandle});
}

TEST_F(Mix, HandleZeroIsIgnoredAndUnknownHandlesAreErrors) {
  platform::playSound(0);
  platform::stopSound(0);
  platform::pauseSound(0);
  platform::setSoundVolume(0, 0.5f);
  platform::setSoundBalance(0, 2, 1, 1);
  platform::playSoundCopy(0, 1);
  platform::closeSound(0);
  EXPECT_FALSE(platform::soundPlaying(0));
  EXPECT_EQ(platform::copySound(0), 0);
  EXPECT_TRUE(rt.errors.errors.empty());

  platform::setSoundVolume(4711, 0.5f);
  EXPECT_FALSE(platform::soundPlaying(4711));
  ASSERT_EQ(rt.errors.codes(), (std::vector<int>{platform::kInvalidHandle, platform::kInvalidHandle}));
  EXPECT_EQ(rt.errors.errors[0].where.line(), __LINE__ - 3);  // reported at the caller's line
}

TEST_F(Mix, FilesThatDoNotOpenGiveZeroWithoutAnError) {
  EXPECT_EQ(platform::openSound("SFX/none.ogg", "sync,vol,pause"), 0);
  const auto text = fixtureDir() / "notes.txt";
  ASSERT_TRUE(run("echo 'not a sound' > " + text.string()));
  EXPECT_EQ(platform::openSound(text.string(), "sync,vol,pause"), 0);
  EXPECT_TRUE(rt.errors.errors.empty());
}

TEST_F(Mix, BackslashesInAPathAreFolderSeparators) {
  const std::string path = makeWav("sep.wav", kRate, 1, "0.1 sine 500");
  std::string windowsStyle = path;
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  EXPECT_NE(platform::openSound(windowsStyle, "vol,sync,pause"), 0);
}

TEST_F(Mix, ALongMp3DecodedBesideTheGameKeepsItsChannelsEvenBehindALargeTag) {
  // Twenty seconds of stereo, left silent and right a tone, are long enough to decode in the background;
  // 100 kB of tag padding (where a cover picture would sit) come before the first frame.
  const std::string wav = makeWav("long.wav", kRate, 2, "20 sine 1000", "remix 0 1");
  const auto plain = (fixtureDir() / "long.mp3").string();
  ASSERT_TRUE(run("lame --quiet " + wav + " " + plain));
  std::ifstream in(plain, std::ios::binary);
  const std::string frames{std::istreambuf_iterator<char>(in), {}};
  constexpr std::size_t kPadding = 100000;
  std::string tag = {'I', 'D', '3', 3, 0, 0};
  for (int shift : {21, 14, 7, 0}) tag += static_cast<char>((kPadding >> shift) & 0x7F);
  const auto tagged = (fixtureDir() / "tagged.mp3").string();
  std::ofstream(tagged, std::ios::binary) << tag << std::string(kPadding, '\0') << frames;

  for (const std::string& path : {plain, tagged}) {
    SCOPED_TRACE(path);
    const int music = platform::openSound(path, "sync,vol,pause");
    ASSERT_NE(music, 0);
    platform::playSound(music);
    const auto mix = steady();
    EXPECT_LT(rms(mix, 0), 1e-3);
    EXPECT_GT(rms(mix, 1), 0.1);
    platform::closeSound(music);
  }
}

}  // namespace

namespace {

// More copies than the mixer has voices: the ones past the limit stay silent without an error, and the
// voices closed copies give back are found again by new ones.
TEST_F(Mix, CopiesPastTheMixersVoicesAreSilentUntilVoicesComeBack) {
  const int tone = openTone();
  std::vector<int> copies;
  int silent = 0;
  for (int i = 0; i < 3000 && silent == 0; ++i) {
    const int copy = platform::copySound(tone);
    ASSERT_NE(copy, 0);
    copies.push_back(copy);
    platform::playSound(copy);
    if (!platform::soundPlaying(copy)) ++silent;
  }
  ASSERT_EQ(silent, 1) << "the mixer never ran out of voices in " << copies.size() << " copies";
  EXPECT_TRUE(rt.errors.errors.empty());
  for (std::size_t i = 0; i + 1 < copies.size() && i < 10; ++i) platform::closeSound(copies[i]);
  const int again = platform::copySound(tone);
  platform::playSound(again);
  EXPECT_TRUE(platform::soundPlaying(again));
  EXPECT_GT(level(render(kTenth), 500), 0.0);
}

}  // namespace

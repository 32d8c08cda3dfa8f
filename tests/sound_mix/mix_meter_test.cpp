// The mix meter on signals whose loudness and peaks are known by construction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/stagecheck/mix_meter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Ten seconds of a sine in each channel (amplitude 0 for silence), interleaved.
std::vector<float> sines(double hz, double left, double right, double phase = 0) {
  std::vector<float> mix(std::size_t(10 * kRate) * 2);
  for (std::size_t i = 0; i < mix.size() / 2; ++i) {
    const double s = std::sin(2 * kPi * hz * double(i) / kRate + phase);
    mix[2 * i] = static_cast<float>(left * s);
    mix[2 * i + 1] = static_cast<float>(right * s);
  }
  return mix;
}

TEST(MixMeter, MeasuresKnownSignals) {
  const double tenth = 0.1;  // -20 dBFS
  struct Case {
    const char* what;
    std::vector<float> mix;
    double integrated, truePeak;
  };
  const Case cases[] = {
      // A 1 kHz sine in both ears at -20 dBFS is -20 LUFS; in one ear 3 LU less.
      {"both channels", sines(1000, tenth, tenth), -20.0, -20.0},
      {"left only", sines(1000, tenth, 0), -23.0, -20.0},
      {"right only", sines(1000, 0, tenth), -23.0, -20.0},
      // A quarter of the rate, sampled 45 degrees off its crests: every sample is 3 dB under the wave's
      // peak, which only a true-peak meter sees.
      {"peaks between samples", sines(kRate / 4.0, 1.0, 1.0, kPi / 4), NAN, 0.0},
  };
  for (const Case& c : cases) {
    const auto loudness = stagecheck::measureMix(c.mix, kRate);
    ASSERT_TRUE(loudness) << c.what;
    if (!std::isnan(c.integrated)) {
      EXPECT_NEAR(loudness->integrated, c.integrated, 0.3) << c.what;
      EXPECT_NEAR(loudness->maxMomentary, c.integrated, 0.3) << c.what;  // steady: every 400 ms alike
    }
    EXPECT_NEAR(loudness->truePeak, c.truePeak, 0.3) << c.what;
  }
}

TEST(MixMeter, EmptyAndSilentMixes) {
  EXPECT_FALSE(stagecheck::measureMix({}, kRate));
  const auto silence = stagecheck::measureMix(sines(1000, 0, 0), kRate);
  ASSERT_TRUE(silence);
  EXPECT_FALSE(std::isfinite(silence->integrated));
  EXPECT_FALSE(std::isfinite(silence->truePeak));
}

}  // namespace

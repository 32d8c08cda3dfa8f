// Sound files made for a test with the content tools (sox, oggenc, lame), and measurements of a mix.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace sound_test {

// A fresh folder per test program run; removed at exit.
inline const std::filesystem::path& fixtureDir() {
  static const struct Dir {
    std::filesystem::path path;
    Dir() {
      path = std::filesystem::temp_directory_path() / ("vorlunde_sound_" + std::to_string(::getpid()));
      std::filesystem::create_directories(path);
    }
    ~Dir() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } dir;
  return dir.path;
}

// Runs a shell command of the content tools; the test fails loudly if a tool is missing.
inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A WAV made by sox: `synth` is sox's synth effect arguments, e.g. "1 sine 1000".
inline std::string makeWav(const std::string& name, int rate, int channels, const std::string& synth,
                           const std::string& extra = "") {
  const auto path = (fixtureDir() / name).string();
  if (!run("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " + path + " synth " +
           synth + " " + extra))
    return {};
  return path;
}

inline std::string makeOgg(const std::string& name, int rate, int channels, const std::string& synth) {
  const std::string wav = makeWav(name + ".wav", rate, channels, synth);
  const auto path = (fixtureDir() / name).string();
  return run("oggenc -Q -o " + path + " " + wav) ? path : std::string{};
}

// lame writes the encoder delay and padding into the file, so a decoder can give back the exact length.
inline std::string makeMp3(const std::string& name, int rate, int channels, const std::string& synth) {
  const std::string wav = makeWav(name + ".wav", rate, channels, synth);
  const auto path = (fixtureDir() / name).string();
  return run("lame --quiet " + wav + " " + path) ? path : std::string{};
}

// Root-mean-square level of one channel (0 left, 1 right) of interleaved stereo frames.
inline double rms(const std::vector<float>& mix, int channel, std::size_t from = 0) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = from * 2 + static_cast<std::size_t>(channel); i < mix.size(); i += 2, ++n) sum += mix[i] * mix[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline double level(const std::vector<float>& mix, std::size_t from = 0) {
  return std::hypot(rms(mix, 0, from), rms(mix, 1, from));
}

inline double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// One past the last frame of the mix in which either channel is audibly non-zero (0 when all silent).
inline std::size_t soundEnd(const std::vector<float>& mix) {
  for (std::size_t f = mix.size() / 2; f > 0; --f)
    if (std::fabs(mix[2 * f - 2]) > 1e-3 || std::fabs(mix[2 * f - 1]) > 1e-3) return f;
  return 0;
}

}  // namespace sound_test

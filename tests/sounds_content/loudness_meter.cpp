// Reads interleaved 32-bit float stereo at 44.1 kHz on standard input and prints its loudness as heard:
//   integrated <LUFS> momentary_max <LUFS> range <LU>
// (range is the loudness range: how far the quiet passages of a piece sit under its loud ones)
// The content check decodes each file with sox and pipes it here.
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main() {
  ebur128_state* meter = ebur128_init(2, 44100, EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_LRA);
  if (!meter) {
    std::fprintf(stderr, "loudness_meter: cannot start libebur128\n");
    return 1;
  }
  // Reading in 10 ms blocks and asking for the momentary loudness after each finds the loudest 400 ms.
  std::vector<float> block(2 * 441);
  double loudest = -HUGE_VAL;
  std::size_t frames = 0;
  auto add = [&](std::size_t n) {
    ebur128_add_frames_float(meter, block.data(), n);
    double m = -HUGE_VAL;
    if (ebur128_loudness_momentary(meter, &m) == EBUR128_SUCCESS) loudest = std::max(loudest, m);
  };
  for (std::size_t n; (n = std::fread(block.data(), 2 * sizeof(float), 441, stdin)) > 0;) {
    add(n);
    frames += n;
  }
  // 400 ms of silence after the end, so a sound shorter than the window is measured whole.
  std::fill(block.begin(), block.end(), 0.0f);
  for (int i = 0; i < 40; ++i) add(441);
  double integrated = -HUGE_VAL, range = 0;
  ebur128_loudness_global(meter, &integrated);
  ebur128_loudness_range(meter, &range);
  ebur128_destroy(&meter);
  if (frames == 0) {
    std::fprintf(stderr, "loudness_meter: no samples\n");
    return 1;
  }
  std::printf("integrated %.2f momentary_max %.2f range %.2f\n", integrated, loudest, range);
  return 0;
}

// The benchmark program's entry: Google Benchmark's own flags, and --blend_kernels=SET to time the blends
// an older processor runs (SSSE3 or SSE2, without AVX2) on this one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/draw_kernels.h"

namespace {

using platform::detail::BlendKernels;

// Matches exact lower-case names; anything else, the empty string included, gives nullopt, which
// main reports as an error.
std::optional<BlendKernels> kernelsNamed(std::string_view name) {
  if (name == "avx2") return BlendKernels::Avx2;
  if (name == "ssse3") return BlendKernels::Ssse3;
  if (name == "sse2") return BlendKernels::Sse2;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kFlag = "--blend_kernels=";
  // Arguments to keep are packed down in place behind the program name. `kept` never passes `i`,
  // so no unread argument is overwritten.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kFlag)) {
      const std::optional<BlendKernels> widest = kernelsNamed(argument.substr(kFlag.size()));
      if (!widest) {
        std::fprintf(stderr, "%s: --blend_kernels takes avx2, ssse3 or sse2\n", argv[0]);
        return 1;
      }
      platform::detail::limitBlendKernels(*widest);
      continue;
    }
    // Not consumed: --help stays in argv, so Google Benchmark prints its own flags after this
    // text.
    if (argument == "--help") {
      std::printf("%s [--blend_kernels=avx2|ssse3|sse2] [Google Benchmark flags]\n"
                  "  --blend_kernels  blend with that instruction set at most (as a processor without AVX2\n"
                  "                   would); the default is the widest this processor has\n\n",
                  argv[0]);
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  // Runs after the loop so that the context printed with the results names the kernels chosen
  // under the limit, not the ones before it.
  benchmark::AddCustomContext("blend_kernels", platform::detail::blendKernelsInUse());

  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so whatever remains beyond the program name is a
  // mistake and ends the run before any timing.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

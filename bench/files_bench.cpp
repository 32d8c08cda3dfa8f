// Data files: number text, the number reader over a stage-sized file, and what replacing a file whole costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_backend.h"

namespace {

std::vector<double> sampleValues() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-1000, 1000);
  std::vector<double> values(4096);
  for (double& v : values) v = spread(random);
  return values;
}

void NumberText_ours(benchmark::State& state) {
  const auto values = sampleValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(platform::numberText(values[i++ & 4095]));
}
BENCHMARK(NumberText_ours);

// The C library's shortest exact form, for scale.
void NumberText_snprintf(benchmark::State& state) {
  const auto values = sampleValues();
  std::size_t i = 0;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17g", values[i++ & 4095]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(NumberText_snprintf);

// A scratch folder for the file benchmarks, removed afterwards.
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlunde-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
  }
  ~Scratch() { std::filesystem::remove_all(folder); }
  std::string path(const char* name) const { return (folder / name).string(); }
  std::filesystem::path folder;
};

// 10 000 number lines (an enemy list is a few hundred), read back one item at a time.
void ReadNumbers_ours(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  Scratch scratch;
  const std::string file = scratch.path("numbers.txt");
  platform::openFile(file, platform::OpenMode::Output, 1);
  for (double v : sampleValues()) {
    for (int copy = 0; copy < 3; ++copy) platform::writeNumberLine(1, v);
  }
  platform::closeFile(1);
  for (auto _ : state) {
    platform::openFile(file, platform::OpenMode::Input, 1);
    double sum = 0;
    for (int i = 0; i < 3 * 4096; ++i) {
      double v = 0;
      platform::readNumber(1, v);
      sum += v;
    }
    platform::closeFile(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 3 * 4096);
}
BENCHMARK(ReadNumbers_ours)->Unit(benchmark::kMillisecond);

// The same file through fgets and strtod.
void ReadNumbers_strtod(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  Scratch scratch;
  const std::string file = scratch.path("numbers.txt");
  platform::openFile(file, platform::OpenMode::Output, 1);
  for (double v : sampleValues()) {
    for (int copy = 0; copy < 3; ++copy) platform::writeNumberLine(1, v);
  }
  platform::closeFile(1);
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    char line[64];
    double sum = 0;
    while (std::fgets(line, sizeof line, in)) sum += std::strtod(line, nullptr);
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 3 * 4096);
}
BENCHMARK(ReadNumbers_strtod)->Unit(benchmark::kMillisecond);

// Writing the 36-byte settings file: in place, and as a whole replacement (temporary file, flush to
// the disk, rename) — the price of never losing the settings.
void WriteSettingsSizedFile(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  Scratch scratch;
  const std::string file = scratch.path("settings.dat");
  const auto replace = state.range(0) ? platform::Replace::Atomic : platform::Replace::InPlace;
  for (auto _ : state) {
    platform::openFile(file, platform::OpenMode::Output, 1, replace);
    for (int v : {0, -1, -1, 1, 1, -1, 90}) platform::writeNumberLine(1, v);
    platform::closeFile(1);
  }
  state.SetLabel(state.range(0) ? "atomic" : "in place");
}
BENCHMARK(WriteSettingsSizedFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// The cost of a check point when nothing is due: it sits at the start of every runtime operation.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_backend.h"
#include "platform/timers.h"

namespace {

void CheckPoint_NothingDue(benchmark::State& state) {
  platform::headless::HeadlessBackend rt;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 1.0, [] {});
  platform::timerOn(slot);
  for (auto _ : state) {
    platform::checkPoint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CheckPoint_NothingDue);

}  // namespace

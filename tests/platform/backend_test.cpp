// Installing and uninstalling backends: no dangling backend, and random numbers that repeat per run.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace {

using platform::headless::HeadlessBackend;

TEST(Backend, DestroyingABackendUninstallsItAndLaterCallsFailClearly) {
  { HeadlessBackend rt; EXPECT_TRUE(platform::backendInstalled()); }
  EXPECT_FALSE(platform::backendInstalled());
  EXPECT_THROW(platform::present(), platform::NoBackend);
  EXPECT_THROW(platform::raiseError(platform::kFileNotFound), platform::NoBackend);
  EXPECT_THROW(platform::delaySeconds(0.5), platform::NoBackend);
  EXPECT_THROW(platform::setWindowTitle("Vorlunde"), platform::NoBackend);
}

TEST(Backend, DestroyingAnOlderBackendLeavesTheNewerOneInForce) {
  auto older = std::make_unique<HeadlessBackend>();
  HeadlessBackend newer;
  older.reset();
  ASSERT_TRUE(platform::backendInstalled());
  platform::raiseError(platform::kFileNotFound, "x");
  EXPECT_EQ(newer.errors.codes().size(), 1u);
}

// Every headless run starts from the same time of day, so a run that draws random numbers repeats.
TEST(Backend, EachHeadlessRunDrawsTheSameRandomNumbers) {
  auto draw = [] {
    HeadlessBackend rt;
    std::array<float, 4> values{};
    for (float& v : values) v = platform::rnd();
    return values;
  };
  const auto first = draw();
  platform::seedRandom(99);  // whatever happened between runs
  EXPECT_EQ(draw(), first);
  // Seeding from the time of day again within a run gives the run's clock time, not the system's.
  HeadlessBackend rt;
  rt.clock.advanceMs(1000);
  platform::seedRandomFromTimeOfDay();
  const float later = platform::rnd();
  EXPECT_NE(later, first[0]);
  HeadlessBackend again;
  again.clock.advanceMs(1000);
  platform::seedRandomFromTimeOfDay();
  EXPECT_EQ(platform::rnd(), later);
}

}  // namespace

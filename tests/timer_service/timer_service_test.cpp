// The timer service thread on the real clock: firings keep their cadence although the thread sleeps
// between them, and a change to the slots or a finished firing is seen at once, not after the sleep.
// The machine may be busy: no firing may come before it is due whatever the load, but how late one comes
// is judged only against the service's longest sleep, which a service that missed its wake-up would wait.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/timer_service.h"
#include "platform/timers.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

// A service that slept through a wake-up would leave a firing waiting its whole longest sleep, 500 ms; a
// firing that comes later than this bound after it could run is late for that reason, not for the load.
constexpr double kMissedWakeMs = 400;

// The real clock and a running service, with the headless backend's other pieces in force.
class TimerServiceTest : public ::testing::Test {
 protected:
  TimerServiceTest() { platform::installBackend({&clock_, &rt_.errors}); }
  ~TimerServiceTest() override {
    service_.reset();
    platform::uninstallBackend(&clock_);
  }

  // The game thread's side: check points about every millisecond until `done` or, on a machine far too
  // busy for any bound here, twenty seconds pass.
  template <typename Done>
  void passCheckPoints(Done done) {
    const auto give_up = steady_clock::now() + std::chrono::seconds(20);
    while (!done() && steady_clock::now() < give_up) {
      platform::checkPoint();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  platform::headless::HeadlessBackend rt_;
  platform::RealClock clock_;
  std::unique_ptr<platform::TimerService> service_ = std::make_unique<platform::TimerService>(clock_);
};

TEST_F(TimerServiceTest, FiringsKeepTheirCadence) {
  std::vector<steady_clock::time_point> fired;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.020, [&] { fired.push_back(steady_clock::now()); });
  const auto on = steady_clock::now();
  platform::timerOn(slot);
  passCheckPoints([&] { return fired.size() >= 10; });
  ASSERT_EQ(fired.size(), 10u);
  // Armed at the first pass on the millisecond clock, the n-th firing is due n intervals later. A late
  // firing may be followed at once by the next (the cadence catches up), or restart the cadence after a
  // whole missed interval; either way none comes before its place on the schedule.
  for (std::size_t k = 0; k < fired.size(); ++k)
    EXPECT_GE(Ms(fired[k] - on).count(), 20.0 * double(k + 1) - 1.0) << "firing " << k;
  // Sleeping through firings would cost the longest sleep each time, five seconds for ten of them; a
  // quarter of a second of lateness on every one still passes.
  EXPECT_LT(Ms(fired.back() - on).count(), 10 * 250.0);
}

// A slot switched on while the service sleeps toward a far firing must not wait for that sleep to end.
TEST_F(TimerServiceTest, ASlotSwitchedOnDuringALongSleepFiresOnTime) {
  const int far = platform::allocateTimer();
  platform::setupTimer(far, 60.0, [] {});
  platform::timerOn(far);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the service is asleep by now

  bool fired = false;
  const int near = platform::allocateTimer();
  platform::setupTimer(near, 0.010, [&] { fired = true; });
  const auto on = steady_clock::now();
  platform::timerOn(near);
  passCheckPoints([&] { return fired; });
  ASSERT_TRUE(fired);
  EXPECT_LT(Ms(steady_clock::now() - on).count(), kMissedWakeMs);
}

// Periods of no length, negative, endless or not a number (a hand-edited frame rate can give any of
// them) leave the service serving the other slots.
TEST_F(TimerServiceTest, OddPeriodsLeaveTheOtherSlotsServed) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double odd : {0.0, -1.0, -inf, inf, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
    const int strange = platform::allocateTimer();
    platform::setupTimer(strange, odd, [] {});
    platform::timerOn(strange);
    bool fired = false;
    const int plain = platform::allocateTimer();
    platform::setupTimer(plain, 0.010, [&] { fired = true; });
    const auto on = steady_clock::now();
    platform::timerOn(plain);
    passCheckPoints([&] { return fired; });
    EXPECT_TRUE(fired) << odd;
    EXPECT_LT(Ms(steady_clock::now() - on).count(), kMissedWakeMs) << odd;
    platform::timerOff(strange);
    platform::timerOff(plain);
  }
}

// While a handler runs its slot is passed over; once it returns, a period that ended meanwhile fires at
// the next check point rather than after the service's longest sleep.
TEST_F(TimerServiceTest, AFiringDueWhileItsHandlerRanComesRightAfterIt) {
  std::vector<steady_clock::time_point> started, returned;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.010, [&] {
    started.push_back(steady_clock::now());
    std::this_thread::sleep_for(std::chrono::milliseconds(40));  // four of its intervals
    returned.push_back(steady_clock::now());
  });
  platform::timerOn(slot);
  passCheckPoints([&] { return started.size() >= 3; });
  ASSERT_GE(started.size(), 3u);
  for (std::size_t i = 1; i < started.size(); ++i)
    EXPECT_LT(Ms(started[i] - returned[i - 1]).count(), kMissedWakeMs) << "firing " << i;
}

}  // namespace

// The frame limiter's grid and the delay, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/pacing.h"
#include "platform/timers.h"

namespace {

using platform::headless::HeadlessBackend;
using platform::limitFrames;

TEST(FrameLimiter, FirstCallAndBackwardsClockReturnAtOnce) {
  HeadlessBackend rt;
  const auto start = rt.clock.nowMs();
  limitFrames(60);
  EXPECT_EQ(rt.clock.nowMs(), start);
  limitFrames(60);  // waits whole milliseconds until the 16.7 ms period has passed
  EXPECT_EQ(rt.clock.nowMs(), start + 17);
  rt.clock.jumpTo(start - 500);
  limitFrames(60);
  EXPECT_EQ(rt.clock.nowMs(), start - 500);
}

TEST(FrameLimiter, KeepsItsGridAfter20msLatenessAndRestartsAfter40ms) {
  HeadlessBackend rt;
  const auto start = rt.clock.nowMs();
  limitFrames(50);  // 20 ms period, grid at start + 20k
  limitFrames(50);
  ASSERT_EQ(rt.clock.nowMs(), start + 20);
  rt.clock.advanceMs(40);  // the frame overran by 20 ms: the next two frames come at once to catch up
  limitFrames(50);
  limitFrames(50);
  EXPECT_EQ(rt.clock.nowMs(), start + 60);
  limitFrames(50);  // back on the grid: start + 80
  EXPECT_EQ(rt.clock.nowMs(), start + 80);
  rt.clock.advanceMs(60);  // 40 ms late: the grid restarts from now
  limitFrames(50);
  EXPECT_EQ(rt.clock.nowMs(), start + 140);
  limitFrames(50);
  EXPECT_EQ(rt.clock.nowMs(), start + 160);
}

TEST(FrameLimiter, ALoopAtAnotherRateContinuesFromTheSharedReference) {
  HeadlessBackend rt;
  const auto start = rt.clock.nowMs();
  limitFrames(50);
  limitFrames(50);
  ASSERT_EQ(rt.clock.nowMs(), start + 20);
  limitFrames(100);  // the next screen paces at 10 ms from the same reference time
  EXPECT_EQ(rt.clock.nowMs(), start + 30);
}

TEST(FrameLimiter, FractionalPeriodStaysOnGridOnAverage) {
  HeadlessBackend rt;
  limitFrames(240);
  const auto start = rt.clock.nowMs();
  for (int i = 0; i < 240; ++i) limitFrames(240);
  EXPECT_NEAR(rt.clock.nowMs() - start, 1000, 1);
}

TEST(FrameLimiter, ServicesHandlersWhileItWaits) {
  HeadlessBackend rt;
  int runs = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.010, [&] { ++runs; });
  platform::timerOn(slot);
  limitFrames(1);
  limitFrames(1);  // one second of waiting in 9 ms slices
  EXPECT_GE(runs, 95);
}

// A stage's frame handler is switched on as its loop starts pacing: each firing then runs right after the
// loop's poll (never before it, with the pointer one poll old), on an even beat of 11 or 12 ms at 90 fps.
TEST(FrameLimiter, AFrameHandlerStartedWithTheGridRunsRightAfterEachPoll) {
  HeadlessBackend rt;
  struct Run { std::int64_t at; int polls; };
  std::vector<Run> runs;
  std::int64_t lastPollMs = 0;
  int polls = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 1.0 / 90, [&] { runs.push_back({rt.clock.nowMs(), polls}); });
  platform::timerOn(slot);
  for (int frame = 0; frame < 180; ++frame) {
    lastPollMs = rt.clock.nowMs();
    ++polls;
    limitFrames(90);
    if (!runs.empty() && runs.back().polls == polls) {
      EXPECT_LE(runs.back().at - lastPollMs, 1) << "frame " << frame;
    }
  }
  ASSERT_GE(runs.size(), 178u);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].polls - runs[i - 1].polls, 1) << "run " << i;
    const auto gap = runs[i].at - runs[i - 1].at;
    EXPECT_TRUE(gap == 11 || gap == 12) << "run " << i << " after " << gap << " ms";
  }
}

// Pausing switches the frame handler off and on again off the grid's beat: its firings then run when due,
// wherever they fall in the limiter's wait, not at the end of a 9 ms slice.
TEST(FrameLimiter, AHandlerDueMidWaitRunsAtItsMillisecond) {
  HeadlessBackend rt;
  std::vector<std::int64_t> runsAt;
  limitFrames(60);
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 1.0 / 60, [&] { runsAt.push_back(rt.clock.nowMs()); });
  rt.clock.advanceMs(5);
  platform::timerOn(slot);
  for (int frame = 0; frame < 120; ++frame) limitFrames(60);
  ASSERT_GE(runsAt.size(), 118u);
  for (std::size_t i = 1; i < runsAt.size(); ++i) {
    const auto gap = runsAt[i] - runsAt[i - 1];
    EXPECT_TRUE(gap == 16 || gap == 17) << "run " << i << " after " << gap << " ms";
  }
}

TEST(FrameLimiter, RejectsRatesOutsideItsRange) {
  struct Case { double fps; bool accepted; };
  for (const Case c : {Case{0, false}, Case{-5, false}, Case{1.0 / 61, false}, Case{1.0 / 60, true}, Case{240, true}}) {
    HeadlessBackend rt;
    limitFrames(c.fps);
    EXPECT_EQ(rt.errors.errors.empty(), c.accepted) << "fps " << c.fps;
    if (!c.accepted) {
      EXPECT_EQ(rt.errors.codes(), std::vector<int>{5});
    }
  }
}

TEST(Delay, WaitsTheTimeAndServicesHandlersExceptInTheLastSlice) {
  HeadlessBackend rt;
  std::vector<std::int64_t> runsAt;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.004, [&] { runsAt.push_back(rt.clock.nowMs()); });
  platform::timerOn(slot);
  const auto start = rt.clock.nowMs();
  platform::delaySeconds(1.0);
  EXPECT_EQ(rt.clock.nowMs(), start + 1000);
  ASSERT_FALSE(runsAt.empty());
  for (auto t : runsAt) EXPECT_EQ((t - start) % 9, 0) << "handlers run only after a 9 ms slice";
}

// The clock reads whole milliseconds, so a fraction of one is waited out in full.
TEST(Delay, WaitsUntilTheWholeTimeHasPassed) {
  HeadlessBackend rt;
  struct Case { double seconds; std::int64_t ms; };
  for (const Case c : {Case{0.0152, 16}, Case{0.015, 15}, Case{0.0004, 1}, Case{0.0105, 11}, Case{1.1, 1100},
                       Case{0.3, 300}, Case{2.0001, 2001}}) {
    const auto start = rt.clock.nowMs();
    platform::delaySeconds(c.seconds);
    EXPECT_EQ(rt.clock.nowMs() - start, c.ms) << c.seconds;
  }
}

TEST(Delay, OutOfRangeIsIllegalAndZeroSleepsOneMillisecond) {
  HeadlessBackend rt;
  const auto start = rt.clock.nowMs();
  platform::delaySeconds(-0.5);
  platform::delaySeconds(2147483.648);
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{5, 5}));
  EXPECT_EQ(rt.clock.nowMs(), start);
  platform::delaySeconds(0);
  EXPECT_EQ(rt.clock.nowMs(), start + 1);
}

}  // namespace

namespace {

TEST(FrameLimiter, EachFrameLandsOnTheFirstMillisecondAtOrAfterItsGridPoint) {
  // At 240 frames a second every sixth grid point is a whole millisecond; the reference time adds up
  // 1000/240 in binary floating point, and that frame must still return on its own millisecond.
  for (const std::int64_t clockStart : {1'000'000LL, 8'123'457LL, 86'400'001LL, 2'592'000'003LL}) {
    platform::headless::HeadlessBackend rt;
    rt.clock.jumpTo(clockStart);  // monotonic clocks read anything from seconds to months of uptime
    limitFrames(240);
    for (int frame = 1; frame <= 480; ++frame) {
      limitFrames(240);
      const auto expected = static_cast<std::int64_t>(std::ceil(frame * 1000.0 / 240 - 1e-9));
      ASSERT_EQ(rt.clock.nowMs() - clockStart, expected) << "clock start " << clockStart << ", frame " << frame;
    }
  }
}

}  // namespace

namespace {

// A clock that tells fractions of a millisecond, as the real one does; time moves only when someone sleeps.
// A whole-millisecond sleep wakes on a millisecond tick, as the real clock's does.
class FineClock final : public platform::Clock {
 public:
  explicit FineClock(double startMs) : now_(startMs) {}
  std::int64_t nowMs() override { return static_cast<std::int64_t>(std::floor(now_)); }
  double preciseNowMs() override { return now_; }
  void sleepMs(std::int64_t ms) override { now_ = std::floor(now_) + double(ms); }
  void sleepUntilMs(double deadlineMs) override { now_ = std::max(now_, deadlineMs); }

 private:
  double now_;
};

TEST(FrameLimiter, OnAClockThatTellsFractionsEachFrameReturnsAtItsGridPoint) {
  struct Case { double fps; double startMs; };
  for (const Case c : {Case{240, 1'000'000.3}, Case{50, 2'592'000'003.71}, Case{60, 86'400'001.999}}) {
    platform::headless::HeadlessBackend rt;  // the runtime's other pieces, with the fine clock in force
    FineClock clock(c.startMs);
    platform::installBackend({&clock, &rt.errors});
    int handlerRuns = 0;
    const int slot = platform::allocateTimer();
    platform::setupTimer(slot, 0.001, [&] { ++handlerRuns; });
    platform::timerOn(slot);
    limitFrames(c.fps);
    for (int frame = 1; frame <= 120; ++frame) {
      // The timer service's work, which a virtual clock would do as it moves: one firing due per frame.
      platform::pollTimers(clock.preciseNowMs() / 1000);
      limitFrames(c.fps);
      ASSERT_NEAR(clock.preciseNowMs(), c.startMs + frame * 1000.0 / c.fps, 1e-5) << c.fps << " fps, frame " << frame;
    }
    // A handler due when the wait begins runs at once, whatever the rate (only the last 1.5 ms before the
    // grid point is one sleep without a check point): every firing after the first pass, which arms it.
    EXPECT_EQ(handlerRuns, 119) << c.fps << " fps";
    platform::uninstallBackend(&clock);
  }
}

TEST(RealClock, SleepsToAnAbsoluteDeadlineNeverWakingBeforeIt) {
  platform::RealClock clock;
  for (const double aheadMs : {-5.0, 0.0, 0.3, 1.7, 2.5}) {
    const double deadline = clock.preciseNowMs() + aheadMs;
    clock.sleepUntilMs(deadline);
    const double woke = clock.preciseNowMs();
    EXPECT_GE(woke, deadline) << aheadMs;
    // One clock read two ways: the whole milliseconds are the fine reading's.
    const std::int64_t whole = clock.nowMs();
    EXPECT_LE(static_cast<std::int64_t>(std::floor(woke)), whole);
    EXPECT_LE(whole, static_cast<std::int64_t>(std::floor(clock.preciseNowMs())));
  }
}

}  // namespace

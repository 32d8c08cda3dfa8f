// Timer slots, firing and dispatch on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/timers.h"

namespace {

using platform::checkPoint;
using platform::headless::HeadlessBackend;

// Advances the virtual clock in 1 ms steps with a check point after each, like a polling loop.
void runFor(HeadlessBackend& rt, int ms) {
  for (int i = 0; i < ms; ++i) {
    rt.clock.advanceMs(1);
    checkPoint();
  }
}

TEST(Timers, FirstFiringComesOneIntervalAfterSwitchOnThenKeepsCadence) {
  HeadlessBackend rt;
  std::vector<std::int64_t> firedAt;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.010, [&] { firedAt.push_back(rt.clock.nowMs()); });
  const auto start = rt.clock.nowMs();
  platform::timerOn(slot);
  runFor(rt, 55);
  ASSERT_GE(firedAt.size(), 4u);
  // The first pass after the switch-on arms the slot (1 ms), the firing comes once more than an
  // interval has passed (11 ms later).
  EXPECT_EQ(firedAt[0] - start, 12);
  // The schedule is kept in seconds as 64-bit floats, so "more than 10 ms" is sometimes met a
  // millisecond early by binary rounding: the cadence is 10 ms, give or take that one.
  for (std::size_t i = 1; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 10, 1);
}

TEST(Timers, SlowHandlerRunsBackToBackWithoutBacklog) {
  HeadlessBackend rt;
  int runs = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.010, [&] {
    ++runs;
    rt.clock.advanceMs(50);  // the handler takes five of its intervals
  });
  platform::timerOn(slot);
  runFor(rt, 12);
  ASSERT_EQ(runs, 1);
  // Each return finds exactly one firing due (raised at once), never a queue of the missed ones.
  checkPoint();
  EXPECT_EQ(runs, 1);  // nothing was marked due while it ran
  rt.clock.advanceMs(1);
  checkPoint();
  EXPECT_EQ(runs, 2);
  rt.clock.advanceMs(1);
  checkPoint();
  EXPECT_EQ(runs, 3);
}

TEST(Timers, SwitchingOffAndOnRestartsTheCadence) {
  HeadlessBackend rt;
  std::vector<std::int64_t> firedAt;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.020, [&] { firedAt.push_back(rt.clock.nowMs()); });
  platform::timerOn(slot);
  runFor(rt, 35);
  ASSERT_EQ(firedAt.size(), 1u);
  platform::timerOff(slot);
  runFor(rt, 100);
  EXPECT_EQ(firedAt.size(), 1u);
  const auto on = rt.clock.nowMs();
  platform::timerOn(slot);
  runFor(rt, 25);
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_EQ(firedAt[1] - on, 22);  // armed at the first pass, then more than 20 ms
}

TEST(Timers, DueSlotsRunInSlotOrderAndHandlersNestButNeverReenter) {
  HeadlessBackend rt;
  std::vector<std::string> trace;
  const int clockSlot = platform::allocateTimer();
  const int frameSlot = platform::allocateTimer();
  const int notifySlot = platform::allocateTimer();
  int frameDepth = 0;
  platform::setupTimer(clockSlot, 0.010, [&] { trace.push_back("clock"); });
  platform::setupTimer(frameSlot, 0.010, [&] {
    trace.push_back("frame{");
    ++frameDepth;
    EXPECT_EQ(frameDepth, 1) << "the frame handler re-entered itself";
    rt.clock.advanceMs(15);  // long enough for its own slot and the notifier to come due
    checkPoint();            // a check point between two drawing steps
    --frameDepth;
    trace.push_back("}frame");
  });
  platform::setupTimer(notifySlot, 0.013, [&] { trace.push_back("notify"); });
  for (int slot : {notifySlot, frameSlot, clockSlot}) platform::timerOn(slot);  // switch-on order is irrelevant
  rt.clock.advanceMs(1);  // arm all three at the same millisecond
  rt.clock.advanceMs(12);
  checkPoint();
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[0], "clock");
  EXPECT_EQ(trace[1], "frame{");
  // Inside the frame handler only the other slots run.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "frame{"), 1);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "notify"), trace.end());
}

TEST(Timers, HandlerSwitchingItselfOffFinishesAndNeverFiresAgain) {
  HeadlessBackend rt;
  int runs = 0;
  int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.005, [&] {
    ++runs;
    platform::timerOff(slot);
    rt.clock.advanceMs(10);
  });
  platform::timerOn(slot);
  runFor(rt, 100);
  EXPECT_EQ(runs, 1);
}

TEST(Timers, UnallocatedSlotIsIllegalFunctionCall) {
  HeadlessBackend rt;
  platform::setupTimer(1, 0.1, [] {});
  platform::timerOn(0);
  platform::timerOff(7);
  EXPECT_EQ(rt.errors.codes(), (std::vector<int>{5, 5, 5}));
}

TEST(Timers, SetUpDropsADueFiring) {
  HeadlessBackend rt;
  int runs = 0;
  const int slot = platform::allocateTimer();
  platform::setupTimer(slot, 0.010, [&] { ++runs; });
  platform::timerOn(slot);
  rt.clock.advanceMs(12);  // due, not yet dispatched
  platform::setupTimer(slot, 0.010, [&] { ++runs; });
  checkPoint();
  EXPECT_EQ(runs, 0);
}

TEST(Timers, QuitRequestEndsTheProgramAtTheNextCheckPoint) {
  HeadlessBackend rt;
  platform::requestQuit();
  try {
    checkPoint();
    FAIL() << "the check point did not end the program";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

}  // namespace

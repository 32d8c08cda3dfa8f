// The timer slot table, the firing rule and the dispatch of due handlers at check points.
#include "platform/backend.h"
#include "platform/timers.h"
#include "platform/firing_wait.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/errors.h"
#include "platform/journal.h"

namespace platform {
namespace {

enum class SlotState { Off, On, Held };
enum class Firing { None, Due, Running };

struct Slot {
  SlotState state = SlotState::Off;  // held keeps a due firing without running it (unused by the game)
  Firing firing = Firing::None;      // written by the service pass (None → Due) and the game thread
  // None until set up. Shared so a dispatch can hold the running routine without copying it (a copy of a
  // capturing handler may allocate, every frame) while the routine sets its own slot up again.
  std::shared_ptr<const TimerHandler> handler;
  double interval = 0;               // seconds
  double reference = 0;              // scheduled time of the last firing; 0 = not armed yet
};

// Slots are reached by both the service thread and the game thread; the lock is held only while
// fields change, never while a handler runs. Slots live behind pointers so growth never moves them.
struct TimerTable {
  std::mutex lock;
  std::vector<std::unique_ptr<Slot>> slots{};  // index = slot number − 1
  std::atomic<bool> quit{false};
  // Wakes the service thread when a slot changes or a firing finishes: either may bring the next
  // firing nearer than the service's sleep.
  std::condition_variable_any changed;
  std::uint64_t changes = 0;  // counts those events, so a wake is never mistaken or missed
};
TimerTable table;

// Wakes a game thread waiting in the frame limiter for the next firing. Taken after the table lock, never
// before it.
struct FiringSignal {
  std::mutex lock;
  std::condition_variable raised;
};
FiringSignal firingSignal;

void raiseAttention() {
  detail::attention.store(true, std::memory_order_relaxed);
  { std::lock_guard guard(firingSignal.lock); }  // a waiter between its test and its sleep is not missed
  firingSignal.raised.notify_all();
}

Slot* findSlot(int slot) {
  if (slot < 1 || slot > static_cast<int>(table.slots.size())) return nullptr;
  return table.slots[slot - 1].get();
}

// Takes the first due slot at or after `from` (0-based) and marks it running; -1 when none.
int claimDue(std::size_t from) {
  std::lock_guard guard(table.lock);
  for (std::size_t i = from; i < table.slots.size(); ++i) {
    Slot& s = *table.slots[i];
    if (s.state == SlotState::On && s.handler && s.firing == Firing::Due) {
      s.firing = Firing::Running;
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

namespace {
// Runs the handler of the slot at `index` (0-based), already marked running, and marks it done after.
void runClaimed(int index) {
  std::shared_ptr<const TimerHandler> handler;
  {
    std::lock_guard guard(table.lock);
    handler = table.slots[index]->handler;
  }
  struct MarkDone {  // also when the handler unwinds (the program ending inside it)
    int index;
    ~MarkDone() {
      {
        std::lock_guard guard(table.lock);
        table.slots[index]->firing = Firing::None;
        ++table.changes;
      }
      table.changed.notify_all();  // the slot's next period may already have passed
    }
  } done{index};
  (*handler)();
}

// A replay runs the handlers its journal ran, whatever the firing rule says now.
bool claimForReplay(int slot) {
  std::lock_guard guard(table.lock);
  Slot* s = findSlot(slot);
  if (!s || !s->handler || s->firing == Firing::Running) return false;
  s->firing = Firing::Running;
  return true;
}
}  // namespace

namespace detail {
std::atomic<bool> attention{false};
std::uint64_t checkPoints = 0;

void waitForFiring(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock guard(firingSignal.lock);
  firingSignal.raised.wait_until(guard, deadline, [] { return firingDue(); });
}

void serviceCheckPoint() {
  if (journal::hooks::replaying()) {
    journal::hooks::replayCheckPoint([](int slot) {
      if (!claimForReplay(slot)) return false;
      runClaimed(slot - 1);
      return true;
    });
    return;
  }
  attention.store(false, std::memory_order_relaxed);
  // Every handler this pass runs belongs to this check point, also one that came due while an earlier
  // one ran (and passed check points of its own).
  const std::uint64_t here = checkPoints;
  if (table.quit.load()) {
    journal::hooks::quitAtCheckPoint(here);
    exitProgram(0);
  }
  for (int i = claimDue(0); i >= 0; i = claimDue(static_cast<std::size_t>(i) + 1)) {
    journal::hooks::handlerRan(i + 1, here);
    runClaimed(i);
  }
}
}  // namespace detail

int allocateTimer() {
  std::lock_guard guard(table.lock);
  table.slots.push_back(std::make_unique<Slot>());
  return static_cast<int>(table.slots.size());
}

namespace {
// Applies `change` to an allocated slot under the table lock; an unallocated slot is error 5.
template <typename Change>
void changeSlot(int slot, Change change) {
  bool found = false;
  {
    std::lock_guard guard(table.lock);
    if (Slot* s = findSlot(slot)) {
      change(*s);
      ++table.changes;
      found = true;
    }
  }
  if (!found) raiseError(kIllegalFunctionCall, "timer slot " + std::to_string(slot));
  table.changed.notify_all();
}
}  // namespace

void setupTimer(int slot, double intervalSeconds, TimerHandler handler) {
  auto shared = handler ? std::make_shared<const TimerHandler>(std::move(handler)) : nullptr;
  changeSlot(slot, [&](Slot& s) {
    s.interval = intervalSeconds;
    s.handler = std::move(shared);
    if (s.firing == Firing::Due) s.firing = Firing::None;
    s.reference = 0;
  });
}

void timerOn(int slot) {
  changeSlot(slot, [](Slot& s) { s.state = SlotState::On; });
}

void timerOff(int slot) {
  changeSlot(slot, [](Slot& s) {
    s.state = SlotState::Off;
    if (s.firing == Firing::Due) s.firing = Firing::None;  // a running handler finishes normally
    s.reference = 0;
  });
}

namespace {
// One pass of the firing rule; the caller holds the table lock.
void pollLocked(double now) {
  bool raised = false;
  for (auto& slot : table.slots) {
    Slot& s = *slot;
    if (s.state != SlotState::On || !s.handler || s.firing != Firing::None) continue;
    if (!(now - s.reference > s.interval)) continue;
    if (s.reference == 0) {
      s.reference = now;  // armed: the first firing comes one interval from here
      continue;
    }
    s.reference += s.interval;
    // Missed periods are dropped, never caught up.
    if (std::abs(now - s.reference) >= s.interval) s.reference = now;
    s.firing = Firing::Due;
    raised = true;
  }
  if (raised) raiseAttention();
}

// The first whole millisecond at which a pass could mark some slot due, given a pass at `nowMs`; a slot
// whose firing is still pending counts only once it finishes (which wakes the service). Never earlier
// than the next millisecond, so a period ending exactly on a tick costs one extra pass, not a spin.
std::int64_t nextPassMs(std::int64_t nowMs, std::int64_t latestMs) {
  std::int64_t next = latestMs;
  for (auto& slot : table.slots) {
    const Slot& s = *slot;
    if (s.state != SlotState::On || !s.handler || s.firing != Firing::None) continue;
    const double dueMs = std::ceil((s.reference + s.interval) * 1000.0);
    if (!(dueMs < double(next))) continue;  // later than the latest wake, or not a number
    if (dueMs <= double(nowMs + 1)) return nowMs + 1;  // also a period of no length or less
    next = static_cast<std::int64_t>(dueMs);
  }
  return next;
}
}  // namespace

void pollTimers(double now) {
  std::lock_guard guard(table.lock);
  pollLocked(now);
}

void serveTimers(Clock& clock, std::stop_token stop) {
  // Even with nothing on, look again now and then: a cheap guard for a slot the clock jumped past.
  constexpr std::int64_t kLongestSleepMs = 500;
  std::unique_lock guard(table.lock);
  while (!stop.stop_requested()) {
    const std::int64_t nowMs = clock.nowMs();
    pollLocked(static_cast<double>(nowMs) / 1000.0);
    const std::int64_t wakeMs = nextPassMs(nowMs, nowMs + kLongestSleepMs);
    // A change to the slots or a finished firing ends the sleep early; the loop then looks again.
    const std::uint64_t seen = table.changes;
    table.changed.wait_for(guard, stop, std::chrono::milliseconds(wakeMs - nowMs),
                           [seen] { return table.changes != seen; });
  }
}

void requestQuit() {
  table.quit.store(true);
  raiseAttention();
}

void resetTimers() {
  {
    std::lock_guard guard(table.lock);
    table.slots.clear();
    table.quit.store(false);
    detail::attention.store(false);
    ++table.changes;
  }
  table.changed.notify_all();
}

}  // namespace platform

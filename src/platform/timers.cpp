// The timer slot table, the firing rule and the dispatch of due handlers at check points.
#include "platform/backend.h"
#include "platform/timers.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/errors.h"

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
};
TimerTable table;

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

namespace detail {
std::atomic<bool> attention{false};

void serviceCheckPoint() {
  attention.store(false, std::memory_order_relaxed);
  if (table.quit.load()) exitProgram(0);
  for (int i = claimDue(0); i >= 0; i = claimDue(static_cast<std::size_t>(i) + 1)) {
    std::shared_ptr<const TimerHandler> handler;
    {
      std::lock_guard guard(table.lock);
      handler = table.slots[i]->handler;
    }
    struct MarkDone {  // also when the handler unwinds (the program ending inside it)
      int index;
      ~MarkDone() {
        std::lock_guard guard(table.lock);
        table.slots[index]->firing = Firing::None;
      }
    } done{i};
    (*handler)();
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
  {
    std::lock_guard guard(table.lock);
    if (Slot* s = findSlot(slot)) {
      change(*s);
      return;
    }
  }
  raiseError(kIllegalFunctionCall, "timer slot " + std::to_string(slot));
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

void pollTimers(double now) {
  std::lock_guard guard(table.lock);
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
  if (raised) detail::attention.store(true, std::memory_order_relaxed);
}

void requestQuit() {
  table.quit.store(true);
  detail::attention.store(true, std::memory_order_relaxed);
}

void resetTimers() {
  std::lock_guard guard(table.lock);
  table.slots.clear();
  table.quit.store(false);
  detail::attention.store(false);
}

}  // namespace platform

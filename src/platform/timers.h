// Timer slots and check points: periodic handlers that run on the game thread, only at check points.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

using TimerHandler = std::function<void()>;

// Timer slots are numbered from 1 in allocation order and never given back; the table grows without limit.
int allocateTimer();
// Replaces interval and handler, drops a due firing and disarms the slot; on/off is unchanged.
void setupTimer(int slot, double intervalSeconds, TimerHandler handler);
// On keeps a due firing and the reference time; off drops a due firing and disarms the slot.
void timerOn(int slot);
void timerOff(int slot);

namespace detail {
extern std::atomic<bool> attention;  // raised when a firing is due or the program must end
// Check points passed since the run's journal began: the game thread's own count, which places each
// handler's run in the journal.
extern std::uint64_t checkPoints;
void serviceCheckPoint();
}  // namespace detail

// A check point: runs the due handlers in slot order. Costs one relaxed load when nothing is due,
// so every runtime operation may begin with one.
inline void checkPoint() {
  ++detail::checkPoints;
  if (detail::attention.load(std::memory_order_relaxed)) detail::serviceCheckPoint();
}

}  // namespace platform

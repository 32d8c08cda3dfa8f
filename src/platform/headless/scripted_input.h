// The headless mouse and keyboard: an input script (as the window records it), handed out as the game
// presents the frames it was recorded at or reaches the game time it is stamped with.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/backend.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/virtual_clock.h"
#include "platform/input_script.h"

namespace platform::headless {

// Game time keeps moving wherever the game waits for input without sleeping: every poll that finds
// nothing, and every step of a key wait, advances the virtual clock by 1 ms, so handlers fire and
// events stamped with a later time arrive, as they would in real time.
class ScriptedInput final : public Mouse, public Keyboard {
 public:
  // `framesPresented` counts the game's presents; `keys` answers key requests the script has no key for
  // (a test's directly queued keys); `clock` (optional) is the clock that idle polls advance.
  ScriptedInput(std::function<long()> framesPresented, ScriptedKeyboard& keys, VirtualClock* clock = nullptr);

  // Adds a script's events after those already queued; false (nothing added) when a line is malformed.
  bool load(std::string_view script, int* badLine = nullptr);
  void add(const InputEvent& event);
  // Events not yet handed out.
  std::size_t pending() const { return mouse_.size() + keys_.size(); }

  // Run at every poll of the mouse or the keyboard, before the queues are looked at: a test's player
  // reads the game state there and adds events.
  std::function<void()> onPoll;

  // Mouse events and keys are each handed out in script order, an event once its stamp is reached.
  bool nextEvent(MouseEvent& event) override;
  int readKey() override;
  // A key stamped with a frame is taken whatever its frame (a game waiting for a key presents nothing);
  // one stamped with a time waits for it. With no key left to come, a clock with a time limit waits
  // until the limit ends the run; otherwise the fallback keyboard decides (a test's queue ends in an error).
  int waitKey() override;
  // Drops the keys whose stamp is reached and the test's queued ones, without moving the clock.
  void forgetKeys() override;

 private:
  bool reached(const InputEvent& event) const;
  void idle();

  std::function<long()> frames_;
  ScriptedKeyboard& fallback_;
  VirtualClock* clock_;
  std::deque<InputEvent> mouse_;
  std::deque<InputEvent> keys_;
  MouseEvent state_;  // the pointer and buttons after the events handed out so far
};

}  // namespace platform::headless

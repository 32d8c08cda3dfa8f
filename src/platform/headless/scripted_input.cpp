// Handing out scripted mouse and key events at the frames or game times they are stamped with.
#include "platform/headless/scripted_input.h"

namespace platform::headless {

ScriptedInput::ScriptedInput(std::function<long()> framesPresented, ScriptedKeyboard& keys, VirtualClock* clock)
    : frames_(std::move(framesPresented)), fallback_(keys), clock_(clock) {}

bool ScriptedInput::load(std::string_view script, int* badLine) {
  // The whole script is parsed before the first event is queued, which is how a bad line leaves
  // the queues as they were.
  const auto events = parseInputScript(script, badLine);
  if (!events) return false;
  for (const InputEvent& e : *events) add(e);
  return true;
}

// Two queues keep a key that is not yet due from holding back mouse events, and the reverse.
void ScriptedInput::add(const InputEvent& event) {
  (event.kind == InputEvent::Kind::Key ? keys_ : mouse_).push_back(event);
}

bool ScriptedInput::reached(const InputEvent& event) const {
  // For a timed event the frame field holds milliseconds since the clock started; without a clock
  // it is never reached.
  if (event.atMs) return clock_ && clock_->elapsedMs() >= event.frame;
  return event.frame <= frames_();
}

void ScriptedInput::idle() {
  if (clock_) clock_->advanceMs(1);
}

bool ScriptedInput::nextEvent(MouseEvent& event) {
  if (onPoll) onPoll();
  // Only the front is tested, so an event with an earlier stamp still waits behind a later one
  // queued before it.
  if (mouse_.empty() || !reached(mouse_.front())) {
    idle();
    return false;
  }
  const InputEvent e = mouse_.front();
  mouse_.pop_front();
  // Buttons are 1 to 3 (the script reader checks); a move carries no button.
  const auto button = [&] { return 1 << (e.code - 1); };
  switch (e.kind) {
    case InputEvent::Kind::Move:
      state_.x = e.x;
      state_.y = e.y;
      break;
    // Button n is bit n - 1 of the mask: button 3 gives 1 << 2 = 4.
    case InputEvent::Kind::Press: state_.buttons |= button(); break;
    case InputEvent::Kind::Release: state_.buttons &= ~button(); break;
    case InputEvent::Kind::Key: break;
  }
  event = state_;
  return true;
}

int ScriptedInput::readKey() {
  if (onPoll) onPoll();
  if (!keys_.empty() && reached(keys_.front())) {
    const int key = keys_.front().code;
    keys_.pop_front();
    return key;
  }
  const int key = fallback_.readKey();
  if (key == 0) idle();
  return key;
}

// Stops at the first key not yet due, so that key and those behind it stay queued.
void ScriptedInput::forgetKeys() {
  while (!keys_.empty() && reached(keys_.front())) keys_.pop_front();
  fallback_.forgetKeys();
}

int ScriptedInput::waitKey() {
  for (;;) {
    if (onPoll) onPoll();
    if (!keys_.empty() && (!keys_.front().atMs || reached(keys_.front()))) {
      const int key = keys_.front().code;
      keys_.pop_front();
      return key;
    }
    // Checked before waiting on the fallback, whose waitKey throws when its queue is empty.
    if (fallback_.pending() > 0) return fallback_.readKey();
    if (keys_.empty() && !(clock_ && clock_->limited())) return fallback_.waitKey();
    idle();
  }
}

}  // namespace platform::headless

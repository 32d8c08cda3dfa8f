// Handing out scripted mouse and key events at the frames they were recorded at.
#include "platform/headless/scripted_input.h"

namespace platform::headless {

ScriptedInput::ScriptedInput(std::function<long()> framesPresented, Keyboard& keys)
    : frames_(std::move(framesPresented)), fallback_(keys) {}

bool ScriptedInput::load(std::string_view script, int* badLine) {
  const auto events = parseInputScript(script, badLine);
  if (!events) return false;
  for (const InputEvent& e : *events) add(e);
  return true;
}

void ScriptedInput::add(const InputEvent& event) {
  (event.kind == InputEvent::Kind::Key ? keys_ : mouse_).push_back(event);
}

bool ScriptedInput::nextEvent(MouseEvent& event) {
  if (mouse_.empty() || mouse_.front().frame > frames_()) return false;
  const InputEvent e = mouse_.front();
  mouse_.pop_front();
  // Buttons are 1 to 3 (the script reader checks); a move carries no button.
  const auto button = [&] { return 1 << (e.code - 1); };
  switch (e.kind) {
    case InputEvent::Kind::Move:
      state_.x = e.x;
      state_.y = e.y;
      break;
    case InputEvent::Kind::Press: state_.buttons |= button(); break;
    case InputEvent::Kind::Release: state_.buttons &= ~button(); break;
    case InputEvent::Kind::Key: break;
  }
  event = state_;
  return true;
}

int ScriptedInput::readKey() {
  if (!keys_.empty() && keys_.front().frame <= frames_()) {
    const int key = keys_.front().code;
    keys_.pop_front();
    return key;
  }
  return fallback_.readKey();
}

int ScriptedInput::waitKey() {
  if (!keys_.empty()) {
    const int key = keys_.front().code;
    keys_.pop_front();
    return key;
  }
  return fallback_.waitKey();
}

}  // namespace platform::headless

// The headless mouse and keyboard: a frame-stamped input script (as the window records it), handed out
// as the game presents the frames it was recorded at.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/backend.h"
#include "platform/input_script.h"

namespace platform::headless {

class ScriptedInput final : public Mouse, public Keyboard {
 public:
  // `framesPresented` counts the game's presents; `keys` answers key requests the script has no key for
  // (a test's directly queued keys).
  ScriptedInput(std::function<long()> framesPresented, Keyboard& keys);

  // Adds a script's events after those already queued; false (nothing added) when a line is malformed.
  bool load(std::string_view script, int* badLine = nullptr);
  void add(const InputEvent& event);
  // Events not yet handed out.
  std::size_t pending() const { return mouse_.size() + keys_.size(); }

  // An event stamped with frame f is handed out once f frames have been presented.
  bool nextEvent(MouseEvent& event) override;
  int readKey() override;
  // A game waiting for a key presents nothing meanwhile, so the next scripted key is taken whatever its frame.
  int waitKey() override;

 private:
  std::function<long()> frames_;
  Keyboard& fallback_;
  std::deque<InputEvent> mouse_;
  std::deque<InputEvent> keys_;
  MouseEvent state_;  // the pointer and buttons after the events handed out so far
};

}  // namespace platform::headless

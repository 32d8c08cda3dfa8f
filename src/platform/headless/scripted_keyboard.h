// The headless keyboard: key presses a test queued in advance, handed out in order.
#pragma once

#include <deque>
#include <string_view>

#include "platform/backend.h"

namespace platform::headless {

class ScriptedKeyboard final : public Keyboard {
 public:
  int readKey() override;
  // Takes the next queued key; an empty queue means the test forgot a key, so it throws
  // KeyboardExhausted instead of waiting for ever.
  int waitKey() override;

  // Queues one key code.
  void press(int key) { keys_.push_back(key); }
  // Queues the characters of a text ("y\r" answers a prompt with y and Enter).
  void type(std::string_view text);
  // Keys still queued.
  std::size_t pending() const { return keys_.size(); }

 private:
  std::deque<int> keys_;
};

// Thrown by ScriptedKeyboard::waitKey when no key is queued.
struct KeyboardExhausted {};

}  // namespace platform::headless

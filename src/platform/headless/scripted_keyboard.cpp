// Handing out a test's queued key presses.
#include "platform/headless/scripted_keyboard.h"

namespace platform::headless {

int ScriptedKeyboard::readKey() {
  if (keys_.empty()) return 0;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

int ScriptedKeyboard::waitKey() {
  // readKey would answer an empty queue with 0, its sign for no key.
  if (keys_.empty()) throw KeyboardExhausted{};
  return readKey();
}

void ScriptedKeyboard::type(std::string_view text) {
  // The cast keeps codes positive where char is signed: byte 0xE9 becomes 233, not -23.
  for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
}

}  // namespace platform::headless

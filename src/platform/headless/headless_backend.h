// The headless backend: everything a test needs to run real runtime and game code without a window.
#pragma once

#include <memory>

#include "platform/headless/headless_display.h"
#include "platform/headless/recorded_errors.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/virtual_clock.h"
#include "platform/openal/sound_system.h"

namespace platform::headless {

// Owns the headless pieces and installs them as the backend in force for its lifetime.
class HeadlessBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  VirtualClock clock;
  RecordedErrors errors;
  // A loopback mixer at 44100 Hz: sounds advance only when a test renders the mix (sound->render).
  std::unique_ptr<SoundSystem> sound;
  HeadlessDisplay display;    // presented frames, composed in memory
  ScriptedKeyboard keyboard;  // key presses the test queued
};

}  // namespace platform::headless

// The headless backend: everything a test needs to run real runtime and game code without a window.
#pragma once

#include <memory>

#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/recorded_errors.h"
#include "platform/headless/scripted_input.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/virtual_clock.h"
#include "platform/openal/sound_system.h"

namespace platform::headless {

// Owns the headless pieces and installs them as the backend in force for its lifetime; destroying it
// uninstalls them.
class HeadlessBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  VirtualClock clock;
  RecordedErrors errors;
  // A loopback mixer at kMixerRate. It mixes as game time passes (a sound started now has played one
  // second once the clock moved one second), and a test may render more itself (sound->render).
  std::unique_ptr<SoundSystem> sound;
  HeadlessDisplay display;    // presented frames, composed in memory
  ScriptedKeyboard keyboard;  // key presses the test queued
  HeadlessWindow window;      // title, icon, pointer and mode the game asked for
  // The mouse of a frame-stamped input script (input_script.h), and its keys once playInput installs it
  // as the keyboard too (keys it has none for still come from `keyboard`).
  // Idle polls and key waits advance the clock by 1 ms each.
  ScriptedInput input{[this] { return long(display.presentCount()); }, keyboard, &clock};

  // Queues a recorded script's events; false (nothing queued) when a line is malformed.
  bool playInput(std::string_view script, int* badLine = nullptr);
};

}  // namespace platform::headless

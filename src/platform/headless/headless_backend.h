// The headless backend: everything a test needs to run real runtime and game code without a window.
#pragma once

#include "platform/headless/recorded_errors.h"
#include "platform/headless/virtual_clock.h"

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
};

}  // namespace platform::headless

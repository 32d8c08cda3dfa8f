// Installing the headless backend, and leaving no handler behind when a test ends.
#include "platform/headless/headless_backend.h"

#include "platform/pacing.h"
#include "platform/timers.h"

namespace platform::headless {

namespace {
constexpr int kHeadlessSoundRate = 44100;
}

HeadlessBackend::HeadlessBackend() : sound(SoundSystem::openLoopback(kHeadlessSoundRate)) {
  installBackend(Backend{&clock, &errors, sound.get(), &display, &keyboard});
}

HeadlessBackend::~HeadlessBackend() {
  resetTimers();  // handlers may capture the test's locals
  resetFrameLimiter();
}

}  // namespace platform::headless

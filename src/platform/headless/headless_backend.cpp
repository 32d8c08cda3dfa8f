// Installing the headless backend, and leaving no handler behind when a test ends.
#include "platform/headless/headless_backend.h"


namespace platform::headless {

HeadlessBackend::HeadlessBackend() : sound(SoundSystem::openLoopback(kMixerRate)) {
  Backend b{&clock, &errors, sound.get(), &display, &keyboard};
  b.mouse = &input;
  b.window = &window;
  installBackend(b);
  if (sound) sound->followClock(&clock);
}

bool HeadlessBackend::playInput(std::string_view script, int* badLine) {
  if (!input.load(script, badLine)) return false;
  backend().keyboard = &input;  // the script's keys come at their frames, before the test's own
  return true;
}

HeadlessBackend::~HeadlessBackend() {
  resetTimers();  // handlers may capture the test's locals
  resetFrameLimiter();
  uninstallBackend(&clock);
}

}  // namespace platform::headless

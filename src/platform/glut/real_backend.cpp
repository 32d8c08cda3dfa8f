// Bringing up and tearing down the real backend.
#include "platform/glut/real_backend.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace platform::real {
namespace {

// Until the window's own report exists: the report on the terminal, answered with Y or N.
class TerminalErrorReport final : public ErrorReport {
 public:
  ErrorDecision report(const RuntimeError& error) override {
    std::fprintf(stderr, "Runtime error %d (%.*s) at %s:%u %s\nContinue (Y/N)? ", error.code,
                 static_cast<int>(errorDescription(error.code).size()), errorDescription(error.code).data(),
                 error.where.file_name(), static_cast<unsigned>(error.where.line()), error.detail.c_str());
    std::string answer;
    if (!std::getline(std::cin, answer)) return ErrorDecision::End;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y') ? ErrorDecision::Continue : ErrorDecision::End;
  }
  void waitForEndKey() override {
    std::fputs("Press any key to continue\n", stderr);
    std::string line;
    std::getline(std::cin, line);
  }
};

}  // namespace

RealBackend::RealBackend()
    : errors_(std::make_unique<TerminalErrorReport>()), sound_(SoundSystem::openPlayback()) {
  installBackend(Backend{&clock_, errors_.get(), sound_.get()});
  timerService_ = std::make_unique<TimerService>(clock_);
}

RealBackend::~RealBackend() = default;

}  // namespace platform::real

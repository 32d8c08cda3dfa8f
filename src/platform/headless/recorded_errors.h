// The headless backend's error report: records every runtime error and answers as the test decided.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend.h"

namespace platform::headless {

class RecordedErrors final : public ErrorReport {
 public:
  ErrorDecision report(const RuntimeError& error) override;
  void waitForEndKey() override { ++endKeyWaits; }

  std::vector<RuntimeError> errors;  // in the order they were raised
  int endKeyWaits = 0;               // how often the end operation waited for its key
  // Decides each report; by default the player continues.
  std::function<ErrorDecision(const RuntimeError&)> decide = [](const RuntimeError&) { return ErrorDecision::Continue; };

  // The codes raised so far, for compact assertions.
  std::vector<int> codes() const;
};

}  // namespace platform::headless

// Recording runtime errors for tests.
#include "platform/headless/recorded_errors.h"

namespace platform::headless {

ErrorDecision RecordedErrors::report(const RuntimeError& error) {
  // Stored before the decision is asked for, so the record stays even if decide throws, and decide
  // can already see it.
  errors.push_back(error);
  return decide(error);
}

std::vector<int> RecordedErrors::codes() const {
  std::vector<int> result;
  for (const auto& error : errors) result.push_back(error.code);
  return result;
}

}  // namespace platform::headless

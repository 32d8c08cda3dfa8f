// Damaged and hand-made journals: whatever the bytes, the journal reader ends in a header and entries or
// in a reason, in bounded time and memory.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto reader = platform::journal::Reader::fromBytes(std::vector<std::uint8_t>(data, data + size), error);
  if (!reader) {
    if (error.empty()) __builtin_trap();  // a journal refused without a reason to give
    return 0;
  }
  // A small file may hold a great many entries: reading them all must stay quick, so the count is capped.
  for (int i = 0; i < 1'000'000 && reader->peek(); ++i) reader->take();
  return 0;
}

// The runtime's error descriptions, the single report path and the program's ends.
#include "platform/errors.h"

#include "platform/backend.h"

namespace platform {

std::string_view errorDescription(int code) {
  switch (code) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kFileNotFound: return "File not found";
    case kInputPastEnd: return "Input past end of file";
    case kBadRecordNumber: return "Bad record number";
    case kBadFileName: return "Bad file name";
    case kPathFileAccess: return "Path/File access error";
    case kInvalidHandle: return "Invalid handle";
    default: return "Unprintable error";
  }
}

namespace {
std::uint64_t reported = 0;  // whole run: only ever grows, so before-and-after comparisons need no reset
}

void raiseError(int code, std::string detail, std::source_location where) {
  ++reported;
  const RuntimeError error{code, where, std::move(detail)};
  if (backend().errors->report(error) == ErrorDecision::End) exitProgram(kExitAfterError);
}

std::uint64_t reportedErrors() { return reported; }

void exitProgram(int status) { throw ProgramExit{status}; }

void endProgram() {
  backend().errors->waitForEndKey();
  exitProgram(0);
}

}  // namespace platform

// Runtime errors: one report path for every failing runtime operation, and the ways the program ends.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace platform {

// The runtime's error numbers the game can meet.
enum ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kFileNotFound = 53,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kPathFileAccess = 75,
  kInvalidHandle = 258,
};

// The runtime's own description of an error number ("Illegal function call" for 5).
std::string_view errorDescription(int code);

struct RuntimeError {
  int code = 0;
  std::source_location where;  // the line of the runtime call that failed
  std::string detail;          // extra context for the player and the log (a file name, a handle)
};

// Reports a runtime error through the backend's error report and returns when the player chose to
// continue; the caller then carries on with a harmless result. Declining ends the program.
// No periodic handler runs while the report waits.
void raiseError(int code, std::string detail = {},
                std::source_location where = std::source_location::current());
// How many runtime errors have been reported since the program started. A reader that must stop at its
// first failure (a damaged stage file) compares it before and after a read.
std::uint64_t reportedErrors();

// Thrown to unwind the game thread when the program ends; the entry point returns its status.
struct ProgramExit {
  int status;
};

// Exit status when the player declines to continue after a runtime error: a failure, never 0.
inline constexpr int kExitAfterError = 2;

// Ends the program at once with a status (no prompt, nothing saved).
[[noreturn]] void exitProgram(int status);

// The runtime's end operation: "Press any key to continue" on the last text row, automatic
// presentation back on, exit with status 0 once a key is pressed.
[[noreturn]] void endProgram();

}  // namespace platform

// Diagnostic lines. There is no debugger output channel on Linux: a line goes to standard
// error only while a debugger is attached to the process, and is dropped otherwise.
#pragma once

namespace platform {

bool DebuggerAttached();

// printf-style; the caller's format carries its own prefix and line end.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform

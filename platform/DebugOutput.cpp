// The kernel names the tracing process in /proc/self/status; a debugger such as gdb is one.
#include "DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

bool DebuggerAttached() {
    FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return false;
    static constexpr char kTracer[] = "TracerPid:";
    bool attached = false;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, kTracer, sizeof kTracer - 1) == 0) {
            attached = std::strtol(line + sizeof kTracer - 1, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

void DebugOutput(const char* format, ...) {
    if (format == nullptr || !DebuggerAttached()) return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        std::fwrite(text.data(), 1, static_cast<size_t>(length), stderr);
    }
    va_end(args);
}

}  // namespace platform

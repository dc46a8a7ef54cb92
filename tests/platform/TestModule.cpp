// A module loaded by the library tests: one known value, and the folder the platform code
// finds for the module it is linked into.
#include <string>

#include "Library.h"

extern "C" __attribute__((visibility("default"))) int PlatformTestModuleAnswer() { return 42; }

extern "C" __attribute__((visibility("default"))) const char* PlatformTestModuleFolder() {
    static const std::string folder = platform::ModuleFolder();
    return folder.c_str();
}

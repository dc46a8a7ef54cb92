// Sibling modules are shared objects loaded by file name from the folder of the binary
// that holds this code; dlopen's own search path is never used.
#include "Library.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>

#include "DebugOutput.h"

namespace platform {

std::string ModuleFolder() {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&ModuleFolder), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0 ||
        map == nullptr)
        return {};
    // The main program's link map carries no name: its file is found through /proc.
    const char* file =
        (map->l_name != nullptr && map->l_name[0] != '\0') ? map->l_name : "/proc/self/exe";
    // Owned at once: copying it may throw std::bad_alloc.
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(file, nullptr), &std::free);
    if (resolved == nullptr) return {};
    const std::string path(resolved.get());
    return path.substr(0, path.rfind('/') + 1);
}

namespace {

// An operation that needs a missing module fails with its usual code, which cannot say which
// file was missing or where it was looked for: this line does, for a developer who runs the
// host under a debugger.
void ReportUnloadable(const char* fileName, const std::string& folder, const char* reason) {
    DebugOutput("[picture||Title] cannot load the module %s from the folder '%s': %s\n", fileName,
                folder.c_str(), reason);
}

}  // namespace

ModuleHandle LoadModule(const std::string& folder, const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return nullptr;
    const std::string path = folder + fileName;
    // Without a '/' dlopen would search the system's library path for the name.
    if (path.find('/') == std::string::npos) {
        ReportUnloadable(fileName, folder, "no folder to look in");
        return nullptr;
    }
    ModuleHandle module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        ReportUnloadable(fileName, folder, reason != nullptr ? reason : "unknown");
    }
    return module;
}

void* GetExport(ModuleHandle module, const char* name) {
    // dlsym on a null handle searches every loaded object, so null is refused here.
    if (module == nullptr || name == nullptr) return nullptr;
    return dlsym(module, name);
}

void FreeModule(ModuleHandle module) {
    if (module != nullptr) dlclose(module);
}

}  // namespace platform

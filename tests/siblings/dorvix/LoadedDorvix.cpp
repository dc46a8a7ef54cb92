/*
 * Loads the module and makes its object only when both exports resolve, so an existing object can
 * always be released, before the module is unloaded.
 */
#include "siblings/dorvix/LoadedDorvix.h"

LoadedDorvix::LoadedDorvix() {
    module_ = platform::LoadModule(platform::ModuleFolder(), "libDorvix.so");
    const auto get = reinterpret_cast<GetDorvixFn>(platform::GetExport(module_, "GetDorvix"));
    release_ = reinterpret_cast<ReleaseDorvixFn>(platform::GetExport(module_, "ReleaseDorvix"));
    if (get && release_) object_ = get();
}

LoadedDorvix::~LoadedDorvix() {
    if (object_) release_(object_);
    platform::FreeModule(module_);
}

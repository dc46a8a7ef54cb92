/*
 * Loads the module, makes one object through its exports, and on destruction releases that object
 * before unloading, since release_ points into the module's code.
 */
#include "siblings/velmora/LoadedVelmora.h"

LoadedVelmora::LoadedVelmora() {
    module_ = platform::LoadModule(platform::ModuleFolder(), "libVelmora.so");
    if (!module_) return;
    auto create = reinterpret_cast<GetVelmoraFn>(platform::GetExport(module_, "GetVelmora"));
    release_ = reinterpret_cast<ReleaseVelmoraFn>(platform::GetExport(module_, "ReleaseVelmora"));
    if (create && release_) object_ = create();
}

LoadedVelmora::~LoadedVelmora() {
    if (object_) release_(object_);
    platform::FreeModule(module_);
}

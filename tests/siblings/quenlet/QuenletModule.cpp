/*
 * Keeps the decoder library loaded while the object lives and makes decoders through its COM class
 * factory. Decoders must be released before the object goes, since its destructor unloads their
 * code.
 */
#include "QuenletModule.h"

namespace quenlet_test {

QuenletModule::QuenletModule() {
    module_ = platform::LoadModule(platform::ModuleFolder(), "libQuenlet.so");
    getClassObject_ =
        reinterpret_cast<DllGetClassObjectFn>(platform::GetExport(module_, "DllGetClassObject"));
}

QuenletModule::~QuenletModule() { platform::FreeModule(module_); }

Quenlet* QuenletModule::CreateDecoder() const {
    if (getClassObject_ == nullptr) return nullptr;
    void* object = nullptr;
    if (FAILED(getClassObject_(CLSID_Quenlet, IID_IClassFactory, &object))) return nullptr;
    auto* factory = static_cast<IClassFactory*>(object);
    void* decoder = nullptr;
    factory->CreateInstance(nullptr, IID_Quenlet, &decoder);
    // The factory is needed for one call only; the decoder carries its own reference.
    factory->Release();
    return static_cast<Quenlet*>(decoder);
}

}  // namespace quenlet_test

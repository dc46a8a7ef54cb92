// The module's one export, looked up by name by whoever loads libQuenlet.so.
#include <new>
#include <type_traits>

#include "CQuenletFactory.h"
#include "Quenlet.h"

QUENLET_EXPORT HRESULT DllGetClassObject(const GUID& clsid, const GUID& iid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!IsEqualGUID(clsid, CLSID_Quenlet)) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) quenlet::CQuenletFactory();
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

// The signature every module export must have.
static_assert(std::is_same_v<decltype(&DllGetClassObject), DllGetClassObjectFn>);

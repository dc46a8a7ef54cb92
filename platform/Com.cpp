// The interface identifiers keep their Windows values, so a module's QueryInterface
// recognises them whichever side defined them.
#include "Com.h"

const GUID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace platform {

HRESULT CoCreateInstance(const GUID&, IUnknown*, uint32_t, const GUID&, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return REGDB_E_CLASSNOTREG;
}

}  // namespace platform

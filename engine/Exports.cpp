// The library's only exports.
#include <new>

#include "engine/CGuardedPicture.h"

IVOM_Picture* GetPiPHost() {
    // A failure to allocate while the object is built destroys what was built and gives null.
    try {
        return new CGuardedPicture();
    } catch (...) {
        return nullptr;
    }
}

int32_t ReleasePiPHost(IVOM_Picture* picture) {
    delete picture;
    return 0;
}

// The module's two exports: every object comes from GetDorvix and goes back through
// ReleaseDorvix, so deleting through the concrete type is safe.
#include <new>

#include "siblings/dorvix/CDorvix.h"

DORVIX_EXPORT Dorvix* GetDorvix() { return new (std::nothrow) CDorvix(); }

DORVIX_EXPORT void ReleaseDorvix(Dorvix* object) { delete static_cast<CDorvix*>(object); }

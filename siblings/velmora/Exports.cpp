// The module's only two exports: the engine creates one object per picture and hands it
// back to the module that made it, so allocation and release stay on one heap.
#include <new>

#include "siblings/velmora/CVelmora.h"

VELMORA_EXPORT Velmora* GetVelmora() { return new (std::nothrow) CVelmora(); }

VELMORA_EXPORT void ReleaseVelmora(Velmora* velmora) { delete static_cast<CVelmora*>(velmora); }

// Placeholder until the engine object lands.
#include "VOM_Picture.h"
IVOM_Picture* GetPiPHost() { return nullptr; }
int32_t ReleasePiPHost(IVOM_Picture*) { return 0; }

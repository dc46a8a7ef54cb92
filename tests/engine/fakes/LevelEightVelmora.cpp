// An image-utility module that only reports a capability level, for construction tests.
#include "tests/support/VelmoraStub.h"

namespace {

class LevelEightVelmora final : public VelmoraStub {
public:
    int32_t GetCapabilityLevel() override { return 8; }
};

}  // namespace

VELMORA_EXPORT Velmora* GetVelmora() { return new LevelEightVelmora(); }
VELMORA_EXPORT void ReleaseVelmora(Velmora* v) { delete static_cast<LevelEightVelmora*>(v); }

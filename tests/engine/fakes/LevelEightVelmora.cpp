// An image-utility module that only reports a capability level, for construction tests.
#include "Velmora.h"

namespace {

class LevelEightVelmora final : public Velmora {
public:
    HRESULT Initialize() override { return S_OK; }
    int32_t GetCapabilityLevel() override { return 8; }
    HRESULT RgbToYuv(uint8_t, uint8_t, uint8_t, int32_t*, int32_t*, int32_t*) override { return E_NOTIMPL; }
    HRESULT ConvertToAyuv(const BYTE*, int32_t, int32_t, int32_t, BYTE*, int32_t) override {
        return E_NOTIMPL;
    }
    HRESULT ResampleReduce(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                           uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT Resample(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                     uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT ResampleHQ(BYTE*, int32_t, int32_t, int32_t, const BYTE*, int32_t, int32_t, int32_t,
                       uint32_t, uint32_t, uint32_t) override {
        return E_NOTIMPL;
    }
    HRESULT PrepareEdges(BYTE*, int32_t, int32_t, BYTE*, uint32_t, uint32_t) override { return E_NOTIMPL; }
};

}  // namespace

VELMORA_EXPORT Velmora* GetVelmora() { return new LevelEightVelmora(); }
VELMORA_EXPORT void ReleaseVelmora(Velmora* v) { delete static_cast<LevelEightVelmora*>(v); }

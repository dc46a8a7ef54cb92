// The module's interface object: checks every argument, then hands the work to the kernels
// of the processor's highest supported level. A rejected call returns E_INVALIDARG (or
// E_POINTER for a missing result pointer) and writes nothing; no exception leaves.
#pragma once

#include "Velmora.h"
#include "siblings/velmora/CpuLevel.h"

class CVelmora final : public Velmora {
public:
    HRESULT Initialize() override;
    int32_t GetCapabilityLevel() override;

    HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u, int32_t* v) override;
    HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                          BYTE* dst, int32_t dstPitch) override;

    HRESULT ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                           int32_t srcW, int32_t srcH, int32_t srcPitch,
                           uint32_t forceOpaque) override;
    HRESULT Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                     int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque) override;
    HRESULT ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch, const BYTE* src,
                       int32_t srcW, int32_t srcH, int32_t srcPitch, uint32_t forceOpaque,
                       uint32_t reserved1, uint32_t reserved2) override;

    HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height, BYTE* paddedStart,
                         uint32_t mode, uint32_t bytesPerPixel) override;

private:
    const int32_t level_ = velmora::CpuLevel();
};

// The three ways a finished picture is blended into the host's frame, chosen per frame
// from the output record. Intermediate buffers (the render cache, the combined layer) are
// always composed with kBlendSource; only the final blend into the frame uses this choice.
#pragma once

#include <cstdint>
#include <iterator>

#include "VOM_Picture.h"
#include "Velmora.h"

enum BlendVariantValue : uint32_t {
    kBlendMix = 0,             // colour mixed over the frame, the frame's alpha kept
    kBlendUseSourceAlpha = 1,  // straight-alpha "over"
    kBlendSource = 2,          // the same arithmetic, asked for by a host that wants the source
};

// Source wins over UseSourceAlpha; any non-zero value counts.
inline uint32_t BlendVariant(const MetaOutput& output) {
    if (output.Source != 0) return kBlendSource;
    return output.UseSourceAlpha != 0 ? kBlendUseSourceAlpha : kBlendMix;
}

using IntegerBlendFn = HRESULT (Velmora::*)(BYTE*, const BYTE*, int32_t, int32_t, int32_t, int32_t,
                                            uint8_t, uint32_t, uint32_t, uint32_t, float,
                                            float) noexcept;

// The whole-pixel blend of a variant; null for a value that names none, which draws nothing.
inline IntegerBlendFn IntegerBlendOf(uint32_t variant) {
    constexpr IntegerBlendFn kBlends[] = {
        &Velmora::BlendRect,
        &Velmora::BlendRectUseSourceAlpha,
        &Velmora::BlendRectSource,
    };
    return variant < std::size(kBlends) ? kBlends[variant] : nullptr;
}

// What the channels of a tint colour mean: the frame's own pixel layout.
inline uint32_t TintLayout(const MetaOutput& output) {
    return output.YUVFormat == 1 ? kVelmoraAyuv : kVelmoraBgra;
}

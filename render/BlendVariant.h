// The three ways a finished picture is blended into the host's frame, chosen per frame
// from the output record. Intermediate buffers (the render cache, the combined layer) are
// always composed with kBlendSource; only the final blend into the frame uses this choice.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"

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

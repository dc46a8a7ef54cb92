// Stand-in for the effect-layer builder, which is being built elsewhere; it goes when that
// lands.
#include "engine/CPicture.h"

HRESULT CPicture::BuildEffectLayers(::RenderState*, const PaddedBuffer&, const SourceRegionState*,
                                    const ::Placement*, const void*) {
    return E_NOTIMPL;
}

// Stand-ins for the source preparation of one half and the effect-layer builder, which are
// being built elsewhere; they go when those land.
#include "engine/CPicture.h"

HRESULT CPicture::PrepareMainSource(uint32_t) { return PrepareSource(); }
HRESULT CPicture::BuildEffectLayers(::RenderState*, const PaddedBuffer&, const SourceRegionState*,
                                    const ::Placement*, const void*) {
    return E_NOTIMPL;
}

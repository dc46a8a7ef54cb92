// The face layer of a free-form placement: the source warped onto four free corners.
// Until the warp is in, it refuses, so a free-form picture fails its render visibly
// instead of showing a stale face.
#include "engine/CPicture.h"

HRESULT CPicture::BuildFaceLayerQuad(::RenderState*, const PaddedBuffer&, const SourceRegionState*,
                                     const ::Placement*, const MetaPosition2&) {
    return E_NOTIMPL;
}

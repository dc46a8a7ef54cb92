// The face layer of a free-form placement: the placement's bounding box inside the face-blur
// margin, the whole source region warped into the quad of its four corners by the engine's
// one warp object (through the fitted mask when one is loaded), the last column or row made
// solid where a straight edge meets the frame's right or bottom, then keyed as rectangles
// are.
#include <algorithm>
#include <cstdlib>

#include "base/BufferSizes.h"
#include "base/Numeric.h"
#include "engine/CPicture.h"
#include "platform/CriticalSection.h"
#include "render/layers/FaceSteps.h"
#include "render/layers/LayerGeometry.h"
#include "render/warp/CFreeformPiP.h"
#include "render/warp/FrameEdgeFix.h"

namespace {

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A corner coordinate in layer pixels: the fraction of the frame truncated to whole pixels,
// less the layer's origin.
int32_t LayerCoordinate(float fraction, float centre, int32_t frameSide, int32_t origin) {
    const int32_t frame = SaturatingTruncate((fraction + centre) * static_cast<float>(frameSide));
    return ClampToInt32(int64_t{frame} - origin);
}

}  // namespace

void FreeformDeleter::operator()(CFreeformPiP* warp) const noexcept { delete warp; }

HRESULT CPicture::BuildFaceLayerQuad(::RenderState* state, const EffectSnapshot& effects,
                                     const PaddedBuffer& source, const SourceRegionState* region,
                                     const ::Placement* placement, const MetaPosition2& corners) {
    if (!state || !region || !placement) return E_POINTER;
    LayerBuffer& face = state->FaceLayer;
    const int32_t m = EffectPixels(effects.face.BlurRadius, effects.scaleX, effects.scaleY);
    const int64_t w = int64_t{placement->Right} - placement->Left;
    const int64_t h = int64_t{placement->Bottom} - placement->Top;
    if (w < 1 || h < 1) {
        // Nothing to draw: an empty picture in a committed, transparent layer.
        const HRESULT hr = ReserveLayer(&face, 0, 0, m);
        if (FAILED(hr)) return hr;
        ClearLayer(face);
        face.Rect = {0, 0, 0, 0};
        return S_OK;
    }
    // A box the render road cannot hold is refused before anything is committed.
    if (!LayerSizeOf(w, h, m, false).Accepted) return E_FAIL;
    const auto width = static_cast<int32_t>(w), height = static_cast<int32_t>(h);
    HRESULT hr = ReserveLayer(&face, width, height, m);
    if (FAILED(hr)) return hr;
    // The warp writes only the quad's pixels.
    ClearLayer(face);
    const PixelView area = face.Picture();

    const float fx[4] = {corners.X1, corners.X2, corners.X3, corners.X4};
    const float fy[4] = {corners.Y1, corners.Y2, corners.Y3, corners.Y4};
    int32_t dst[8];
    for (int i = 0; i < 4; ++i) {
        dst[2 * i] = LayerCoordinate(fx[i], corners.CenterX, effects.output.Width, placement->Left);
        dst[2 * i + 1] =
            LayerCoordinate(fy[i], corners.CenterY, effects.output.Height, placement->Top);
    }
    // The region's right and bottom are exclusive; one more reaches the padded ring, whose
    // transparent pixels are the last column's and row's right and lower neighbours.
    const auto& r = region->RectF;
    const float src[8] = {r.Left,         r.Top,           r.Right + 1.0f, r.Top,
                          r.Right + 1.0f, r.Bottom + 1.0f, r.Left,         r.Bottom + 1.0f};

    int32_t drawn;
    {
        // The warp object, its map and the mask fit between them are one unit for every
        // view and instance that shares the object.
        CAutoLock lock(&FreeformLock);
        if (!Freeform) Freeform.reset(new CFreeformPiP);
        Freeform->SetPoints(src, dst, 4);
        // A mask that cannot be fitted leaves the picture unmasked, as rectangles draw it.
        const PlaneView mask = FitFaceMask(state, effects, *placement);
        const BYTE* from = source.FirstPixel();
        const int32_t fromWidth = source.Width + 1, fromHeight = source.Height + 1;
        if (!mask.Empty()) {
            drawn = Freeform->RenderWithMask(from, fromWidth, fromHeight, source.RowBytes(),
                                             area.First, width, height, area.RowBytes, mask.First,
                                             mask.Width, mask.Height, mask.RowBytes);
        } else {
            drawn = Freeform->Render(from, fromWidth, fromHeight, source.RowBytes(), area.First,
                                     width, height, area.RowBytes);
        }
    }
    if (drawn == CFreeformPiP::kNoMemory) {
        ClearLayer(face);
        return E_OUTOFMEMORY;
    }

    SolidFrameEdges(area, dst, effects.output.Width, effects.output.Height);

    hr = KeyFacePicture(effects, area);
    if (FAILED(hr)) return hr;
    face.Rect = {0, 0, width, height};
    return S_OK;
}

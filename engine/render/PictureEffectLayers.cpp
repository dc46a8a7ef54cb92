// The engine's layer rebuild: its records taken once into an effect snapshot, the face built
// by the builder the placement's shape calls for, then the layers around it.
#include "base/RowBands.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "render/CBorder.h"
#include "render/EffectLayers.h"
#include "render/FaceLayerRect.h"

namespace {

constexpr int32_t kRectanglePositions = 0;
constexpr int32_t kQuadPositions = 1;
constexpr int32_t kCornerPositions = 2;

// Corners exactly at the unit square (a NaN is never equal) make a rectangle, whatever the
// angle: the turn then comes from the placement.
bool HasUnitSquareCorners(const MetaPosition& p) {
    return p.X1 == 0.0f && p.Y1 == 0.0f && p.X2 == 1.0f && p.Y2 == 0.0f && p.X3 == 1.0f &&
           p.Y3 == 1.0f && p.X4 == 0.0f && p.Y4 == 1.0f;
}

// The engine's keyer, which remembers across frames which keyer an older picture keeps.
class PictureKeyer final : public FaceKeyer {
public:
    explicit PictureKeyer(CPicture& picture) : picture_(picture) {}
    HRESULT KeyFace(const KeyStatistics& stats, BYTE* area, int32_t width, int32_t height,
                    int32_t pitch) override {
        return picture_.ApplyFaceChromaKey(stats, area, width, height, pitch);
    }

private:
    CPicture& picture_;
};

// The main view's source and position records: the render-instance road will hand its own
// view's instead.
EffectSnapshot SnapshotOf(CPicture& p, FaceKeyer* keyer) {
    float aspect = 1.0f;
    PixelAspectOf(p.Output, &aspect);
    return {p.Face,
            p.Border,
            p.Shadow,
            p.ChromaKeyAndMask,
            p.MainView.Source,
            p.Output,
            p.MainView.Position,
            p.ScaleX,
            p.ScaleY,
            aspect,
            !p.MotionKeys.Keys.empty() || !p.KeyTimes.empty(),
            p.FastResampler != 0,
            p.MaskLoaded ? &p.MaskImage : nullptr,
            p.KeyStats,
            p.Velmora,
            keyer,
            &GlobalBorder,
            &p.ThreadPool,
            BandThreads(p.Output.WorkerCount, p.ProcessorCount)};
}

}  // namespace

HRESULT CPicture::BuildEffectLayers(::RenderState* state, const PaddedBuffer& source,
                                    const SourceRegionState* region, const ::Placement* placement,
                                    const void* position) {
    if (!position || !state || !region || !placement) return E_POINTER;
    state->FaceLayer.Opaque = {};
    PictureKeyer keyer(*this);
    const EffectSnapshot effects = SnapshotOf(*this, &keyer);
    HRESULT hr = E_FAIL;
    switch (Picture.PosType) {
        case kRectanglePositions:
            hr = ::BuildFaceLayerRect(state, effects, source, *region, *placement);
            break;
        case kQuadPositions:
            hr = BuildFaceLayerQuad(state, effects, source, region, placement,
                                    *static_cast<const MetaPosition2*>(position));
            break;
        case kCornerPositions: {
            const auto& corners = *static_cast<const MetaPosition*>(position);
            if (HasUnitSquareCorners(corners)) {
                hr = ::BuildFaceLayerRect(state, effects, source, *region, *placement);
            } else {
                MetaPosition2 quad{};
                ConvertPositionToPosition2(&corners, &quad);
                hr = BuildFaceLayerQuad(state, effects, source, region, placement, quad);
            }
            break;
        }
        default:
            return E_FAIL;
    }
    if (FAILED(hr)) return hr;
    return BuildLayersAroundFace(state, effects);
}

HRESULT CPicture::BuildFaceLayerRect(::RenderState* state, const PaddedBuffer& source,
                                     const SourceRegionState* region,
                                     const ::Placement* placement) {
    if (!state || !region || !placement) return E_POINTER;
    PictureKeyer keyer(*this);
    return ::BuildFaceLayerRect(state, SnapshotOf(*this, &keyer), source, *region, *placement);
}

HRESULT CPicture::BuildFaceLayerQuad(::RenderState* state, const PaddedBuffer& source,
                                     const SourceRegionState* region, const ::Placement* placement,
                                     const MetaPosition2& corners) {
    PictureKeyer keyer(*this);
    return BuildFaceLayerQuad(state, SnapshotOf(*this, &keyer), source, region, placement, corners);
}

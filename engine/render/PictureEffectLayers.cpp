// The engine's layer rebuild: its records taken once into an effect snapshot, the face built
// by the builder the placement's shape calls for, then the layers around it.
#include "base/RowBands.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "render/layers/CBorder.h"
#include "render/layers/EffectLayers.h"
#include "render/layers/FaceLayerRect.h"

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

// The source and position records are those of the view whose layers are built.
EffectSnapshot SnapshotOf(CPicture& p, FaceKeyer* keyer, const MetaSource& source,
                          const MetaPosition& position) {
    float aspect = 1.0f;
    PixelAspectOf(p.Output, &aspect);
    return {p.Face,
            p.Border,
            p.Shadow,
            p.ChromaKeyAndMask,
            source,
            p.Output,
            position,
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

// The face by the builder the position type and the corners call for, then the layers
// around it.
HRESULT BuildLayers(CPicture& p, const EffectSnapshot& effects, ::RenderState* state,
                    const PaddedBuffer& source, const SourceRegionState* region,
                    const ::Placement* placement, const void* position) {
    if (!position || !state || !region || !placement) return E_POINTER;
    state->FaceLayer.Opaque = {};
    HRESULT hr = E_FAIL;
    switch (p.Picture.PosType) {
        case kRectanglePositions:
            hr = ::BuildFaceLayerRect(state, effects, source, *region, *placement);
            break;
        case kQuadPositions:
            hr = p.BuildFaceLayerQuad(state, effects, source, region, placement,
                                      *static_cast<const MetaPosition2*>(position));
            break;
        case kCornerPositions: {
            const auto& corners = *static_cast<const MetaPosition*>(position);
            if (HasUnitSquareCorners(corners)) {
                hr = ::BuildFaceLayerRect(state, effects, source, *region, *placement);
            } else {
                MetaPosition2 quad{};
                p.ConvertPositionToPosition2(&corners, &quad);
                hr = p.BuildFaceLayerQuad(state, effects, source, region, placement, quad);
            }
            break;
        }
        default:
            return E_FAIL;
    }
    if (FAILED(hr)) return hr;
    return BuildLayersAroundFace(state, effects);
}

}  // namespace

HRESULT CPicture::BuildEffectLayers(::RenderState* state, const PaddedBuffer& source,
                                    const SourceRegionState* region, const ::Placement* placement,
                                    const void* position) {
    PictureKeyer keyer(*this);
    return BuildLayers(*this, SnapshotOf(*this, &keyer, MainView.Source, MainView.Position), state,
                       source, region, placement, position);
}

HRESULT CPicture::BuildEffectLayers(PictureView& view) {
    PictureKeyer keyer(*this);
    return BuildLayers(*this, SnapshotOf(*this, &keyer, view.Source, view.Position),
                       &view.RenderState, view.SourceBuffer, &view.Region, &view.Placement,
                       &view.Position);
}

HRESULT CPicture::BuildFaceLayerRect(::RenderState* state, const PaddedBuffer& source,
                                     const SourceRegionState* region,
                                     const ::Placement* placement) {
    if (!state || !region || !placement) return E_POINTER;
    PictureKeyer keyer(*this);
    return ::BuildFaceLayerRect(state,
                                SnapshotOf(*this, &keyer, MainView.Source, MainView.Position),
                                source, *region, *placement);
}

HRESULT CPicture::BuildFaceLayerQuad(::RenderState* state, const PaddedBuffer& source,
                                     const SourceRegionState* region, const ::Placement* placement,
                                     const MetaPosition2& corners) {
    PictureKeyer keyer(*this);
    return BuildFaceLayerQuad(state, SnapshotOf(*this, &keyer, MainView.Source, MainView.Position),
                              source, region, placement, corners);
}

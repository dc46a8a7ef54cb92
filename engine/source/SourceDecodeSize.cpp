// The size at which a source picture is decoded: large enough that its largest placement
// over the clip is drawn from enough pixels, and no larger than the output quality asks,
// so that every later step works on as few pixels as the frame needs.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/QualityCap.h"

namespace {

// Keeps the pair of the first key that is wider or taller than the kept one: the pair is
// taken whole, so the box is one key's size, never a mix of two keys.
void KeepLargerPair(float width, float height, float* keptWidth, float* keptHeight) {
    if (width > *keptWidth || height > *keptHeight) {
        *keptWidth = width;
        *keptHeight = height;
    }
}

bool IsPositiveFinite(float value) { return value > 0.0f && std::isfinite(value); }

}  // namespace

void CPicture::LargestKeyedPictureSize(float* width, float* height) {
    *width = 0.0f;
    *height = 0.0f;
    if (!SizeTrack.Keys.empty()) {
        for (const auto& [time, key] : SizeTrack.Keys)
            KeepLargerPair(key.Value.Width, key.Value.Height, width, height);
        *width *= static_cast<float>(Output.Width);
        *height *= static_cast<float>(Output.Height);
        return;
    }
    if (!MotionKeys.Keys.empty()) {
        for (const auto& [time, key] : MotionKeys.Keys) {
            ::Placement placed{};
            UpdatePlacementFromMotion(&placed, &key.Value);
            KeepLargerPair(placed.Width, placed.Height, width, height);
        }
        return;
    }
    ::Placement placed{};
    UpdatePlacementFromMotion(&placed, &MainView.Position);
    *width = placed.Width;
    *height = placed.Height;
}

HRESULT CPicture::GetDecodeSize(SIZE* out, SIZE view, float viewPixelAspect,
                                float outputPixelAspect) {
    if (!out) return E_POINTER;
    if (view.cx <= 0 || view.cy <= 0 || !IsPositiveFinite(viewPixelAspect) ||
        !IsPositiveFinite(outputPixelAspect))
        return E_INVALIDARG;
    float W = 0.0f;
    float H = 0.0f;
    LargestKeyedPictureSize(&W, &H);
    if (!IsPositiveFinite(W) || !IsPositiveFinite(H)) return E_INVALIDARG;

    // Widths are measured in displayed units from here on: output pixels and view pixels
    // may each be non-square.
    W = W / outputPixelAspect;
    const float r = static_cast<float>(view.cx) / viewPixelAspect;
    const float h = static_cast<float>(view.cy);
    // The box is taller than the picture's shape when H / W > h / r.
    const bool boxIsTaller = H * r > h * W;
    if (MainView.Source.SrcStretchMode == 1) {
        // Fitted inside the box: a box taller than the picture keeps its width.
        if (boxIsTaller)
            H = h * W / r;
        else
            W = H * r / h;
    } else {
        // Covering the box: a box taller than the picture keeps its height.
        if (boxIsTaller)
            W = H * r / h;
        else
            H = h * W / r;
    }

    CapToOutput(static_cast<float>(OutputQualityCap(Output.OutputQuality)),
                static_cast<float>(Output.Width) / outputPixelAspect,
                static_cast<float>(Output.Height), r, h, &W, &H);

    int32_t cx = SaturatingTruncate(viewPixelAspect * W);
    int32_t cy = SaturatingTruncate(H);
    if (MainView.Source.Type == SourceHostBuffer) {
        cx = std::min(cx, MainView.BufferSource.Width);
        cy = std::min(cy, MainView.BufferSource.Height);
    }
    // A placement smaller than a pixel still needs one pixel to draw from.
    *out = {std::max(cx, 1), std::max(cy, 1)};
    return S_OK;
}

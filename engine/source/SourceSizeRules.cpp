#include "engine/source/SourceSizeRules.h"

#include <algorithm>
#include <cmath>

#include "base/BoundingRect.h"
#include "base/Numeric.h"

namespace {

bool IsPositiveFinite(float value) { return value > 0.0f && std::isfinite(value); }

bool IsEmptySize(SIZE size) { return size.cx <= 0 || size.cy <= 0; }

// Host coordinates and saturated corners span the whole int32 range, so every difference
// and product is taken in 64 bits (or double, where only its ratio counts). The area of a
// rectangle whose right and bottom are not below its left and top: up to (2^32 - 1)^2.
uint64_t Area(const RECT& r) {
    return static_cast<uint64_t>(int64_t{r.right} - r.left) *
           static_cast<uint64_t>(int64_t{r.bottom} - r.top);
}

bool HasArea(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

int32_t RoundUpToEven(int32_t value) {
    return static_cast<int32_t>((int64_t{value} + 1) & ~int64_t{1});
}

// The smallest crop over the region keys; a key without area cannot be drawn and crops nothing.
RECT SmallestCrop(const RequiredSourceSizeInputs& in) {
    const RECT whole{0, 0, in.Source.cx, in.Source.cy};
    if (in.RegionKeys->Keys.empty()) return HasArea(in.Region) ? in.Region : whole;
    RECT crop = whole;
    for (const auto& [time, key] : in.RegionKeys->Keys) {
        const RECT r{key.Left, key.Top, key.Right, key.Bottom};
        if (HasArea(r) && Area(r) < Area(crop)) crop = r;
    }
    return crop;
}

// The corners of a position in output pixels around the frame's origin: only the picture's
// size and its centre offset count, not its centre or rotation.
RECT CornerBox(const MetaPosition& p, SIZE output) {
    const float oW = static_cast<float>(output.cx);
    const float oH = static_cast<float>(output.cy);
    const auto x = [&](float corner) {
        return SaturatingTruncate((corner * p.Width + p.RectCenterX - p.Width / 2.0f) * oW);
    };
    const auto y = [&](float corner) {
        return SaturatingTruncate((corner * p.Height + p.RectCenterY - p.Height / 2.0f) * oH);
    };
    RECT box{};
    GetBoundingRect(&box, {x(p.X1), y(p.Y1)}, {x(p.X2), y(p.Y2)}, {x(p.X3), y(p.Y3)},
                    {x(p.X4), y(p.Y4)});
    return box;
}

// The largest placement over the motion keys, or the live position without keys.
RECT LargestPlacementBox(const RequiredSourceSizeInputs& in) {
    if (in.MotionKeys->Keys.empty()) return CornerBox(*in.Position, in.Output);
    RECT largest{};
    uint64_t largestArea = 0;
    for (const auto& [time, key] : in.MotionKeys->Keys) {
        const RECT box = CornerBox(key.Value, in.Output);
        if (Area(box) > largestArea) {
            largest = box;
            largestArea = Area(box);
        }
    }
    return largest;
}

}  // namespace

float AspectOrSize(int32_t aspectX, int32_t aspectY, int32_t width, int32_t height) {
    return static_cast<float>(aspectX != 0 ? aspectX : width) /
           static_cast<float>(aspectY != 0 ? aspectY : height);
}

HRESULT CalcRequiredSourceSize(const RequiredSourceSizeInputs& in, SIZE* out) {
    if (!out) return E_POINTER;
    if (IsEmptySize(in.Source) || IsEmptySize(in.Output) || !IsPositiveFinite(in.SourceAspect) ||
        !IsPositiveFinite(in.OutputAspect))
        return E_INVALIDARG;
    const int32_t w = in.Source.cx;
    const int32_t h = in.Source.cy;
    const float SA = in.SourceAspect;
    const float sourceShape = static_cast<float>(w) / static_cast<float>(h);

    // The crop is counted in display pixels: k source columns per square pixel.
    const int64_t k = SaturatingTruncate(SA / sourceShape);
    if (k <= 0) return E_INVALIDARG;
    const RECT crop = SmallestCrop(in);
    const double cw = static_cast<double>(int64_t{crop.right} - crop.left) * static_cast<double>(k);
    const int64_t ch = int64_t{crop.bottom} - crop.top;

    // The box in display pixels of the output.
    RECT box = LargestPlacementBox(in);
    const float OA = in.OutputAspect;
    const float PA = static_cast<float>(in.Output.cx) / static_cast<float>(in.Output.cy);
    if (OA >= PA) {
        box.left = SaturatingTruncate(static_cast<float>(box.left) * OA / PA);
        box.right = SaturatingTruncate(static_cast<float>(box.right) * OA / PA);
    } else {
        box.top = SaturatingTruncate(static_cast<float>(box.top) * PA / OA);
        box.bottom = SaturatingTruncate(static_cast<float>(box.bottom) * PA / OA);
    }
    const int64_t bw = int64_t{box.right} - box.left;
    const int64_t bh = int64_t{box.bottom} - box.top;
    if (bw <= 0 || bh <= 0) return E_INVALIDARG;

    // Scale the source so that the crop covers the box along the side that binds.
    int32_t W;
    int32_t H;
    if (static_cast<float>(cw) / static_cast<float>(ch) >=
        static_cast<float>(bw) / static_cast<float>(bh)) {
        H = SaturatingTruncate(static_cast<float>(h * bh) / static_cast<float>(ch));
        W = SaturatingTruncate(static_cast<float>(H) * SA);
    } else {
        const int64_t displayWidth = SaturatingTruncate(static_cast<float>(w) * SA / sourceShape);
        W = SaturatingTruncate(static_cast<float>(displayWidth * bw) / static_cast<float>(cw));
        H = SaturatingTruncate(static_cast<float>(W) / SA);
    }

    // More pixels than the source has cannot be supplied.
    if (W > H) {
        W = std::min(W, w);
        H = SaturatingTruncate(static_cast<float>(W) / SA);
    } else {
        H = std::min(H, h);
        W = SaturatingTruncate(SA * static_cast<float>(H));
    }
    *out = {RoundUpToEven(W), RoundUpToEven(H)};
    return S_OK;
}

HRESULT CalcFitSourceSize(SIZE source, float sourceAspect, SIZE output, float outputAspect,
                          SIZE* out) {
    if (!out) return E_POINTER;
    if (IsEmptySize(source) || IsEmptySize(output) || !IsPositiveFinite(sourceAspect) ||
        !IsPositiveFinite(outputAspect))
        return E_INVALIDARG;
    const float SA = sourceAspect;
    const float OA = outputAspect;
    const float bw = static_cast<float>(source.cx);
    const float bh = static_cast<float>(source.cy);
    const float oW = static_cast<float>(output.cx);
    const float oH = static_cast<float>(output.cy);

    // Display widths at each picture's own height, and the shapes they give.
    const int32_t dW = SaturatingTruncate(SA * bw / (bw / bh));
    const int32_t oD = SaturatingTruncate(OA * oW / (oW / oH));
    const float s = static_cast<float>(dW) / bh;
    const float o = static_cast<float>(oD) / oH;
    if (!IsPositiveFinite(s) || !IsPositiveFinite(o)) return E_INVALIDARG;

    int32_t W;
    int32_t H;
    if (s >= o) {
        H = SaturatingTruncate(bh * o / s);
        W = SaturatingTruncate(static_cast<float>(H) * o);
    } else {
        W = SaturatingTruncate(static_cast<float>(dW) * o / s);
        H = SaturatingTruncate(static_cast<float>(W) / o);
    }

    if (W > H) {
        W = std::min(W, output.cx);
        H = SaturatingTruncate(static_cast<float>(W) / OA);
        if (H > output.cy) {
            H = output.cy;
            W = SaturatingTruncate(OA * oH);
        }
    } else {
        H = std::min(H, output.cy);
        W = SaturatingTruncate(static_cast<float>(H) * OA);
        if (W > output.cx) {
            H = SaturatingTruncate(oW / OA);
            W = output.cx;
        }
    }
    *out = {RoundUpToEven(W), RoundUpToEven(H)};
    return S_OK;
}

/*
 * Turns a movement vector into a plan (how to draw, and the size and offset of the result) and
 * then draws that plan. PlanMotionBlur has to run first, since dst takes its size from the plan
 * and DrawMotionBlur relies on its kind, clamped sample count and box. Drawing copies the picture,
 * passes a pure translation on as a re-oriented view, or inverts each sample's geometry into
 * source positions. GeometryOf serves both planning and drawing, so box and samples agree only
 * when both get the same vector and picture size.
 */
#include "siblings/velmora/MotionBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "siblings/velmora/MotionBlurSamples.h"
#include "siblings/velmora/MotionBlurTranslate.h"
#include "siblings/velmora/Transform.h"

namespace velmora {

namespace {

// Where sample k puts the picture: P' = centre + shift + turn(scale(P - centre)).
struct SampleGeometry {
    double shiftX, shiftY;
    double scaleX, scaleY;
    double cosine, sine;
};

// Needs at least 2 samples, because it divides by samples - 1; PlanMotionBlur settles a single
// sample as Still before coming here. With 5 samples, strength 0.5, Dx 8 and WidthRatio 2, sample
// 0 has s = 0.5, so shiftX is -4 and scaleX is 0.5 + 0.5 / 2 = 0.75.
SampleGeometry GeometryOf(const MotionPlan& plan, const VelmoraMotionVector& v, int32_t k) {
    const double s = 1.0 - plan.strength * double(plan.samples - 1 - k) / double(plan.samples - 1);
    const double earlier = 1.0 - s;
    SampleGeometry g{};
    g.shiftX = -earlier * double(v.Dx);
    g.shiftY = -earlier * double(v.Dy);
    g.scaleX = s + earlier / double(v.WidthRatio);
    g.scaleY = s + earlier / double(v.HeightRatio);
    TurnOf(-earlier * double(v.DegreeDelta), &g.cosine, &g.sine);
    return g;
}

// Kept in double so that a far-flung box can be measured against the cap before anything is cast
// to int32_t.
struct Box {
    double left, top, right, bottom;
};

// The picture pixels whose centres a sample's bilinear footprint can reach: its rectangle
// grown by the half pixel a tap reaches, through the sample's mapping.
Box FootprintOf(const SampleGeometry& g, int32_t w, int32_t h) {
    // A resting picture 4 pixels wide gives hx = 2.5 and edges at -0.5 and 4.5, which the final
    // rounding turns into columns 0 to 4, the right one exclusive. A centre exactly on an edge
    // would get zero weight, so it is left out.
    const double hx = w / 2.0 + 0.5, hy = h / 2.0 + 0.5;
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const double cx : {-hx, hx})
        for (const double cy : {-hy, hy}) {
            const double u = cx * g.scaleX, v = cy * g.scaleY;
            const double x = w / 2.0 + g.shiftX + g.cosine * u - g.sine * v;
            const double y = h / 2.0 + g.shiftY + g.sine * u + g.cosine * v;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    // A pixel counts when its centre lies inside.
    return {std::floor(box.left - 0.5) + 1, std::floor(box.top - 0.5) + 1,
            std::ceil(box.right - 0.5), std::ceil(box.bottom - 0.5)};
}

bool IsRatio(float r) { return r >= 1.f / kMaxMotionRatio && r <= kMaxMotionRatio; }

// Sets the plan's box, or refuses one beyond the cap.
HRESULT PlaceBox(const Box& box, int32_t w, int32_t h, MotionPlan* plan) {
    const double cap = double(kMaxMotionGrowth) * std::max(w, h);
    // The negated test refuses a NaN extent too. Both callers' boxes contain the resting picture,
    // so limiting the size also limits how far the offsets can lie from it.
    if (!(box.right - box.left <= cap && box.bottom - box.top <= cap)) return E_INVALIDARG;
    plan->offsetX = int32_t(box.left);
    plan->offsetY = int32_t(box.top);
    plan->width = int32_t(box.right - box.left);
    plan->height = int32_t(box.bottom - box.top);
    return S_OK;
}

// The picture itself, with transparent pixels made transparent black as the samplers leave
// them.
void CopyStill(const PixelArea& dst, const ConstPixelArea& src) {
    for (int32_t y = 0; y < src.height; ++y) {
        const BYTE* from = src.pixels + y * src.pitch;
        BYTE* to = dst.pixels + y * dst.pitch;
        std::memcpy(to, from, size_t(src.width) * 4);
        for (int32_t x = 0; x < src.width; ++x)
            if (to[x * 4 + 3] == 0) std::memset(to + x * 4, 0, 4);
    }
}

// The view in which the translation's segment runs toward +x, no steeper than 1.
TranslationView ViewOf(const PixelArea& dst, const ConstPixelArea& src, const MotionPlan& plan) {
    const bool transpose = std::fabs(plan.lengthY) > std::fabs(plan.lengthX);
    double along = transpose ? plan.lengthY : plan.lengthX;
    const double across = transpose ? plan.lengthX : plan.lengthY;
    TranslationView view{};
    // Transposing swaps sizes and byte steps, so no pixel is moved: stepping along the view's x
    // then walks down the picture's columns.
    view.src = {src.pixels, transpose ? src.height : src.width, transpose ? src.width : src.height,
                transpose ? src.pitch : 4, transpose ? 4 : src.pitch};
    view.dst = {dst.pixels, transpose ? dst.height : dst.width, transpose ? dst.width : dst.height,
                transpose ? dst.pitch : 4, transpose ? 4 : dst.pitch};
    view.offsetX = transpose ? plan.offsetY : plan.offsetX;
    view.offsetY = transpose ? plan.offsetX : plan.offsetY;
    if (along < 0) {
        // Mirrored: picture column i becomes width - 1 - i, destination column alike.
        view.src.origin += (view.src.width - 1) * view.src.xStep;
        view.src.xStep = -view.src.xStep;
        view.dst.origin += (view.dst.width - 1) * view.dst.xStep;
        view.dst.xStep = -view.dst.xStep;
        // With a picture 10 wide, lengthX = -4 gives a box 14 wide at offset 0; mirrored, the
        // offset is 10 - 14 - 0 = -4, the same as for a movement of +4.
        view.offsetX = view.src.width - view.dst.width - view.offsetX;
        along = -along;
    }
    // The plan already holds this length to whole 1/256 pixels, so rounding only removes
    // floating-point error. It is at least 1, as a shorter movement is planned as Still, and so
    // the division below never meets zero.
    view.units = int32_t(std::llround(along * 256.0));
    view.slope = across / along;
    return view;
}

// Sample k's reading of the destination: the inverse of its mapping at each pixel centre.
MotionSample SampleOf(const SampleGeometry& g, const MotionPlan& plan, int32_t w, int32_t h) {
    const double cx = w / 2.0, cy = h / 2.0;
    // Offset from the shifted picture centre to the centre of destination pixel (0, 0). Undoing
    // the turn and then the scale gives the source point, and the 0.5 taken off below puts pixel
    // centres at whole numbers: for an unmoved picture 4 wide, ex is -1.5 and x0 is 2 - 0.5 - 1.5
    // = 0.
    const double ex = plan.offsetX + 0.5 - cx - g.shiftX;
    const double ey = plan.offsetY + 0.5 - cy - g.shiftY;
    MotionSample s{};
    s.x0 = float(cx - 0.5 + (g.cosine * ex + g.sine * ey) / g.scaleX);
    s.xx = float(g.cosine / g.scaleX);
    s.xy = float(g.sine / g.scaleX);
    s.y0 = float(cy - 0.5 + (g.cosine * ey - g.sine * ex) / g.scaleY);
    s.yx = float(-g.sine / g.scaleY);
    s.yy = float(g.cosine / g.scaleY);
    // A pixel's margin either way, so float positions near the edge still find their taps.
    const Box box = FootprintOf(g, w, h);
    s.left = int32_t(std::max(0.0, box.left - plan.offsetX - 1));
    s.top = int32_t(std::max(0.0, box.top - plan.offsetY - 1));
    s.right = int32_t(std::min(double(plan.width), box.right - plan.offsetX + 1));
    s.bottom = int32_t(std::min(double(plan.height), box.bottom - plan.offsetY + 1));
    return s;
}

}  // namespace

HRESULT PlanMotionBlur(int32_t srcW, int32_t srcH, const VelmoraMotionVector& v, MotionPlan* plan) {
    // Checked before *plan is touched and before the clamps, which would let a NaN through.
    const float fields[] = {v.Strength, v.Dx, v.Dy, v.WidthRatio, v.HeightRatio, v.DegreeDelta};
    for (const float f : fields)
        if (!std::isfinite(f)) return E_INVALIDARG;
    if (!IsRatio(v.WidthRatio) || !IsRatio(v.HeightRatio)) return E_INVALIDARG;
    *plan = {};
    plan->samples = std::clamp(v.FrameSamples, 1, kMaxMotionSamples);
    plan->strength = std::clamp(double(v.Strength), 0.0, 1.0);
    // Until a branch below replaces them, the size is the picture's and the offsets are zero,
    // which is the complete plan for Still.
    plan->width = srcW;
    plan->height = srcH;
    const bool moved = v.Dx != 0 || v.Dy != 0;
    const bool reshaped = v.WidthRatio != 1 || v.HeightRatio != 1 || v.DegreeDelta != 0;
    plan->kind = MotionKind::Still;
    if (plan->samples == 1 || plan->strength == 0 || (!moved && !reshaped)) return S_OK;

    if (reshaped) {
        plan->kind = MotionKind::General;
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        // The last sample has s = 1, so the union always includes the picture at rest.
        for (int32_t k = 0; k < plan->samples; ++k) {
            const Box b = FootprintOf(GeometryOf(*plan, v, k), srcW, srcH);
            box = {std::min(box.left, b.left), std::min(box.top, b.top),
                   std::max(box.right, b.right), std::max(box.bottom, b.bottom)};
        }
        return PlaceBox(box, srcW, srcH, plan);
    }

    // The segment, held to whole 1/256 pixels along its longer axis.
    const double lx = plan->strength * v.Dx, ly = plan->strength * v.Dy;
    const double longer = std::max(std::fabs(lx), std::fabs(ly));
    const double units = std::round(longer * 256.0);
    // A movement that rounds to zero units, such as 0.001 pixels (0.256 units), stays Still;
    // leaving here also keeps a zero length out of the divisions below.
    if (units == 0) return S_OK;
    plan->kind = MotionKind::Translation;
    // Both axes shrink or grow by one factor, which keeps the direction. For lx = 3.001 the units
    // are round(768.256) = 768, so lengthX becomes 3.
    plan->lengthX = lx * (units / 256.0 / longer);
    plan->lengthY = ly * (units / 256.0 / longer);
    // Samples lie at every place from -L to 0 away from the picture's own.
    const Box box{std::floor(std::min(0.0, -plan->lengthX)),
                  std::floor(std::min(0.0, -plan->lengthY)),
                  std::ceil(srcW + std::max(0.0, -plan->lengthX)),
                  std::ceil(srcH + std::max(0.0, -plan->lengthY))};
    // On refusal the plan is left half filled, with kind set but the picture's own size, so it
    // must not be drawn.
    return PlaceBox(box, srcW, srcH, plan);
}

HRESULT DrawMotionBlur(const PixelArea& dst, const ConstPixelArea& src,
                       const VelmoraMotionVector& v, const MotionPlan& plan, int32_t level) {
    switch (plan.kind) {
        case MotionKind::Still:
            CopyStill(dst, src);
            return S_OK;
        case MotionKind::Translation:
            return DrawMotionTranslation(ViewOf(dst, src, plan), level);
        case MotionKind::General:
            break;
    }
    // The fixed array suffices because the plan's sample count was clamped to the same limit.
    MotionSample samples[kMaxMotionSamples];
    for (int32_t k = 0; k < plan.samples; ++k)
        samples[k] = SampleOf(GeometryOf(plan, v, k), plan, src.width, src.height);
    return DrawMotionSamples(dst, src, samples, plan.samples, level);
}

}  // namespace velmora

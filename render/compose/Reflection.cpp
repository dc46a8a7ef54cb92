/*
 * Draws a picture's mirrored, fading copy below it, and decides beforehand whether that copy can
 * be in view at all. The plan compares the lower edges of the picture and its layers with the clip
 * and yields the gap in rows. Drawing first cuts the clip to the frame, then takes one of two
 * paths: a whole-pixel position goes to a single blend given two row factors, a fractional one
 * builds a flipped copy in the scratch buffer and blends that. Both paths report the covered
 * rectangle, empty when nothing was drawn.
 */
#include "render/compose/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Numeric.h"
#include "platform/Rect.h"
#include "render/compose/BlendVariant.h"
#include "render/layers/LayerBlock.h"
#include "render/layers/LayerPresence.h"

namespace {

// Rows of the flipped copy either side of the ones the clip shows: a fractional position
// mixes each frame row from two copy rows.
constexpr int64_t kSampledRows = 2;

float HeldFactor(float f) { return f > 0.0f ? std::min(f, 1.0f) : 0.0f; }

// Edges are 64-bit so that sums of 32-bit positions, offsets and sizes cannot wrap before they are
// clipped.
struct Box {
    int64_t left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

Box Intersect(const Box& a, const RECT& b) {
    return {std::max<int64_t>(a.left, b.left), std::max<int64_t>(a.top, b.top),
            std::min<int64_t>(a.right, b.right), std::min<int64_t>(a.bottom, b.bottom)};
}

// Narrowing loses nothing for a box that is not empty after Intersect, since its edges then lie
// within a 32-bit RECT.
RECT RectOf(const Box& b) {
    return {static_cast<int32_t>(b.left), static_cast<int32_t>(b.top),
            static_cast<int32_t>(b.right), static_cast<int32_t>(b.bottom)};
}

// One flipped blend over the rows the clip leaves, its row factors those of the first and
// last rows drawn, measured from the reflection's first row.
HRESULT DrawOnWholePixels(Velmora& library, const ReflectionTarget& target,
                          const ReflectedPicture& picture, const FaceOrigin& origin,
                          const ReflectionLook& look, const RECT& visible, RECT* drawn) {
    const int32_t w = picture.Width, h = picture.Height;
    const int64_t left = picture.Rect.left + origin.WholeX;
    const int64_t top = int64_t{picture.Rect.top} + origin.WholeY + picture.K + look.offset;
    const Box full{left, top, left + w, top + h};
    const Box d = Intersect(full, visible);
    // Emptied first, so that each early return below reports nothing drawn.
    platform::SetRectEmpty(drawn);
    if (d.Empty()) return S_OK;
    const IntegerBlendFn blend = IntegerBlendOf(look.variant);
    if (!blend) return S_OK;
    // Rows cut at the bottom are the picture's top rows, and the other way round.
    const int64_t srcLeft = d.left - full.left, srcTop = full.bottom - d.bottom;
    // With h 100, factors 0.5 to 0 and full rows 100 to 200 cut to 100 to 150, a0 is 0.5 and a1 is
    // 0.25, while srcTop is 50: the picture's lower half is read. Measuring from full.top rather
    // than d.top keeps the fade in place as the clip cuts the reflection.
    const float start = HeldFactor(look.startFactor), end = HeldFactor(look.endFactor);
    const float hf = static_cast<float>(h);
    const float a0 = start + (end - start) * static_cast<float>(d.top - full.top) / hf;
    const float a1 = start + (end - start) * static_cast<float>(d.bottom - full.top) / hf;
    // d lies inside the frame, because visible was cut to it, so the address stays within the
    // target's rows.
    BYTE* out = target.Bits + d.top * target.Pitch + d.left * 4;
    const BYTE* src = picture.Bits + (srcTop * w + srcLeft) * 4;
    const HRESULT hr = (library.*blend)(out, src, static_cast<int32_t>(d.right - d.left),
                                        static_cast<int32_t>(d.bottom - d.top), target.Pitch, w * 4,
                                        look.alpha, look.tint, look.layout, 1, a0, a1);
    if (SUCCEEDED(hr)) *drawn = RectOf(d);
    return hr;
}

// The flipped copy, only the rows the clip can show (and their neighbours), each pixel's
// alpha scaled by its row's factor.
void WriteFlippedCopy(const ReflectedPicture& picture, const ReflectionLook& look, BYTE* copy,
                      int64_t firstRow, int64_t endRow) {
    const int32_t w = picture.Width, h = picture.Height;
    const float start = HeldFactor(look.startFactor), end = HeldFactor(look.endFactor);
    for (int64_t i = firstRow; i < endRow; ++i) {
        // With h 4 and factors 1 to 0 the rows get 1, 0.75, 0.5 and 0.25; the end factor itself
        // belongs to the edge after the last row.
        const float f =
            HeldFactor(start + (end - start) * static_cast<float>(i) / static_cast<float>(h));
        // Copy row 0 is the picture's bottom row, the one that ends up next to the picture.
        const BYTE* from = picture.Bits + (h - 1 - i) * int64_t{w} * 4;
        BYTE* to = copy + i * int64_t{w} * 4;
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
        // Only byte 3 changes: an alpha of 200 at factor 0.25 becomes 50. The factor is at most 1,
        // so the result fits a byte.
        for (int32_t x = 0; x < w; ++x)
            to[x * 4 + 3] = static_cast<BYTE>(static_cast<float>(from[x * 4 + 3]) * f);
    }
}

// The flipped copy at the reflection's exact position; the clip goes to the blend, so a
// reflection cut by the clip keeps its fraction.
HRESULT DrawAtFractions(Velmora& library, const ReflectionTarget& target,
                        const ReflectedPicture& picture, const FaceOrigin& origin,
                        const ReflectionLook& look, const RECT& visible, CompositeBuffer* scratch,
                        RECT* drawn) {
    const int32_t w = picture.Width, h = picture.Height;
    const float x = origin.X + static_cast<float>(picture.Rect.left);
    const float y = origin.Y + static_cast<float>(int64_t{picture.Rect.top} + picture.K) +
                    static_cast<float>(look.offset);
    const float right = x + static_cast<float>(w), bottom = y + static_cast<float>(h);
    const RECT none{};
    // Converting a NaN or a huge float to an integer is undefined, so such positions are dropped
    // before the floor and ceil casts.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(right) || !std::isfinite(bottom) ||
        std::fabs(right) > 1e9f || std::fabs(bottom) > 1e9f) {
        *drawn = none;
        return S_OK;
    }
    // Rounded outwards to take in partly covered pixels: x 10.5 with w 4 covers columns 10 to 15,
    // five of them.
    const Box cover =
        Intersect({static_cast<int64_t>(std::floor(x)), static_cast<int64_t>(std::floor(y)),
                   static_cast<int64_t>(std::ceil(right)), static_cast<int64_t>(std::ceil(bottom))},
                  visible);
    if (cover.Empty() || look.variant > kBlendSource) {
        *drawn = none;
        return S_OK;
    }
    // The 32 extra bytes leave room to move the first pixel up to an aligned address.
    const uint64_t bytes = static_cast<uint64_t>(w) * 4 * static_cast<uint64_t>(h) + 32;
    if (FAILED(ReserveBlock(scratch, bytes))) return E_OUTOFMEMORY;
    scratch->Requested = static_cast<int32_t>(bytes);
    scratch->Bits = AlignedStart(scratch->Base);
    scratch->Width = w;
    scratch->Height = h;
    const int64_t originRow = static_cast<int64_t>(std::floor(y));
    // With y 50.25 and cover rows 60 to 70, copy rows 8 to 21 are written. The rest of scratch is
    // left unwritten and may hold older pixels, so the range must include every row the blend
    // samples.
    WriteFlippedCopy(picture, look, scratch->Bits,
                     std::max<int64_t>(0, cover.top - originRow - kSampledRows),
                     std::min<int64_t>(h, cover.bottom - originRow + kSampledRows));
    const float rect[4] = {x, y, static_cast<float>(w), static_cast<float>(h)};
    const HRESULT hr =
        look.variant == kBlendSource
            ? library.BlendRectSubpixelSource(target.Bits, target.Width, target.Height,
                                              target.Pitch, scratch->Bits, w, h, w * 4, rect,
                                              look.alpha, look.tint, look.layout, &visible)
            : library.BlendRectSubpixel(target.Bits, target.Width, target.Height, target.Pitch,
                                        scratch->Bits, w, h, w * 4, rect, look.alpha, look.tint,
                                        look.layout, look.variant, &visible);
    *drawn = SUCCEEDED(hr) ? RectOf(cover) : none;
    return hr;
}

}  // namespace

HRESULT DrawReflection(Velmora& library, const ReflectionTarget& target,
                       const ReflectedPicture& picture, const FaceOrigin& origin,
                       const ReflectionLook& look, CompositeBuffer* scratch, RECT* drawn) {
    // Checked before anything is written, so *drawn keeps its value on E_INVALIDARG.
    if (!target.Bits || !drawn || !scratch || !picture.Bits || picture.Width < 1 ||
        picture.Height < 1 || platform::IsRectEmpty(&picture.Rect))
        return E_INVALIDARG;
    // A negative frame size counts as 0, which makes visible empty and nothing is drawn.
    const RECT frame{0, 0, std::max(target.Width, 0), std::max(target.Height, 0)};
    RECT visible;
    platform::IntersectRect(&visible, &target.Clip, &frame);
    if (origin.SubPixel)
        return DrawAtFractions(library, target, picture, origin, look, visible, scratch, drawn);
    return DrawOnWholePixels(library, target, picture, origin, look, visible, drawn);
}

ReflectionPlan ReflectionPlanOf(const MetaReflection& reflection, const MetaBorder& border,
                                const MetaShadow& shadow, float scaleY, const RenderState& state,
                                const Placement& placement, const RECT& clip) {
    if (!reflection.Enable) return {false, 0};
    const int32_t offset = SaturatingTruncate(placement.Height * reflection.Offset);
    const int64_t bottom = clip.bottom;
    // The taller of the two layers sets the lower edge; border rows count only while a border is
    // present.
    const int32_t rows =
        std::max(state.FaceLayer.Rows(), BorderPresent(border) ? state.BorderLayer.Rows() : 0);
    // Strictly below bottom, as a RECT's bottom row is exclusive. With CenterY 300, 200 rows and
    // offset 20 the edge is 420, which passes for a clip ending at 1080.
    bool shown =
        int64_t{placement.Bottom} + offset < bottom &&
        int64_t{SaturatingTruncate(placement.CenterY + 0.5f * static_cast<float>(rows))} + offset <
            bottom;
    // The shadow's edge is moved by its own scaled OffsetY, not by the gap.
    if (ShadowPresent(shadow, border))
        shown = shown && SaturatingTruncate(placement.CenterY +
                                            0.5f * static_cast<float>(state.ShadowLayer.Rows()) +
                                            shadow.OffsetY * scaleY) < bottom;
    return {shown, offset};
}

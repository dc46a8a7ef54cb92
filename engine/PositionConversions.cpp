// Conversions of the working position record to the two older position types, which
// older saved states use, and the setters and getters of those records.
#include <cmath>
#include <cstring>

#include "base/RecordCompare.h"
#include "base/RecordCopy.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/PositionCorners.h"
#include "engine/PositionFields.h"

namespace {

// The fields both older records take over: the centre with its offset folded in, the
// opacity, the motion-path tangents and the stereoscopic depth.
template <typename OlderPosition>
void CopySharedPositionFields(const MetaPosition& src, OlderPosition* dst) {
    // The older records have one centre, so the separate offset is added in; copying CenterX alone
    // would shift a picture whose RectCenterX is not 0.
    dst->CenterX = src.CenterX + src.RectCenterX;
    dst->CenterY = src.CenterY + src.RectCenterY;
    CopyOpacityPathAndDepth(src, dst);
}

}  // namespace

// Size and angle alone carry the shape here, so a picture with moved corners cannot be expressed.
// Then the result is 0 and dst is left untouched; callers must check it before using dst.
uint32_t CPicture::ConvertPositionToPosition1(const MetaPosition* src, MetaPosition1* dst) {
    if (!HasUnitSquareCorners(*src)) return 0;
    CopySharedPositionFields(*src, dst);
    dst->Width = src->Width;
    dst->Height = src->Height;
    dst->Degree = src->Degree;
    return 1;
}

// Bakes size and rotation into the four corners, which come out relative to the picture's centre
// as fractions of the frame. At full size and 0 degrees the corner (0, 0) becomes (-0.5, -0.5).
void CPicture::ConvertPositionToPosition2(const MetaPosition* src, MetaPosition2* dst) const {
    // The rotation happens in square pixels, so the frame is first expressed in them.
    float pixelAspect = PixelAspect;
    // The result can be ignored because a failure leaves pixelAspect at the stored member value it
    // was initialised with.
    PixelAspectOf(Output, &pixelAspect);
    const float frameWidth = static_cast<float>(Output.Width) / pixelAspect;
    const float frameHeight = static_cast<float>(Output.Height);
    const float w = src->Width;
    const float h = src->Height;
    const float angle = 3.1415927f * src->Degree / 180.0f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);

    const float* in[4][2] = {
        {&src->X1, &src->Y1}, {&src->X2, &src->Y2}, {&src->X3, &src->Y3}, {&src->X4, &src->Y4}};
    float* out[4][2] = {
        {&dst->X1, &dst->Y1}, {&dst->X2, &dst->Y2}, {&dst->X3, &dst->Y3}, {&dst->X4, &dst->Y4}};
    for (int i = 0; i < 4; ++i) {
        // Scales the corner, moves the origin to the picture's middle and converts to pixels, so
        // that the rotation turns about that middle. With w = 0.8 and a frame width of 320, X = 0
        // gives -128 and X = 1 gives 128. Rotating the fractions directly would skew the picture
        // on any frame that is not square.
        const float px = (*in[i][0] * w - 0.5f * w) * frameWidth;
        const float py = (*in[i][1] * h - 0.5f * h) * frameHeight;
        *out[i][0] = (px * c - py * s) / frameWidth;
        *out[i][1] = (px * s + py * c) / frameHeight;
    }
    CopySharedPositionFields(*src, dst);
}

HRESULT CPicture::SetPosition1(const MetaPosition1* pos) {
    if (!pos) return E_FAIL;
    const MetaPosition1 old = MainView.Position1;
    CopyRecordIn(&MainView.Position1, *pos);
    const MetaPosition1& now = MainView.Position1;
    // Size and angle shape the layers themselves, so a change rebuilds them.
    if (DiffersExactly(now.Width, old.Width) || DiffersExactly(now.Height, old.Height) ||
        DiffersBeyond1e12(now.Degree, old.Degree)) {
        MarkSourceCopyStaleInWorkingMode();
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    // Opacity and centre matter only when finished layers are put on the frame, so dropping the
    // cached render is enough.
    if (now.Alpha != old.Alpha || DiffersExactly(now.CenterX, old.CenterX) ||
        DiffersExactly(now.CenterY, old.CenterY))
        InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetPosition2(const MetaPosition2* pos) {
    if (!pos) return E_FAIL;
    const MetaPosition2 old = MainView.Position2;
    CopyRecordIn(&MainView.Position2, *pos);
    const MetaPosition2& now = MainView.Position2;
    // The centre counts as geometry here, so unlike in SetPosition1 a mere move also marks the
    // layers. Both arrays must list the fields in the same order, since they are compared index by
    // index.
    const float oldGeometry[] = {old.CenterX, old.CenterY, old.X1, old.Y1, old.X2,
                                 old.Y2,      old.X3,      old.Y3, old.X4, old.Y4};
    const float newGeometry[] = {now.CenterX, now.CenterY, now.X1, now.Y1, now.X2,
                                 now.Y2,      now.X3,      now.Y3, now.X4, now.Y4};
    bool geometryChanged = false;
    for (int i = 0; i < 10; ++i)
        geometryChanged |= DiffersBeyond1e12(newGeometry[i], oldGeometry[i]);
    if (geometryChanged) {
        MarkSourceCopyStaleInWorkingMode();
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    if (now.Alpha != old.Alpha) InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

// The host's snapshot of every drawing parameter at one time. Each record is read through
// its getter into a working copy and the keyed parts are evaluated on copies, so the
// snapshot changes nothing but the host's record. Enumerated fields take a value only
// within their range; anything else leaves the host's bytes, so a host that prefills the
// record can tell an unknown value from a known one.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/AllocationGuard.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/source/MaskFile.h"
#include "keyframes/KeyDefaults.h"
#include "motion/MotionBlurAtTime.h"

namespace {

// The bound is inclusive, and the value arrives in 64 bits so that a large unsigned one cannot
// turn negative before the test. With highest 7, a 7 is stored, while 8 or -1 leaves the field as
// the host set it.
void MapInRange(int32_t* field, int64_t value, int64_t highest) {
    if (value >= 0 && value <= highest) *field = static_cast<int32_t>(value);
}

// Stretch modes 0 and 3 both fit without stretching.
void MapStretchMode(int32_t* field, int32_t mode) {
    // Folded before the range test: 3 is written as 0, while 4 or -1 goes on unchanged and is
    // dropped there.
    if (mode == 3) mode = 0;
    MapInRange(field, mode, 2);
}

// The mask file as the renderer will find it; empty when there is none or when no
// candidate fits the field (a shortened path would name another file).
void ResolveMaskPath(const MetaShape& shape, const WCHAR* referencePath, WCHAR* out) {
    // Clearing the whole field first ends a shorter path with zeros and removes a path left from
    // an earlier snapshot.
    std::fill(out, out + MAX_PATH_UNITS, u'\0');
    // The guard's result is ignored, so a search that fails for memory reads as no mask and the
    // snapshot goes on.
    GuardAllocation([&] {
        const std::optional<std::u16string> found = FindMaskFile(shape.MaskFile, referencePath);
        // No length is tested here: the copy depends on FindMaskFile giving only paths that fit
        // the field.
        if (found) std::copy(found->begin(), found->end(), out);
        return S_OK;
    });
}

void TakeSource(CPicture& p, float t, RenderParams* out) {
    MetaBufferSource buffer;
    MetaSource source;
    MetaOutput output;
    p.GetBufferSource(&buffer);
    p.GetSource(&source);
    p.GetOutput(&output);
    out->SourceWidth = buffer.Width;
    out->SourceHeight = buffer.Height;
    out->SourceStride = buffer.Stride;
    out->SrcAspectRatioX = source.SrcAspectRatioX;
    out->SrcAspectRatioY = source.SrcAspectRatioY;
    out->UseAlpha = source.UseAlpha;

    SourceRegionState region{};
    // The region is filled in before the keyed evaluation, which works on this local record
    // instead of the engine's. With the region disabled, a 1920x1080 buffer starts it as 0, 0,
    // 1920, 1080.
    if (p.MainView.Region.Enabled)
        p.GetSourceRegion(&region.Region);
    else
        region.Region = MetaSourceRegion{0, 0, buffer.Width, buffer.Height, 0.0f};
    p.GetSourceRegionAtTime(t, &region);
    out->SourceRect =
        RECT{region.Region.Left, region.Region.Top, region.Region.Right, region.Region.Bottom};
    out->SourceRectF[0] = region.RectF.Left;
    out->SourceRectF[1] = region.RectF.Top;
    out->SourceRectF[2] = region.RectF.Right;
    out->SourceRectF[3] = region.RectF.Bottom;

    if (source.Type == SourceImageSequence) {
        // A side-by-side sequence frame: the stride in 4-byte pixels of one half.
        const bool sideBySide = output.StereoOutputMode == StereoOutputSideBySide;
        // For a sequence the layout follows the output mode; the source's own S3DSourceMode is not
        // consulted.
        out->S3DSourceMode = sideBySide ? StereoSourceSideBySide : StereoSourcePlain;
        // Replaces the width set above. DeliverAnimationFrame doubles a flat frame for this
        // output, so a row of 7680 bytes is recorded with a stride of 15360, and 15360 / 8 gives
        // 1920 pixels for each eye.
        if (sideBySide) out->SourceWidth = buffer.Stride / 8;
    } else {
        MapInRange(&out->S3DSourceMode, source.S3DSourceMode, StereoSourceSideBySide);
    }
    MapStretchMode(&out->SrcStretchMode, source.SrcStretchMode);
    MapInRange(&out->DrawFlipType, source.DrawFlipType, FlipHorizontal);
    p.GetReflection(&out->Reflection);
}

void TakeShape(CPicture& p, RenderParams* out) {
    MetaShape shape;
    p.GetShape(&shape);
    ResolveMaskPath(shape, p.ReferencePath, out->MaskPath);
    MapStretchMode(&out->MaskStretchMode, shape.MaskStretchMode);
    out->MaskStretchFactorX0 = shape.MaskStretchFactorX0;
    out->MaskStretchFactorX1 = shape.MaskStretchFactorX1;
    out->MaskStretchFactorY0 = shape.MaskStretchFactorY0;
    out->MaskStretchFactorY1 = shape.MaskStretchFactorY1;
    out->MaskStretchBGAlpha = shape.MaskStretchBGAlpha;
    out->MaskBlurRadius = shape.MaskBlurRadius;

    out->ChromaKey_Version = shape.ChromaKey_Version;
    out->EnableColorKey = shape.EnableColorKey;
    out->ColorKey = shape.ColorKey;
    const KeyStatistics& stats = p.KeyStats;
    out->KeyHue = stats.KeyHue;
    out->KeySaturation = stats.KeySaturation;
    out->KeyLuma = stats.KeyLuma;
    // Unlike the fields set through MapInRange, this one is written for any value: 0 to 3 pass,
    // while -1 or 7 becomes 4, so a prefilled value does not survive here.
    out->KeyClass = stats.KeyClass >= 0 && stats.KeyClass <= 3 ? stats.KeyClass : 4;
    out->RangeHRadians = stats.RangeHRadians;
    out->RangeS = stats.RangeS;
    out->Range = stats.Range;
    out->EdgeSharpness = stats.EdgeSharpness;
    out->ColorKeyCoordinateX = shape.ColorKeyCoordinateX;
    out->ColorKeyCoordinateY = shape.ColorKeyCoordinateY;
}

void TakeFaceBorderShadow(CPicture& p, RenderParams* out) {
    // The face goes straight into the host's record without a range test; border and shadow pass
    // through local copies so that their enumerated fields can be tested one by one.
    p.GetFace(&out->Face);
    MetaBorder border;
    p.GetBorder(&border);
    out->BorderEnable = border.Enable;
    out->BorderSize = border.Size;
    MapInRange(&out->BorderValueType, border.ValueType, 1);
    out->BorderColor1 = border.Color1;
    out->BorderColor2 = border.Color2;
    out->BorderColor3 = border.Color3;
    out->BorderColor4 = border.Color4;
    MapInRange(&out->BorderGradColorNum, border.GradColorNum, 2);
    MapInRange(&out->BorderGradType, border.GradType, 7);
    out->BorderAlpha = border.Alpha;
    out->BorderBlurRadius = border.BlurRadius;
    MapInRange(&out->BorderType, border.BorderType, 3);

    MetaShadow shadow;
    p.GetShadow(&shadow);
    out->ShadowEnableShape = shadow.EnableShape;
    out->ShadowEnableBorder = shadow.EnableBorder;
    out->ShadowColor1 = shadow.Color1;
    out->ShadowColor2 = shadow.Color2;
    MapInRange(&out->ShadowGradType, shadow.GradType, 7);
    out->ShadowOffsetX = shadow.OffsetX;
    out->ShadowOffsetY = shadow.OffsetY;
    out->ShadowAlpha = shadow.Alpha;
    out->ShadowBlurRadius = shadow.BlurRadius;
}

void TakeMotionBlur(CPicture& p, float t, RenderParams* out) {
    out->MotionBlurEnable = p.MotionBlur.Enable;
    if (!p.MotionBlur.Enable) return;
    MotionBlurVectorRecord v;
    // The flag is already written, so when no vector can be evaluated the host sees blur enabled
    // beside a vector that still holds its own bytes.
    if (!MotionBlurAtTime(p, t, &v)) return;
    // Filled by position: the order here must follow the order of the fields in MotionBlurVector.
    out->MotionBlurVector = {v.Strength,   v.FrameSamples, v.Dx,         v.Dy,
                             v.WidthRatio, v.HeightRatio,  v.DegreeDelta};
}

void TakeOutput(CPicture& p, RenderParams* out) {
    MetaOutput output;
    p.GetOutput(&output);
    out->OutputWidth = output.Width;
    out->OutputHeight = output.Height;
    out->OutputStride = output.Stride;
    std::copy(output.VisibleRect, output.VisibleRect + 4, out->VisibleRect);
    out->OutputAspectRatioX = output.OutputAspectRatioX;
    out->OutputAspectRatioY = output.OutputAspectRatioY;
    out->WorkerCount = output.WorkerCount;
    MapInRange(&out->OutputQuality, output.OutputQuality, 3);
    MapInRange(&out->WorkingMode, output.WorkingMode, WorkingModeDirect);
    MapInRange(&out->YUVFormat, output.YUVFormat, YuvFormatAyuv);
    // A nonzero Source decides alone: with UseSourceAlpha 0 it still gives 2. With Source 0, a
    // UseSourceAlpha of 0 or 1 is taken over and 5 gives 2, so this field is written in every
    // case.
    if (output.Source != 0)
        out->BlendVariant = 2;
    else
        out->BlendVariant =
            output.UseSourceAlpha == 0 || output.UseSourceAlpha == 1 ? output.UseSourceAlpha : 2;
    MapInRange(&out->OutputSpare, output.Spare, 2);
    MapInRange(&out->StereoOutputMode, output.StereoOutputMode, StereoOutputSideBySide);
    out->ScreenDiagonal = output.ScreenDiagonal;
    out->ScreenAspectRationX = output.ScreenAspectRationX;
    out->ScreenAspectRationY = output.ScreenAspectRationY;
}

}  // namespace

HRESULT CPicture::GetRenderParams(float t, RenderParams* out) {
    if (!out) return E_POINTER;
    // Both checks come before the first write, so a refused call leaves the host's record
    // untouched.
    if (!IsKeyTime(t)) return E_INVALIDARG;
    // The parts report no failure, so from here on the call ends in S_OK, even when some fields
    // were left as they were.
    TakeSource(*this, t, out);
    TakeShape(*this, out);
    TakeFaceBorderShadow(*this, out);
    // A missing stereoscopic module only leaves the disparity at 0.
    GetPlacementAtTime(t, &out->RenderPlacement);
    TakeMotionBlur(*this, t, out);
    TakeOutput(*this, out);
    return S_OK;
}

// Setters of the parameter records. A setter stores the host's record, compares it with
// the one it replaces and marks stale exactly what depends on the fields that changed;
// nothing is recomputed until the next render or query. A failing setter changes nothing.
#include <cmath>
#include <cstring>

#include "base/RecordCompare.h"
#include "base/RecordCopy.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "platform/WideString.h"

namespace {

// Compares the contents under one common length limit; == on the arrays themselves would only
// compare addresses.
bool SameText(const WCHAR* a, const WCHAR* b) {
    return platform::WideView(a, MAX_PATH_UNITS) == platform::WideView(b, MAX_PATH_UNITS);
}

}  // namespace

// A null region is valid and switches back to the whole source, leaving the stored rectangle in
// place but disabled. No comparison is made, so every call costs a rebuild of the layers.
HRESULT CPicture::SetSourceRegion(const MetaSourceRegion* region) {
    if (!region) {
        MainView.Region.Enabled = 0;
    } else {
        CopyRecordIn(&MainView.Region.Region, *region);
        MainView.Region.RectF.Left = static_cast<float>(MainView.Region.Region.Left);
        MainView.Region.RectF.Top = static_cast<float>(MainView.Region.Region.Top);
        MainView.Region.RectF.Right = static_cast<float>(MainView.Region.Region.Right);
        MainView.Region.RectF.Bottom = static_cast<float>(MainView.Region.Region.Bottom);
        MainView.Region.Enabled = 1;
    }
    MarkLayers(AllLayerBits);
    InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetColorSource(const MetaColorSource* src) {
    if (!src) return E_FAIL;
    // The comparison covers the whole record, so a change in any byte counts. It must come before
    // the copy, which overwrites the old values.
    if (!SameBytes(ColorSource, *src)) {
        CopyRecordIn(&ColorSource, *src);
        MarkSourceCopyStale();
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetBufferSource(const MetaBufferSource* src) {
    if (!src) return E_FAIL;
    if (!SameBytes(MainView.BufferSource, *src)) {
        CopyRecordIn(&MainView.BufferSource, *src);
        // The region was chosen for the previous buffer, so it is switched off. A host that wants
        // one has to call SetSourceRegion after this method, not before.
        MainView.Region.Enabled = 0;
        MarkSourceCopyStale();
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetSource(const MetaSource* src) {
    if (!src) return E_FAIL;
    const MetaSource old = MainView.Source;
    CopyRecordIn(&MainView.Source, *src);
    // Forced before the comparison below, so that a host passing 0 again and again for these two
    // types is not seen as changing the source each time.
    if (MainView.Source.Type == SourceColour || MainView.Source.Type == SourcePictureFile)
        MainView.Source.SrcFixed = 1;

    const bool identityChanged =
        MainView.Source.Type != old.Type || !SameText(MainView.Source.FileName, old.FileName) ||
        MainView.Source.UseAlpha != old.UseAlpha ||
        MainView.Source.DrawFlipType != old.DrawFlipType ||
        MainView.Source.SrcFixed != old.SrcFixed ||
        MainView.Source.ShowShadowBorderColorKey != old.ShowShadowBorderColorKey ||
        MainView.Source.S3DSourceMode != old.S3DSourceMode;
    // These fields decide which pixels are read or how they are prepared, so the prepared copy and
    // everything built from it go stale, and a region set for the old source is dropped.
    if (identityChanged) {
        MainView.Region.Enabled = 0;
        MarkSourceCopyStale();
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    // While the working copy is still current, an open aspect takes the decoded picture's.
    if (MainView.SourceBuffer.SourceFrameValid &&
        (MainView.Source.SrcAspectRatioX == 0 || MainView.Source.SrcAspectRatioY == 0)) {
        // One zero term replaces both: 16:0 on a decoded 640 x 480 picture becomes 640:480.
        // Filling them in before the next comparison means that a host which keeps passing an open
        // aspect causes no rebuild when the old record already held these values.
        MainView.Source.SrcAspectRatioX = DecodedWidth;
        MainView.Source.SrcAspectRatioY = DecodedHeight;
    }
    // Aspect and stretching affect how the prepared source is fitted, so the layers are rebuilt
    // but the source copy is kept.
    if (MainView.Source.SrcStretchMode != old.SrcStretchMode ||
        MainView.Source.SrcAspectRatioX != old.SrcAspectRatioX ||
        MainView.Source.SrcAspectRatioY != old.SrcAspectRatioY) {
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
    }
    if (MainView.Source.Type == SourceImageSequence)
        SequenceDuration = MainView.Source.AnimationDuration;
    // Cleared on every successful call, even when the record is identical to the stored one.
    SourceDecoded = 0;
    SettingsChanged = 1;
    return S_OK;
}

// Sorts the changes into three groups by cost: the colour key, which alters the prepared source;
// the mask's file and stretch factors, which need the mask loaded again; and its stretch mode and
// blur, which only need the mask buffer rebuilt. One call can hit several groups.
HRESULT CPicture::SetShape(const MetaShape* shape) {
    if (!shape) return E_FAIL;
    const MetaShape old = ChromaKeyAndMask;
    CopyRecordIn(&ChromaKeyAndMask, *shape);
    const MetaShape& now = ChromaKeyAndMask;

    const bool keyChanged =
        now.EnableColorKey != old.EnableColorKey || now.ColorKey != old.ColorKey ||
        now.ColorKeyRange != old.ColorKeyRange || now.ColorKeyRangeH != old.ColorKeyRangeH ||
        now.ColorKeyRangeS != old.ColorKeyRangeS ||
        DiffersExactly(now.ColorKeyEdgeSharpness, old.ColorKeyEdgeSharpness) ||
        now.ColorKeyCoordinateX != old.ColorKeyCoordinateX ||
        now.ColorKeyCoordinateY != old.ColorKeyCoordinateY;
    if (keyChanged) {
        MarkSourceCopyStale();
        MarkLayers(FaceLayerBit);
        InvalidateRenderCache();
        // Takes no arguments and works from the stored record, so it must run after the copy
        // above.
        DeriveKeyStatistics();
    }
    const bool maskChanged = !SameText(now.MaskFile, old.MaskFile) ||
                             DiffersExactly(now.MaskStretchFactorX0, old.MaskStretchFactorX0) ||
                             DiffersExactly(now.MaskStretchFactorX1, old.MaskStretchFactorX1) ||
                             DiffersExactly(now.MaskStretchFactorY0, old.MaskStretchFactorY0) ||
                             DiffersExactly(now.MaskStretchFactorY1, old.MaskStretchFactorY1) ||
                             now.MaskStretchBGAlpha != old.MaskStretchBGAlpha;
    if (maskChanged) {
        // Unlike the mode and blur case below, this also discards the loaded mask image, not just
        // the buffer made from it.
        MaskLoaded = 0;
        MarkLayers(AllLayerBits);
        MainView.RenderState.MaskBufferValid = 0;
        InvalidateRenderCache();
    }
    if (now.MaskStretchMode != old.MaskStretchMode || now.MaskBlurRadius != old.MaskBlurRadius) {
        MarkLayers(AllLayerBits);
        MainView.RenderState.MaskBufferValid = 0;
        InvalidateRenderCache();
    }
    SettingsChanged = 1;
    return S_OK;
}

// Face, border and shadow share one rule: a change of a field the layer is drawn from
// rebuilds that layer; any other change (opacity, offsets) only re-blends.
template <typename Record>
void CPicture::StoreEffectRecord(Record* stored, const Record& in, bool layerFieldsChanged,
                                 uint8_t layerBit) {
    // Must be taken before the copy, or the record would be compared with itself. For the same
    // reason the callers work out layerFieldsChanged against the stored record before they call.
    const bool anyByteChanged = !SameBytes(*stored, in);
    CopyRecordIn(stored, in);
    if (layerFieldsChanged) MarkLayers(layerBit);
    if (anyByteChanged) {
        // The combined layer has opacity and offsets blended into it, so any change makes it
        // unusable even when the single layers stay valid.
        ReleaseCombinedLayer();
        InvalidateRenderCache();
    }
    SettingsChanged = 1;
}

HRESULT CPicture::SetFace(const MetaFace* face) {
    if (!face) return E_FAIL;
    // Blur is the one face field that rebuilds the layer; going from Alpha 255 to 128 only blends
    // it anew.
    StoreEffectRecord(&Face, *face, face->BlurRadius != Face.BlurRadius, FaceLayerBit);
    return S_OK;
}

HRESULT CPicture::SetBorder(const MetaBorder* border) {
    if (!border) return E_FAIL;
    const MetaBorder& b = *border;
    // Alpha is left out on purpose of cost: it falls under the any-byte check in
    // StoreEffectRecord. A new field that affects the drawn border must be added here, or the old
    // layer would stay in use.
    const bool layerChanged = b.Enable != Border.Enable || b.Size != Border.Size ||
                              b.BlurRadius != Border.BlurRadius || b.Color1 != Border.Color1 ||
                              b.Color2 != Border.Color2 || b.Color3 != Border.Color3 ||
                              b.Color4 != Border.Color4 || b.GradColorNum != Border.GradColorNum ||
                              b.GradType != Border.GradType || b.BorderType != Border.BorderType ||
                              b.ValueType != Border.ValueType;
    StoreEffectRecord(&Border, b, layerChanged, BorderLayerBit);
    return S_OK;
}

HRESULT CPicture::SetShadow(const MetaShadow* shadow) {
    if (!shadow) return E_FAIL;
    const MetaShadow& s = *shadow;
    // Offsets and opacity are absent because the shadow layer can be moved and blended without
    // being redrawn.
    const bool layerChanged = s.EnableShape != Shadow.EnableShape ||
                              s.EnableBorder != Shadow.EnableBorder || s.Color1 != Shadow.Color1 ||
                              s.Color2 != Shadow.Color2 || s.GradType != Shadow.GradType ||
                              s.Height != Shadow.Height || s.BlurRadius != Shadow.BlurRadius;
    StoreEffectRecord(&Shadow, s, layerChanged, ShadowLayerBit);
    return S_OK;
}

HRESULT CPicture::SetPosition(const MetaPosition* pos) {
    // A NaN or infinite size is refused before anything is stored, since it would spread into
    // every size computed from it.
    if (!pos || !std::isfinite(pos->Width) || !std::isfinite(pos->Height)) return E_FAIL;
    const MetaPosition old = MainView.Position;
    CopyRecordIn(&MainView.Position, *pos);
    const MetaPosition& now = MainView.Position;

    const float oldCorners[8] = {old.X1, old.Y1, old.X2, old.Y2, old.X3, old.Y3, old.X4, old.Y4};
    const float newCorners[8] = {now.X1, now.Y1, now.X2, now.Y2, now.X3, now.Y3, now.X4, now.Y4};
    bool geometryChanged = DiffersBeyond1e12(now.Degree, old.Degree);
    for (int i = 0; i < 8; ++i) geometryChanged |= DiffersBeyond1e12(newCorners[i], oldCorners[i]);
    const bool sizeChanged =
        DiffersExactly(now.Width, old.Width) || DiffersExactly(now.Height, old.Height);
    if (geometryChanged || sizeChanged) {
        MarkLayers(AllLayerBits);
        InvalidateRenderCache();
        // The decoded size depends on the placement, so a picture file has to be decoded anew: one
        // decoded for a small placement would lack detail in a larger one.
        SourceDecoded = 0;
        MarkSourceCopyStale();
        // Turning the picture or moving its corners leaves the mask buffer valid; only a new size
        // requires another.
        if (sizeChanged) MainView.RenderState.MaskBufferValid = 0;
    }
    // Moving, fading or changing the depth keeps the layers, so animating these fields is much
    // cheaper than resizing.
    if (now.Alpha != old.Alpha || DiffersExactly(now.CenterX, old.CenterX) ||
        DiffersExactly(now.CenterY, old.CenterY) || now.EnableS3Ddepth != old.EnableS3Ddepth ||
        DiffersExactly(now.S3Ddepth, old.S3Ddepth)) {
        ReleaseCombinedLayer();
        InvalidateRenderCache();
    }
    SettingsChanged = 1;
    return S_OK;
}

// Any requested type is accepted with S_OK but stored as 2, so the result does not tell a host
// that its choice was replaced.
HRESULT CPicture::SetPosType(const MetaPicture* pic) {
    if (!pic) return E_FAIL;
    // The engine always works in the composite position type.
    Picture.Interpolation = pic->Interpolation;
    Picture.PosType = 2;
    if (pic->PosType != 2) InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetReflection(const MetaReflection* refl) {
    if (!refl) return E_FAIL;
    CopyRecordIn(&Reflection, *refl);
    // No layer is marked, because the reflection is not among the layers and only affects the
    // final render.
    InvalidateRenderCache();
    SettingsChanged = 1;
    return S_OK;
}

HRESULT CPicture::SetMotionBlur(const MetaMotionBlur* blur) {
    if (!blur) return E_FAIL;
    // Compared before the copy; in the reverse order the records would always match and a stale
    // render would stay cached.
    if (!SameBytes(MotionBlur, *blur)) InvalidateRenderCache();
    CopyRecordIn(&MotionBlur, *blur);
    SettingsChanged = 1;
    return S_OK;
}

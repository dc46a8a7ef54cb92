// Bringing the live position to a time: the keyframes are evaluated at t into Position,
// optionally inserting a key at t into every selected track, and the placement follows.
// Either the whole-motion map drives the picture (mask 0) or the effect tracks whose bits
// the mask sets, visited from position to depth; bits above the seven tracks select
// nothing.
#include <new>
#include <stdexcept>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"

namespace {

// The fields of Position each effect track carries, by the names both records share.
void Take(const MetaPosition& p, MotionPosValue* v) {
    v->CenterX = p.CenterX;
    v->CenterY = p.CenterY;
    v->TangentVectorX1 = p.TangentVectorX1;
    v->TangentVectorY1 = p.TangentVectorY1;
    v->TangentVectorX2 = p.TangentVectorX2;
    v->TangentVectorY2 = p.TangentVectorY2;
}
void Put(const MotionPosValue& v, MetaPosition* p) {
    p->CenterX = v.CenterX;
    p->CenterY = v.CenterY;
    p->TangentVectorX1 = v.TangentVectorX1;
    p->TangentVectorY1 = v.TangentVectorY1;
    p->TangentVectorX2 = v.TangentVectorX2;
    p->TangentVectorY2 = v.TangentVectorY2;
}
void Take(const MetaPosition& p, MotionSizeValue* v) {
    v->Width = p.Width;
    v->Height = p.Height;
}
void Put(const MotionSizeValue& v, MetaPosition* p) {
    p->Width = v.Width;
    p->Height = v.Height;
}
void Take(const MetaPosition& p, MotionShapeValue* v) {
    v->X1 = p.X1, v->Y1 = p.Y1, v->X2 = p.X2, v->Y2 = p.Y2;
    v->X3 = p.X3, v->Y3 = p.Y3, v->X4 = p.X4, v->Y4 = p.Y4;
}
void Put(const MotionShapeValue& v, MetaPosition* p) {
    p->X1 = v.X1, p->Y1 = v.Y1, p->X2 = v.X2, p->Y2 = v.Y2;
    p->X3 = v.X3, p->Y3 = v.Y3, p->X4 = v.X4, p->Y4 = v.Y4;
}
void Take(const MetaPosition& p, MotionCenterOffsetValue* v) {
    v->RectCenterX = p.RectCenterX;
    v->RectCenterY = p.RectCenterY;
}
void Put(const MotionCenterOffsetValue& v, MetaPosition* p) {
    p->RectCenterX = v.RectCenterX;
    p->RectCenterY = v.RectCenterY;
}
void Take(const MetaPosition& p, MotionDegreeValue* v) { v->Degree = p.Degree; }
void Put(const MotionDegreeValue& v, MetaPosition* p) { p->Degree = v.Degree; }
void Take(const MetaPosition& p, MotionOpacityValue* v) { v->Alpha = p.Alpha; }
void Put(const MotionOpacityValue& v, MetaPosition* p) { p->Alpha = v.Alpha; }
void Take(const MetaPosition& p, MotionS3DValue* v) {
    v->EnableS3Ddepth = p.EnableS3Ddepth;
    v->S3Ddepth = p.S3Ddepth;
}
void Put(const MotionS3DValue& v, MetaPosition* p) {
    p->EnableS3Ddepth = v.EnableS3Ddepth;
    p->S3Ddepth = v.S3Ddepth;
}

// One effect track evaluated into the picture's position. The value starts from the
// position's own fields, so a track without keys leaves them as they are.
template <typename T>
HRESULT EvaluateIntoPosition(CPicture& picture, KeyTrack<T>& track, float t, bool addKey,
                             bool split) {
    T value{};
    Take(picture.Position, &value);
    value.Time = t;
    const HRESULT hr = picture.GetMotionValue(t, track.Keys, &value, addKey, split);
    if (FAILED(hr)) return hr;
    if (addKey) track.ListValid = 0;
    Put(value, &picture.Position);
    return S_OK;
}

// Stops at the first failure: the tracks before it keep what they did.
HRESULT EvaluateEffectTracks(CPicture& p, float t, uint32_t mask, bool addKey, bool splitPos) {
    HRESULT hr = S_OK;
    const auto visit = [&](auto& track, uint32_t flag, bool split) {
        if (SUCCEEDED(hr) && (mask & flag)) hr = EvaluateIntoPosition(p, track, t, addKey, split);
    };
    visit(p.PosTrack, PosTrackFlag, splitPos);
    visit(p.SizeTrack, SizeTrackFlag, false);
    visit(p.ShapeTrack, ShapeTrackFlag, false);
    visit(p.CenterOffsetTrack, CenterOffsetTrackFlag, false);
    visit(p.DegreeTrack, DegreeTrackFlag, false);
    visit(p.OpacityTrack, OpacityTrackFlag, false);
    visit(p.S3DTrack, S3DTrackFlag, false);
    return hr;
}

}  // namespace

HRESULT CPicture::ApplyMotionAtTime(float t, uint32_t trackFlag, BOOL splitPos) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    const HRESULT hr = trackFlag == WholeMotionFlag
                           ? GetMotionValue(t, MotionKeys.Keys, &Position, false, false)
                           : EvaluateEffectTracks(*this, t, trackFlag, false, splitPos != 0);
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&Placement, &Position);
}

HRESULT CPicture::InsertKeyframesAtTime(float t, uint32_t trackFlag) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    HRESULT hr = S_OK;
    try {
        hr = trackFlag == WholeMotionFlag
                 ? GetMotionValue(t, MotionKeys.Keys, &Position, true, true)
                 : EvaluateEffectTracks(*this, t, trackFlag, true, true);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(hr)) return hr;
    return UpdatePlacementFromMotion(&Placement, &Position);
}

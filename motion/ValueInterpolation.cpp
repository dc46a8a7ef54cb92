// Field rules of the value interpolation, driven by the key types' table so that every key
// type shares them. The arithmetic is single precision in the order written, so that
// evaluations are reproducible bit for bit; only the curve split runs in double, since its
// results become stored keys that later evaluations build on.
#include "motion/ValueInterpolation.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "keyframes/KeyTypeTraits.h"

namespace {

// Tangent components below this magnitude count as absent: a segment whose facing
// tangents are all absent is a straight line, drawn by the linear rule.
constexpr float kNoTangent = 1e-12f;

template <typename V>
bool HasFacingTangents(const V& from, const V& to) {
    return !(std::fabs(from.TangentVectorX2) < kNoTangent &&
             std::fabs(from.TangentVectorY2) < kNoTangent &&
             std::fabs(to.TangentVectorX1) < kNoTangent &&
             std::fabs(to.TangentVectorY1) < kNoTangent);
}

float Linear(float a, float b, float r) { return a + (b - a) * r; }

// Truncated toward zero; with r in 0..1 the result stays between a and b, and any other r
// is held to the byte range instead of wrapping.
uint8_t InterpolateByte(uint8_t a, uint8_t b, float r) {
    const float value = static_cast<float>(a) + r * static_cast<float>(int32_t{b} - int32_t{a});
    return static_cast<uint8_t>(std::clamp(SaturatingTruncate(value), 0, 255));
}

float CubicBezier(float p0, float p1, float p2, float p3, float r) {
    const float u = 1.0f - r;
    return u * u * u * p0 + 3.0f * u * u * r * p1 + 3.0f * u * r * r * p2 + r * r * r * p3;
}

// One coordinate of the de Casteljau construction at r: the handle ends left and right of
// the split point.
struct SplitHandles {
    double before;  // end of the first half's last handle
    double after;   // end of the second half's first handle
};

SplitHandles SplitCoordinate(float c0, float t2, float t1, float c3, double r) {
    const double p0 = c0;
    const double p1 = static_cast<double>(c0) + t2;
    const double p2 = static_cast<double>(c3) + t1;
    const double p3 = c3;
    const double q0 = p0 + r * (p1 - p0);
    const double q1 = p1 + r * (p2 - p1);
    const double q2 = p2 + r * (p3 - p2);
    return {q0 + r * (q1 - q0), q1 + r * (q2 - q1)};
}

template <typename V>
void InterpolateCentre(float r, int32_t interp, V& from, V& to, V* out, bool split) {
    if (interp == InterpHold) {
        out->CenterX = from.CenterX;
        out->CenterY = from.CenterY;
        return;
    }
    // Only Bezier keys bend the path; an unknown Interp moves in a straight line like the
    // default rather than leaving the centre undefined.
    if (interp != InterpBezier || !HasFacingTangents(from, to)) {
        out->CenterX = Linear(from.CenterX, to.CenterX, r);
        out->CenterY = Linear(from.CenterY, to.CenterY, r);
        return;
    }
    const float x = CubicBezier(from.CenterX, from.CenterX + from.TangentVectorX2,
                                to.CenterX + to.TangentVectorX1, to.CenterX, r);
    const float y = CubicBezier(from.CenterY, from.CenterY + from.TangentVectorY2,
                                to.CenterY + to.TangentVectorY1, to.CenterY, r);
    out->CenterX = x;
    out->CenterY = y;
    if (!split || !(r >= 0.0f && r <= 1.0f)) return;

    const SplitHandles hx =
        SplitCoordinate(from.CenterX, from.TangentVectorX2, to.TangentVectorX1, to.CenterX, r);
    const SplitHandles hy =
        SplitCoordinate(from.CenterY, from.TangentVectorY2, to.TangentVectorY1, to.CenterY, r);
    out->TangentVectorX1 = static_cast<float>(hx.before - x);
    out->TangentVectorY1 = static_cast<float>(hy.before - y);
    out->TangentVectorX2 = static_cast<float>(hx.after - x);
    out->TangentVectorY2 = static_cast<float>(hy.after - y);
    // The outer handles of the two halves lie on the old handles, scaled by the share of
    // the curve each half keeps.
    const float rest = 1.0f - r;
    from.TangentVectorX2 *= r;
    from.TangentVectorY2 *= r;
    to.TangentVectorX1 *= rest;
    to.TangentVectorY1 *= rest;
}

template <typename T>
void InterpolateFields(float r, MotionKeyframe<T>* prev, MotionKeyframe<T>* next, T* out,
                       bool split) {
    using Traits = KeyTypeTraits<T>;
    for (const auto field : Traits::kLinear)
        out->*field = Linear(prev->Value.*field, next->Value.*field, r);
    if constexpr (Traits::kAlpha)
        out->Alpha = InterpolateByte(prev->Value.Alpha, next->Value.Alpha, r);
    if constexpr (Traits::kCentre)
        InterpolateCentre(r, prev->Interp, prev->Value, next->Value, out, split);
}

}  // namespace

template <typename T>
HRESULT InterpolateMotionValue(float r, MotionKeyframe<T>* prev, MotionKeyframe<T>* next, T* out,
                               bool split, uint32_t trackFlag) {
    static_assert(KeyTypeTraits<T>::kTrackFlag != WholeMotionFlag);
    if (trackFlag != KeyTypeTraits<T>::kTrackFlag) return E_FAIL;
    if (!prev || !next || !out) return E_POINTER;
    InterpolateFields(r, prev, next, out, split);
    return S_OK;
}

template <typename T>
HRESULT InterpolateMotionShape(float r, MotionKeyframe<T>* prev, MotionKeyframe<T>* next, T* out,
                               bool split) {
    static_assert(KeyTypeTraits<T>::kTrackFlag == WholeMotionFlag);
    if (!prev || !next || !out) return E_POINTER;
    InterpolateFields(r, prev, next, out, split);
    return S_OK;
}

#define VOM_EFFECT_VALUE(T)                                                                       \
    template HRESULT InterpolateMotionValue<T>(float, MotionKeyframe<T>*, MotionKeyframe<T>*, T*, \
                                               bool, uint32_t);
VOM_EFFECT_VALUE(MotionPosValue)
VOM_EFFECT_VALUE(MotionSizeValue)
VOM_EFFECT_VALUE(MotionShapeValue)
VOM_EFFECT_VALUE(MotionCenterOffsetValue)
VOM_EFFECT_VALUE(MotionDegreeValue)
VOM_EFFECT_VALUE(MotionOpacityValue)
VOM_EFFECT_VALUE(MotionS3DValue)
#undef VOM_EFFECT_VALUE

template HRESULT InterpolateMotionShape<MetaPosition>(float, MotionKeyframe<MetaPosition>*,
                                                      MotionKeyframe<MetaPosition>*, MetaPosition*,
                                                      bool);
template HRESULT InterpolateMotionShape<MetaPosition1>(float, MotionKeyframe<MetaPosition1>*,
                                                       MotionKeyframe<MetaPosition1>*,
                                                       MetaPosition1*, bool);
template HRESULT InterpolateMotionShape<MetaPosition2>(float, MotionKeyframe<MetaPosition2>*,
                                                       MotionKeyframe<MetaPosition2>*,
                                                       MetaPosition2*, bool);

// Shifting (or, for sizes, scaling) the values of the keys of one effect track within a
// time range; key times and timing stay as they are.
#include <algorithm>
#include <cstdint>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"

namespace {

float Amount(const void* d) { return *static_cast<const float*>(d); }

// Applies `rule` to every key with from <= time <= to and marks the index list stale.
// A NaN bound holds no key.
template <typename T, typename Rule>
void OffsetKeysInRange(KeyTrack<T>& track, float from, float to, Rule rule) {
    if (IsKeyTime(from) && IsKeyTime(to))
        for (auto it = track.Keys.lower_bound(from); it != track.Keys.end() && it->first <= to;
             ++it)
            rule(it->second.Value);
    track.ListValid = 0;
}

}  // namespace

HRESULT CPicture::OffsetTrackKeyframes(uint32_t trackFlag, float from, float to, const void* d0,
                                       const void* d1, const void* d2, const void* d3,
                                       const void* d4, const void* d5, const void* d6,
                                       const void* d7) {
    switch (trackFlag) {
        case PosTrackFlag: {
            if (!d0 || !d1) return S_OK;
            const bool tangents = d2 && d3 && d4 && d5;
            OffsetKeysInRange(PosTrack, from, to, [&](MotionPosValue& v) {
                v.CenterX += Amount(d0);
                v.CenterY += Amount(d1);
                if (!tangents) return;
                v.TangentVectorX1 += Amount(d2);
                v.TangentVectorY1 += Amount(d3);
                v.TangentVectorX2 += Amount(d4);
                v.TangentVectorY2 += Amount(d5);
            });
            // The constant-speed paths are measured along the moved curves.
            if (IsKeyTime(from) && IsKeyTime(to))
                for (auto it = PosTrack.Keys.lower_bound(from);
                     it != PosTrack.Keys.end() && it->first <= to; ++it) {
                    const MotionKeyframe<MotionPosValue> moved = it->second;
                    UpdateMotionPathsAroundKey(&moved);
                }
            return S_OK;
        }
        case SizeTrackFlag:
            if (!d0 || !d1) return S_OK;
            OffsetKeysInRange(SizeTrack, from, to, [&](MotionSizeValue& v) {
                v.Width *= Amount(d0);
                v.Height *= Amount(d1);
            });
            return S_OK;
        case ShapeTrackFlag: {
            const void* d[8] = {d0, d1, d2, d3, d4, d5, d6, d7};
            if (std::any_of(d, d + 8, [](const void* p) { return p == nullptr; })) return S_OK;
            OffsetKeysInRange(ShapeTrack, from, to, [&](MotionShapeValue& v) {
                float* corners[8] = {&v.X1, &v.Y1, &v.X2, &v.Y2, &v.X3, &v.Y3, &v.X4, &v.Y4};
                for (int i = 0; i < 8; ++i) *corners[i] += Amount(d[i]);
            });
            return S_OK;
        }
        case CenterOffsetTrackFlag:
            if (!d0 || !d1) return S_OK;
            OffsetKeysInRange(CenterOffsetTrack, from, to, [&](MotionCenterOffsetValue& v) {
                v.RectCenterX += Amount(d0);
                v.RectCenterY += Amount(d1);
            });
            return S_OK;
        case DegreeTrackFlag:
            if (!d0) return S_OK;
            OffsetKeysInRange(DegreeTrack, from, to,
                              [&](MotionDegreeValue& v) { v.Degree += Amount(d0); });
            return S_OK;
        case OpacityTrackFlag: {
            if (!d0) return S_OK;
            // In 64 bits, so that no amount can overflow before the clamp.
            const int64_t delta = *static_cast<const int32_t*>(d0);
            OffsetKeysInRange(OpacityTrack, from, to, [&](MotionOpacityValue& v) {
                v.Alpha = static_cast<uint8_t>(std::clamp<int64_t>(v.Alpha + delta, 0, 255));
            });
            return S_OK;
        }
        case S3DTrackFlag:
            if (!d0) return S_OK;
            OffsetKeysInRange(S3DTrack, from, to, [&](MotionS3DValue& v) {
                v.S3Ddepth = std::clamp(v.S3Ddepth + Amount(d0), -1.0f, 1.0f);
            });
            return S_OK;
        default:
            return E_FAIL;
    }
}

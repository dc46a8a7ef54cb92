// Evaluation of a key map at a time, one template for every key type. The steps run in a
// fixed order with fixed precisions (key times single, eased time double) because stored
// keys are built from evaluated values: an evaluation that rounded differently would let
// inserted keys drift from the motion they were taken from.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "base/RecordCopy.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/KeyTypeTraits.h"
#include "motion/KeyNeighbours.h"
#include "motion/SpanEasing.h"
#include "motion/ValueInterpolation.h"

namespace {

template <typename T>
using TrackKeys = std::map<float, MotionKeyframe<T>>;

// The span that the key pair (prev, next) belongs to: prev's ease span may begin earlier
// and next's end later. Span ends are host data; one that does not enclose the pair is
// ignored, so the elapsed fraction of the span can never leave 0..1 or divide by zero.
template <typename T>
const MotionKeyframe<T>* SpanStartOf(const TrackKeys<T>& keys, const MotionKeyframe<T>& prev) {
    if (prev.EaseST == prev.EaseET) return &prev;
    const MotionKeyframe<T>* start = FindExactKey(keys, prev.EaseST);
    return start && start->Keyframe <= prev.Keyframe ? start : &prev;
}

template <typename T>
const MotionKeyframe<T>* SpanEndOf(const TrackKeys<T>& keys, const MotionKeyframe<T>& next) {
    if (next.EaseST == next.EaseET) return &next;
    const MotionKeyframe<T>* end = FindExactKey(keys, next.EaseET);
    return end && end->Keyframe >= next.Keyframe ? end : &next;
}

// The outcome of the exact-hit search: the value of a key that t hits and that lies in no
// ease span, or the ends of the span that a hit key lies in.
template <typename T>
struct HitResult {
    const MotionKeyframe<T>* value = nullptr;
    const MotionKeyframe<T>* spanStart = nullptr;
    const MotionKeyframe<T>* spanEnd = nullptr;
};

template <typename T>
HitResult<T> FindHit(const TrackKeys<T>& keys, float t) {
    HitResult<T> hit;
    ForEachHitKey(keys, t, [&](const MotionKeyframe<T>& key) {
        if (key.PInterp == EaseNone || key.EaseST == key.EaseET) {
            hit.value = &key;
            return true;
        }
        // A key inside a span is read at the span's eased time, not at its own value.
        const MotionKeyframe<T>* start = FindExactKey(keys, key.EaseST);
        const MotionKeyframe<T>* end = FindExactKey(keys, key.EaseET);
        if (start && start->Keyframe <= key.Keyframe) hit.spanStart = start;
        if (end && end->Keyframe >= key.Keyframe) hit.spanEnd = end;
        return false;
    });
    if (hit.spanStart && hit.spanEnd && !(hit.spanStart->Keyframe < hit.spanEnd->Keyframe))
        hit.spanStart = hit.spanEnd = nullptr;
    return hit;
}

// Constant-speed motion: on a position segment with a motion path, t is moved to the time
// at which the curve parameter reaches the arc length the picture covers by t at constant
// speed, one path sample per output frame. False, t unchanged, when the segment has no
// path or the path has no sample for t.
bool RemapToConstantSpeed(const std::map<float, CMotionPath>& paths, const MetaOutput& output,
                          const MotionKeyframe<MotionPosValue>& prev,
                          const MotionKeyframe<MotionPosValue>& next, float* t) {
    if (prev.Interp != InterpBezier || prev.PInterp == EaseNone) return false;
    const auto path = paths.find(prev.Keyframe);
    if (path == paths.end()) return false;
    const double t0 = prev.Keyframe;
    const double length = static_cast<double>(next.Keyframe) - t0;
    const double frames = output.Duration * length * output.FrameRate / 1000.0;
    const double elapsed = (*t - t0) / length;
    // Held to the table: a path that no longer matches its segment must not be read past
    // its end.
    const int32_t index =
        std::clamp(SaturatingTruncate(elapsed * frames + 0.5), 0, path->second.SampleCount());
    float parameter = 0.0f;
    if (FAILED(path->second.GetSample(index, &parameter))) return false;
    *t = static_cast<float>(t0 + parameter * length);
    return true;
}

}  // namespace

template <typename T>
HRESULT CPicture::GetMotionValue(float t, TrackKeys<T>& keys, T* out, bool addKey, bool split) {
    using Traits = KeyTypeTraits<T>;
    using Key = MotionKeyframe<T>;
    if (!out) return E_POINTER;
    if (keys.empty()) return S_OK;

    const HitResult<T> hit = FindHit(keys, t);
    if (hit.value) {
        CopyRecordIn(out, hit.value->Value);
        return S_OK;
    }

    // The time the value is read at: t itself, or its constant-speed remap.
    float readAt = t;
    bool remapped = false;
    const Key* spanStart = hit.spanStart;
    const Key* spanEnd = hit.spanEnd;
    if (!spanStart || !spanEnd) {
        Key* prev = nullptr;
        Key* next = nullptr;
        FindMotionKeyframes(t, keys, &prev, &next);
        if (!prev || !next) {
            CopyRecordIn(out, (prev ? prev : next)->Value);
            return S_OK;
        }
        if constexpr (Traits::kTrackFlag == PosTrackFlag)
            remapped = RemapToConstantSpeed(MotionPaths, Output, *prev, *next, &readAt);
        spanStart = SpanStartOf(keys, *prev);
        spanEnd = SpanEndOf(keys, *next);
    }
    const EaseKey easeStart = EaseKeyOf(*spanStart);
    const EaseKey easeEnd = EaseKeyOf(*spanEnd);
    const double eased = SpanEasedTime(readAt, easeStart, easeEnd);

    Key* prev = nullptr;
    Key* next = nullptr;
    FindMotionKeyframes(static_cast<float>(eased), keys, &prev, &next);
    if (!prev || !next) {
        CopyRecordIn(out, (prev ? prev : next)->Value);
        return S_OK;
    }
    const float r = static_cast<float>((eased - prev->Keyframe) /
                                       static_cast<double>(next->Keyframe - prev->Keyframe));

    // The split works on copies: the stored handles change only when the key is inserted.
    Key splitPrev = *prev;
    Key splitNext = *next;
    HRESULT hr = S_OK;
    if constexpr (Traits::kTrackFlag == WholeMotionFlag)
        hr = InterpolateMotionShape(r, &splitPrev, &splitNext, out, split);
    else
        hr = InterpolateMotionValue(r, &splitPrev, &splitNext, out, split, Traits::kTrackFlag);
    if (FAILED(hr) || !addKey) return hr;

    const size_t count = Traits::kTrackFlag == WholeMotionFlag ? keys.size() : EffectKeyCount;
    if (!WithinKeyLimit(count, 1)) return E_INVALIDARG;

    // Handles sized to the gaps to the span's ends, so that the speed curve through the
    // new key keeps the shape the span had.
    const float gapBefore = t - spanStart->Keyframe;
    const float gapAfter = spanEnd->Keyframe - t;
    Key key{};
    key.Keyframe = t;
    CopyRecordIn(&key.Value, *out);
    if constexpr (Traits::kTrackFlag != WholeMotionFlag) key.Value.Time = t;
    key.TrackFlag = static_cast<int32_t>(Traits::kTrackFlag);
    key.Interp = prev->Interp;
    // A position key inside a Bezier segment that follows the curve parameter keeps that
    // rule for the part after it: any other type would make its motion path move that part
    // at constant speed.
    const bool followsParameter = Traits::kTrackFlag == PosTrackFlag &&
                                  prev->Interp == InterpBezier && prev->PInterp == EaseNone;
    key.PInterp = followsParameter ? EaseNone : EaseLinear;
    // The key's ordinate on the speed curve is the eased time of its own time, also where
    // its value was read at a remapped time.
    key.InterpT = remapped ? SpanEasedTime(t, easeStart, easeEnd) : eased;
    key.EaseST = key.EaseET = 0.0f;
    key.CV1x = key.CV1y = -kDefaultHandle * gapBefore;
    key.CV2x = key.CV2y = kDefaultHandle * gapAfter;
    key.EaseInS = key.EaseOutS = kDefaultStrength;

    // A neighbour at exactly t is the key being replaced and takes no shortened handle.
    const bool prevReplaced = prev->Keyframe == t;
    const bool nextReplaced = next->Keyframe == t;
    SetMotionKeyframe(t, keys, key);
    if (!prevReplaced) *prev = splitPrev;
    if (!nextReplaced) *next = splitNext;
    if constexpr (Traits::kTrackFlag != WholeMotionFlag) {
        KeyTimes.push_back(t);
        ++EffectKeyCount;
        SourceDecoded = 0;
    }
    if constexpr (Traits::kTrackFlag == PosTrackFlag) {
        if (&keys == &PosTrack.Keys) UpdateMotionPathsAroundKey(&key);
    }
    return S_OK;
}

template <typename T>
HRESULT CPicture::SetMotionKeyframe(float t, TrackKeys<T>& keys, const MotionKeyframe<T>& record) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    keys.insert_or_assign(t, record);
    InvalidateAfterKeyEdit();
    return S_OK;
}

#define VOM_KEY_TYPE(T)                                                                 \
    template HRESULT CPicture::GetMotionValue<T>(float, TrackKeys<T>&, T*, bool, bool); \
    template HRESULT CPicture::SetMotionKeyframe<T>(float, TrackKeys<T>&, const MotionKeyframe<T>&);
VOM_KEY_TYPE(MetaPosition)
VOM_KEY_TYPE(MetaPosition1)
VOM_KEY_TYPE(MetaPosition2)
VOM_KEY_TYPE(MotionPosValue)
VOM_KEY_TYPE(MotionSizeValue)
VOM_KEY_TYPE(MotionShapeValue)
VOM_KEY_TYPE(MotionCenterOffsetValue)
VOM_KEY_TYPE(MotionDegreeValue)
VOM_KEY_TYPE(MotionOpacityValue)
VOM_KEY_TYPE(MotionS3DValue)
#undef VOM_KEY_TYPE

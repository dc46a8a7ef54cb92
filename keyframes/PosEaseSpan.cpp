// One ease span over a run of position keys: the first key opens it with the span's ease
// type and outgoing handle, the last closes it with its incoming handle, and every key
// strictly between takes the type and, for the eased types, the span's ends, so that the
// evaluator eases across the whole run as one curve.
#include <cstddef>
#include <cstdint>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/TrackList.h"

namespace {

struct SpanHandles {
    double OutX, OutY;  // the first key's outgoing handle
    double InX, InY;    // the last key's incoming handle
};

SpanHandles HandlesOf(uint32_t easeType, double span, const double* easeIn, const double* easeOut) {
    switch (easeType) {
        case EaseIn:
            return {kDefaultHandle, kDefaultHandle, -kDefaultStrength * span, 0.0};
        case EaseOut:
            return {kDefaultStrength * span, 0.0, -kDefaultHandle, -kDefaultHandle};
        case EaseInOut:
            return {kDefaultStrength * span, 0.0, -kDefaultStrength * span, 0.0};
        case EaseCustom:
            return {easeIn ? easeIn[2] : kDefaultHandle, easeIn ? easeIn[3] : kDefaultHandle,
                    easeOut ? easeOut[0] : -kDefaultHandle, easeOut ? easeOut[1] : -kDefaultHandle};
        default:
            return {kDefaultHandle, kDefaultHandle, -kDefaultHandle, -kDefaultHandle};
    }
}

struct EndKey {
    float Time;
    MetaPosition Value;
    uint32_t Interp;
    EaseParams Ease;
};

}  // namespace

HRESULT CPicture::SetPosEaseSpan(uint32_t trackFlag, uint32_t first, uint32_t last,
                                 uint32_t easeType, const double* easeIn, const double* easeOut) {
    if (trackFlag != PosTrackFlag) return S_OK;
    const size_t count = PosTrack.Keys.size();
    if (count < 2) return S_OK;
    const size_t lastKey = last >= count ? count - 1 : last;
    const size_t firstKey = first < lastKey ? first : 0;
    // A span needs a key to open it and a later one to close it.
    if (firstKey >= lastKey) return E_INVALIDARG;
    // Both end rewrites count as key additions; both must fit before either is made.
    if (!WithinKeyLimit(EffectKeyCount, 2)) return E_INVALIDARG;
    return ApplyEaseSpan(firstKey, lastKey, easeType, easeIn, easeOut);
}

HRESULT CPicture::ApplyEaseSpan(size_t firstKey, size_t lastKey, uint32_t easeType,
                                const double* easeIn, const double* easeOut) {
    EndKey ends[2];
    const size_t indices[2] = {firstKey, lastKey};
    for (int i = 0; i < 2; ++i) {
        ends[i].Value = KeyTypeTraits<MetaPosition>::Default();
        // Both keys exist: only an allocation failure can stop the read.
        const HRESULT read =
            GetTrackKeyframe(PosTrackFlag, static_cast<int32_t>(indices[i]), &ends[i].Time,
                             &ends[i].Value, &ends[i].Interp, &ends[i].Ease);
        if (FAILED(read)) return read;
    }
    EndKey& opening = ends[0];
    EndKey& closing = ends[1];
    const float tF = opening.Time;
    const float tL = closing.Time;
    const SpanHandles handles = HandlesOf(easeType, static_cast<double>(tL - tF), easeIn, easeOut);

    opening.Ease.PInterp = easeType;
    opening.Ease.InterpT = tF;
    opening.Ease.EaseST = opening.Ease.EaseET = 0.0f;
    opening.Ease.CV1x = opening.Ease.CV1y = -kDefaultHandle;
    opening.Ease.CV2x = handles.OutX;
    opening.Ease.CV2y = handles.OutY;
    closing.Ease.InterpT = tL;
    closing.Ease.EaseST = closing.Ease.EaseET = 0.0f;
    closing.Ease.CV1x = handles.InX;
    closing.Ease.CV1y = handles.InY;
    closing.Ease.CV2x = closing.Ease.CV2y = kDefaultHandle;

    // Room for both rewrites' ledger entries, so that the second cannot fail after the
    // first went in.
    ReserveKeyTimes(KeyTimes, 2);
    // Without replacement an add overwrites the key at exactly its time in place; a
    // neighbour within the replacement tolerance stays.
    for (const EndKey& end : ends) {
        const HRESULT hr =
            AddMotionKeyframe(end.Time, &end.Value, PosTrackFlag, &end.Interp, &end.Ease, 0);
        if (FAILED(hr)) return hr;
    }
    if (PosTrack.Keys.size() <= 2) return S_OK;
    EnsureKeyList(PosTrack);
    // The rewrites kept every key where it was, so the inner keys are still these.
    for (size_t i = firstKey + 1; i < lastKey; ++i) {
        MotionKeyframe<MotionPosValue>& inner = PosTrack.List[i];
        inner.PInterp = static_cast<int32_t>(easeType);
        if (easeType == EaseNone || easeType == EaseLinear) {
            inner.CV1x = inner.CV1y = -kDefaultHandle;
            inner.CV2x = inner.CV2y = kDefaultHandle;
            inner.InterpT = static_cast<double>(inner.Keyframe);
            inner.EaseST = inner.EaseET = 0.0f;
        } else {
            inner.EaseST = tF;
            inner.EaseET = tL;
        }
        FindOrInsertKey(PosTrack, inner.Keyframe) = inner;
        if (easeType != EaseNone && inner.Interp == InterpBezier)
            UpdateMotionPathsAroundKey(&inner);
    }
    return S_OK;
}

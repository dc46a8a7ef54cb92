// The source region at a time: a key's region at a key and beyond the first or last key,
// edges and rotation interpolated in between, in single precision. Edge differences are
// taken in 64 bits (two int32 edges can be 2^32 apart) and the integer edges truncate
// toward zero with saturation, so no host region can overflow.
#include <cstdint>
#include <iterator>

#include "base/Numeric.h"
#include "base/RecordCopy.h"
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"

namespace {

void RefreshRectF(SourceRegionState& r) {
    r.RectF.Left = static_cast<float>(r.Region.Left);
    r.RectF.Top = static_cast<float>(r.Region.Top);
    r.RectF.Right = static_cast<float>(r.Region.Right);
    r.RectF.Bottom = static_cast<float>(r.Region.Bottom);
}

void TakeKeyRegion(SourceRegionState& r, const MetaSourceRegion& key) {
    CopyRecordIn(&r.Region, key);
    RefreshRectF(r);
}

float InterpolateEdge(int32_t a, int32_t b, float ratio) {
    return static_cast<float>(a) + static_cast<float>(static_cast<int64_t>(b) - a) * ratio;
}

void Interpolate(SourceRegionState& r, float t, float aTime, const MetaSourceRegion& a, float bTime,
                 const MetaSourceRegion& b) {
    const float ratio = (t - aTime) / (bTime - aTime);
    r.RectF.Left = InterpolateEdge(a.Left, b.Left, ratio);
    r.RectF.Top = InterpolateEdge(a.Top, b.Top, ratio);
    r.RectF.Right = InterpolateEdge(a.Right, b.Right, ratio);
    r.RectF.Bottom = InterpolateEdge(a.Bottom, b.Bottom, ratio);
    r.Region.Left = SaturatingTruncate(r.RectF.Left);
    r.Region.Top = SaturatingTruncate(r.RectF.Top);
    r.Region.Right = SaturatingTruncate(r.RectF.Right);
    r.Region.Bottom = SaturatingTruncate(r.RectF.Bottom);
    r.Region.Degree = a.Degree + ratio * (b.Degree - a.Degree);
}

}  // namespace

HRESULT CPicture::GetSourceRegionAtTime(float t, SourceRegionState* region) const {
    if (!region) return E_POINTER;
    if (!IsKeyTime(t)) return E_INVALIDARG;
    const auto& keys = SourceRegionKeys.Keys;
    if (keys.empty()) {
        RefreshRectF(*region);
        return S_OK;
    }
    const auto after = keys.lower_bound(t);
    if (after == keys.end()) {
        TakeKeyRegion(*region, std::prev(after)->second);
    } else if (after == keys.begin() || !(t < after->first)) {  // before the first key, or at a key
        TakeKeyRegion(*region, after->second);
    } else {
        const auto before = std::prev(after);
        Interpolate(*region, t, before->first, before->second, after->first, after->second);
    }
    region->Enabled = 1;
    return S_OK;
}

HRESULT CPicture::ApplySourceRegionKeyframes(float t) {
    return GetSourceRegionAtTime(t, &MainView.Region);
}

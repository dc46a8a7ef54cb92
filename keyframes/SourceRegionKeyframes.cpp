// Source-region keys: crop regions stored per time and handed back in time order. An
// edit makes the prepared source stale only in working mode 1, where the crop is applied
// while the source is prepared.
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyedRecords.h"

HRESULT CPicture::AddSourceRegionKeyframe(float t, const MetaSourceRegion* region) {
    if (!region) return E_POINTER;
    if (!IsKeyTime(t)) return E_INVALIDARG;
    StoreKeyedRecord(SourceRegionKeys, t, *region);
    MarkSourceCopyStaleInWorkingMode();
    return S_OK;
}

HRESULT CPicture::RemoveSourceRegionKeyframe(float t) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    SourceRegionKeys.Keys.erase(t);
    MarkSourceCopyStaleInWorkingMode();
    return S_OK;
}

HRESULT CPicture::ClearSourceRegionKeyframes() {
    ClearKeyedRecords(SourceRegionKeys);
    MarkSourceCopyStaleInWorkingMode();
    return S_OK;
}

uint32_t CPicture::GetSourceRegionKeyframeCount() {
    return static_cast<uint32_t>(SourceRegionKeys.Keys.size());
}

HRESULT CPicture::GetFirstSourceRegionKeyframe(float* t, MetaSourceRegion* out) {
    return FirstKeyedRecord(SourceRegionKeys, t, out);
}

HRESULT CPicture::GetNextSourceRegionKeyframe(float* t, MetaSourceRegion* out) {
    return NextKeyedRecord(SourceRegionKeys, t, out);
}

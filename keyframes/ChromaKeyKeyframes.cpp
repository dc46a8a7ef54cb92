// Chroma-key keys: whole chroma-key and mask records stored per time and handed back in
// time order. They are a store for the host only: rendering keys with the single current
// record, and nothing else in the engine reads these.
#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyedRecords.h"

HRESULT CPicture::AddChromaKeyKeyframe(float t, const MetaShape* shape) {
    if (!shape) return E_POINTER;
    if (!IsKeyTime(t)) return E_INVALIDARG;
    StoreKeyedRecord(ChromaKeyKeys, t, *shape);
    return S_OK;
}

HRESULT CPicture::RemoveChromaKeyKeyframe(float t) {
    if (!IsKeyTime(t)) return E_INVALIDARG;
    ChromaKeyKeys.Keys.erase(t);
    return S_OK;
}

HRESULT CPicture::ClearChromaKeyKeyframes() {
    ClearKeyedRecords(ChromaKeyKeys);
    return S_OK;
}

uint32_t CPicture::GetChromaKeyKeyframeCount() {
    return static_cast<uint32_t>(ChromaKeyKeys.Keys.size());
}

HRESULT CPicture::GetFirstChromaKeyKeyframe(float* t, MetaShape* out) {
    return FirstKeyedRecord(ChromaKeyKeys, t, out);
}

HRESULT CPicture::GetNextChromaKeyKeyframe(float* t, MetaShape* out) {
    return NextKeyedRecord(ChromaKeyKeys, t, out);
}

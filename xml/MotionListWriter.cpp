// The keyframe lists of the state document: one list per key map, one element per key in
// ascending time, each written from a copy of its map taken just before the list.
#include "engine/CPicture.h"
#include "keyframes/KeyMapCopy.h"
#include "xml/AttributeWrite.h"
#include "xml/PiPXMLManager.h"

template <typename T>
HRESULT PiPXMLManager::WriteInterpolation(const MotionKeyframe<T>& key) {
    HRESULT hr = SetAttribute(state::kPInterp, key.PInterp);
    const auto then = [&](const char* name, auto value) {
        if (SUCCEEDED(hr)) hr = SetAttribute(name, value);
    };
    // Without an ease type the eased time and the span are derived, not stored.
    if (key.PInterp != 0) {
        then(state::kInterpT, key.InterpT);
        then(state::kEaseST, key.EaseST);
        then(state::kEaseET, key.EaseET);
        then(state::kEaseInS, key.EaseInS);
        then(state::kEaseOutS, key.EaseOutS);
    }
    then(state::kCV1x, key.CV1x);
    then(state::kCV1y, key.CV1y);
    then(state::kCV2x, key.CV2x);
    then(state::kCV2y, key.CV2y);
    return hr;
}

template <typename T>
HRESULT PiPXMLManager::WriteKeyList(IXMLDOMNode* picture) {
    constexpr state::KeyListNames names = state::kKeyList<T>;
    xml::NodeRef list;
    HRESULT hr = Append(picture, names.List, &list);
    if (FAILED(hr)) return hr;
    KeyMap<T> keys;
    if (FAILED(hr = Owner->CopyKeyMap(&keys))) return hr;
    int index = 1;
    for (const auto& [t, key] : keys) {
        xml::NodeRef element;
        hr = AppendKey(list.get(), names.Element, index++, t, &element);
        // Whole-motion keys carry their value alone: their timing is rebuilt on loading.
        if constexpr (kIsEffectTrackValue<T>) {
            if (SUCCEEDED(hr)) hr = SetAttribute(state::kInterp, key.Interp);
            if (SUCCEEDED(hr)) hr = WriteInterpolation(key);
        }
        if (SUCCEEDED(hr)) hr = xml::WriteTable(*this, state::KeyValueFields<T>(), key.Value);
        ReleaseAttributes();
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

HRESULT PiPXMLManager::WriteMotionLists(IXMLDOMNode* picture, uint32_t posType) {
    if (posType == state::kLegacyCentred) return WriteKeyList<MetaPosition1>(picture);
    if (posType == state::kLegacyCorners) return WriteKeyList<MetaPosition2>(picture);
    HRESULT hr = WriteKeyList<MetaPosition>(picture);
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        if (SUCCEEDED(hr)) hr = WriteKeyList<T>(picture);
    });
    return hr;
}

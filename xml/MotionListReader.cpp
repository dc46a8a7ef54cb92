// The keyframe lists read back. The whole-motion keys of the document's position type go to
// the engine in one bulk add, as working position records; documents from before the effect
// tracks also have them split into the seven tracks. The track lists carry their own
// interpolation data and are written straight into the track maps, each key recorded in the
// effect-key ledger like any other track write.
//
// A NaN key time is skipped: it can match no key, and one would make the bulk add refuse
// every key of its list. Other times, infinite or outside 0..1 too, are stored as read.
#include <type_traits>
#include <vector>

#include "engine/CPicture.h"
#include "keyframes/KeyDefaults.h"
#include "keyframes/KeyLimits.h"
#include "keyframes/TrackSelect.h"
#include "xml/AttributeRead.h"
#include "xml/PiPXMLManager.h"
#include "xml/PositionRecords.h"

namespace {

// Before this version the track keys carried no interpolation data of their own.
constexpr float kKeyInterpolationVersion = 10.0f;

// f(std::type_identity<T>) with the whole-motion key type of a position type.
template <typename F>
void WithWholeMotionType(uint32_t posType, F&& f) {
    if (posType == state::kLegacyCentred) f(std::type_identity<MetaPosition1>{});
    if (posType == state::kLegacyCorners) f(std::type_identity<MetaPosition2>{});
    if (posType == state::kWorkingPosType) f(std::type_identity<MetaPosition>{});
}

// f(std::type_identity<T>, list) for each track list that is read, in flag order: without
// the position list none is, and any other missing list is passed over.
template <typename F>
void ForEachTrackList(XMLHelper& xml, IXMLDOMNode* picture, F&& f) {
    if (!xml.SelectChild(picture, state::kKeyList<MotionPosValue>.List)) return;
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T> type) {
        const xml::NodeRef list = xml.SelectChild(picture, state::kKeyList<T>.List);
        if (list) f(type, list.get());
    });
}

// The elements of `name` under `list`, counted up to one past `bound`.
uint64_t CountElements(XMLHelper& xml, IXMLDOMNode* list, const char* name, uint64_t bound) {
    uint64_t count = 0;
    for (IXMLDOMNode* element : xml.SelectNodes(list, name)) {
        static_cast<void>(element);
        if (++count > bound) break;
    }
    return count;
}

MetaPosition WorkingPosition(const MetaPosition& value) { return value; }
MetaPosition WorkingPosition(const MetaPosition1& value) {
    MetaPosition position;
    CPicture::ConvertPosition1ToPosition(&value, &position);
    return position;
}
MetaPosition WorkingPosition(const MetaPosition2& value) {
    MetaPosition position;
    CPicture::ConvertPosition2ToPosition(&value, &position);
    return position;
}

}  // namespace

bool PiPXMLManager::KeyListsWithinLimit(IXMLDOMNode* picture, const PictureHeader& header) {
    bool within = true;
    bool listed = false;
    WithWholeMotionType(header.PosType, [&]<typename T>(std::type_identity<T>) {
        const xml::NodeRef list = SelectChild(picture, state::kKeyList<T>.List);
        listed = static_cast<bool>(list);
        if (listed)
            within =
                CountElements(*this, list.get(), state::kKeyList<T>.Element, kMaxKeys) <= kMaxKeys;
    });
    if (!within || !listed || header.PosType != state::kWorkingPosType) return within;
    uint64_t trackKeys = 0;
    ForEachTrackList(*this, picture, [&]<typename T>(std::type_identity<T>, IXMLDOMNode* list) {
        if (trackKeys <= kMaxKeys)
            trackKeys += CountElements(*this, list, state::kKeyList<T>.Element, kMaxKeys);
    });
    return trackKeys <= kMaxKeys;
}

void PiPXMLManager::ReadMotionLists(IXMLDOMNode* picture, uint32_t posType, bool version7) {
    bool listed = false;
    WithWholeMotionType(posType, [&]<typename T>(std::type_identity<T>) {
        listed = ReadWholeMotionList<T>(picture, version7);
    });
    if (!listed || posType != state::kWorkingPosType) return;
    ForEachTrackList(*this, picture, [&]<typename T>(std::type_identity<T>, IXMLDOMNode* list) {
        ReadTrackList<T>(list);
    });
}

template <typename T>
bool PiPXMLManager::ReadWholeMotionList(IXMLDOMNode* picture, bool version7) {
    constexpr state::KeyListNames names = state::kKeyList<T>;
    const xml::NodeRef list = SelectChild(picture, names.List);
    if (!list) return false;
    std::vector<float> times;
    std::vector<MetaPosition> values;
    for (IXMLDOMNode* element : SelectNodes(list.get(), names.Element)) {
        SelectAttributes(element);
        float t = 0.0f;
        GetAttribute(state::kKeyframe, &t);
        T value;
        if constexpr (std::is_same_v<T, MetaPosition>)
            InitPositionRecords(&value, 1);
        else
            value = KeyTypeTraits<T>::Default();
        xml::ReadTable(*this, state::KeyValueFields<T>(), &value);
        ReleaseAttributes();
        if (!IsKeyTime(t)) continue;
        times.push_back(t);
        values.push_back(WorkingPosition(value));
    }
    if (times.empty()) return true;
    CPicture& p = *Owner;
    const auto count = static_cast<uint32_t>(times.size());
    NoteShortage(p.AddMotionKeyframes(WholeMotionFlag, count, times.data(), values.data(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!version7)
        NoteShortage(p.AddMotionKeyframes(AllTracksFlag, count, times.data(), values.data(),
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr));
    return true;
}

template <typename T>
void PiPXMLManager::ReadInterpolation(MotionKeyframe<T>* key) {
    using state::Kind;
    if (PictureVersion < kKeyInterpolationVersion) {
        key->Interp = Owner->Picture.Interpolation;
        return;
    }
    xml::ReadValue<Kind::Int>(*this, state::kInterp, &key->Interp);
    xml::ReadValue<Kind::Int>(*this, state::kPInterp, &key->PInterp);
    // Without an ease type the eased time is the key's own and no span is stored.
    if (key->PInterp == 0) {
        key->InterpT = key->Keyframe;
    } else {
        xml::ReadValue<Kind::Double>(*this, state::kInterpT, &key->InterpT);
        xml::ReadValue<Kind::Float>(*this, state::kEaseST, &key->EaseST);
        xml::ReadValue<Kind::Float>(*this, state::kEaseET, &key->EaseET);
        xml::ReadValue<Kind::Double>(*this, state::kEaseInS, &key->EaseInS);
        xml::ReadValue<Kind::Double>(*this, state::kEaseOutS, &key->EaseOutS);
    }
    xml::ReadValue<Kind::Double>(*this, state::kCV1x, &key->CV1x);
    xml::ReadValue<Kind::Double>(*this, state::kCV1y, &key->CV1y);
    xml::ReadValue<Kind::Double>(*this, state::kCV2x, &key->CV2x);
    xml::ReadValue<Kind::Double>(*this, state::kCV2y, &key->CV2y);
}

template <typename T>
void PiPXMLManager::ReadTrackList(IXMLDOMNode* list) {
    CPicture& p = *Owner;
    auto& track = KeyTrackOf<T>(p);
    track.ListValid = 0;
    for (IXMLDOMNode* element : SelectNodes(list, state::kKeyList<T>.Element)) {
        MotionKeyframe<T> key = DefaultKeyRecord<T>();
        SelectAttributes(element);
        GetAttribute(state::kKeyframe, &key.Keyframe);
        key.Value.Time = key.Keyframe;
        ReadInterpolation(&key);
        xml::ReadTable(*this, state::KeyValueFields<T>(), &key.Value);
        ReleaseAttributes();
        const float t = key.Keyframe;
        if (!IsKeyTime(t)) continue;
        // Room first, so that a written key is always recorded.
        ReserveKeyTimes(p.KeyTimes, 1);
        FindOrInsertKey(track, t) = key;
        p.KeyTimes.push_back(t);
        ++p.EffectKeyCount;
        if constexpr (std::is_same_v<T, MotionPosValue>)
            NoteShortage(p.UpdateMotionPathsAroundKey(&key));
    }
    p.InvalidateAfterKeyEdit();
}

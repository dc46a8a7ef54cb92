// Whether the picture can change around a time, which decides whether the last composed
// frame may be reused. Between two keys of equal value nothing moves; at a key, or between
// keys that differ, something may. Keys are compared field by field on their bit patterns,
// so padding bytes never decide, while -0.0 and +0.0 still count as different values.
#include <cstring>
#include <iterator>
#include <type_traits>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "keyframes/KeyTypeTraits.h"

namespace {

template <typename Record, typename Field>
bool SameField(const Record& a, const Record& b, Field Record::*field) {
    return std::memcmp(&(a.*field), &(b.*field), sizeof(Field)) == 0;
}

// The seven effect tracks' fields are together every field of the whole position.
bool SameValue(const MetaPosition& a, const MetaPosition& b) {
    bool same = true;
    ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
        ForEachEntry(KeyTypeTraits<T>::kFields, [&](const auto& field, size_t) {
            same = same && SameField(a, b, field.Position);
        });
    });
    return same;
}

// An effect value's Time is its key's time, which differs between any two keys; what draws
// the picture is the fields it carries into the position.
template <typename T>
requires DescribedKeyType<T> && kIsEffectTrackValue<T>
bool SameValue(const T& a, const T& b) {
    bool same = true;
    ForEachEntry(KeyTypeTraits<T>::kFields,
                 [&](const auto& field, size_t) { same = same && SameField(a, b, field.Value); });
    return same;
}

static_assert(sizeof(MetaSourceRegion) == 5 * 4, "compared whole: it has no padding");
bool SameValue(const MetaSourceRegion& a, const MetaSourceRegion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
const T& ValueOf(const MotionKeyframe<T>& key) {
    return key.Value;
}
const MetaSourceRegion& ValueOf(const MetaSourceRegion& region) { return region; }

// A key exactly at t, or keys of different value on both sides of it. A t before the first
// or after the last key changes nothing.
template <typename Map>
bool ChangesAround(const Map& keys, float t) {
    const auto next = keys.lower_bound(t);
    if (next != keys.end() && !(t < next->first)) return true;
    if (next == keys.end() || next == keys.begin()) return false;
    return !SameValue(ValueOf(std::prev(next)->second), ValueOf(next->second));
}

}  // namespace

uint32_t CPicture::IsStaticAtTime(float t) const {
    // A source that may change on every frame, or a reveal, which changes with t.
    if (!MainView.Source.SrcFixed || MainView.Source.Subtype == SubtypeReveal) return 0;
    if (ChangesAround(MotionKeys.Keys, t) || ChangesAround(SourceRegionKeys.Keys, t)) return 0;
    // The effect tracks drive the picture once any is keyed; the whole-motion map may not
    // have been rebuilt from them.
    if (!KeyTimes.empty()) {
        bool changes = false;
        ForEachKeyType(EffectTrackTypes{}, [&]<typename T>(std::type_identity<T>) {
            changes = changes || ChangesAround(KeyTypeTraits<T>::Track(*this).Keys, t);
        });
        if (changes) return 0;
    }
    return 1;
}

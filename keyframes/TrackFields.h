// Copies between the live position and the value a key type carries, in one overload set
// over all the types the walks, adds and evaluations handle: an effect value holds the
// position fields its table entry lists (the evaluator divides the position that way),
// the whole-motion map holds the host's position records whole, byte for byte. Take
// copies the fields out of a position, Put writes them back; the value's Time and the
// other fields of either side are left alone.
#pragma once

#include <tuple>

#include "base/RecordCopy.h"
#include "keyframes/KeyTypeTraits.h"

template <typename V>
void TakeTrackFields(const MetaPosition& p, V* v) {
    std::apply([&](const auto&... f) { ((v->*f.Value = p.*f.Position), ...); },
               KeyTypeTraits<V>::kFields);
}
template <typename V>
void PutTrackFields(const V& v, MetaPosition* p) {
    std::apply([&](const auto&... f) { ((p->*f.Position = v.*f.Value), ...); },
               KeyTypeTraits<V>::kFields);
}
inline void TakeTrackFields(const MetaPosition& p, MetaPosition* v) { CopyRecordIn(v, p); }
inline void PutTrackFields(const MetaPosition& v, MetaPosition* p) { CopyRecordIn(p, v); }

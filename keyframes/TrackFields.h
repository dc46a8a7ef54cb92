// The MetaPosition fields each key type carries, in one overload set over all the types
// the walks and adds handle: the effect tracks divide the position as the evaluator does;
// the whole-motion map holds the host's position records whole, byte for byte.
#pragma once

#include "base/RecordCopy.h"
#include "motion/EffectTrackFields.h"
#include "motion/MotionValueTraits.h"

inline void TakeTrackFields(const MetaPosition& p, MetaPosition* v) { CopyRecordIn(v, p); }
inline void PutTrackFields(const MetaPosition& v, MetaPosition* p) { CopyRecordIn(p, v); }

// Whether keys of type T live in an effect track rather than in the whole-motion map.
template <typename T>
inline constexpr bool kIsEffectTrackValue = MotionValueTraits<T>::kTrackFlag != WholeMotionFlag;

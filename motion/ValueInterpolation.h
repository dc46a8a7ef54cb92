// A key value between the two keys that enclose an evaluated time, at the ratio r of the
// way from the earlier key (prev) to the later one (next). Most fields move linearly, the
// opacity byte is truncated, and the picture centre follows prev's Interp: hold, linear,
// or a cubic Bezier curve through the keys' tangent vectors. With `split` on a Bezier
// segment the curve is also cut at r: out receives the tangents of a key placed at the
// evaluated point, and the handles of prev and next are shortened so that the two halves
// retrace the old curve. The shortening writes into the records passed, so callers that
// do not insert that key pass copies.
//
// Fields that no rule names keep what the caller put in out.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "keyframes/MotionKeyframe.h"

// For the seven effect-track value types. E_FAIL, nothing written, unless trackFlag is
// the EffectTrackFlag bit of T's own track; E_POINTER for a null record.
template <typename T>
HRESULT InterpolateMotionValue(float r, MotionKeyframe<T>* prev, MotionKeyframe<T>* next, T* out,
                               bool split, uint32_t trackFlag);

// For the three whole-motion value types (MetaPosition, MetaPosition1, MetaPosition2).
// E_POINTER for a null record, else S_OK.
template <typename T>
HRESULT InterpolateMotionShape(float r, MotionKeyframe<T>* prev, MotionKeyframe<T>* next, T* out,
                               bool split);

// The motion of the picture over the frame before a time, which motion blur smears along.
#pragma once

#include "engine/CPicture.h"

// Centre shift in output pixels, size ratios and turn from one output frame before t to t,
// from the position, size and degree tracks (a track without keys contributes no motion),
// with the blur's strength and samples. Without a frame rate and a clip length above 0 the
// picture does not move. False, *out untouched, when an evaluation at the earlier time
// fails. Reads the keys only.
bool MotionBlurAtTime(CPicture& p, float t, MotionBlurVectorRecord* out);

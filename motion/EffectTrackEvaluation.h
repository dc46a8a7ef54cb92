// The effect tracks evaluated at a time into a position record: each selected track
// writes the position fields its table entry lists, visited from position to depth.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"

class CPicture;

// The tracks whose bits mask sets (bits above the seven select nothing). Each value
// starts from the record's own fields, so a track without keys leaves them as they are.
// With addKey a key is also stored at t in every selected track; splitPos cuts a Bezier
// centre segment of the position track there. Stops at the first failure: the tracks
// before it keep what they did.
HRESULT EvaluateEffectTracks(CPicture& p, float t, uint32_t mask, MetaPosition* pos, bool addKey,
                             bool splitPos);

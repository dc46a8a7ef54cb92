// Whether a picture is chroma-keyed, decided in one place: a keyed face is keyed and keeps
// its source's alpha for the keyer, and a keyed picture never covers the frame untouched.
#pragma once

#include "VOM_Picture.h"

inline bool IsKeyed(const MetaShape& shape) { return shape.EnableColorKey != 0; }

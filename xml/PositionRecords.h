// Position records for keys read from a saved state.
#pragma once

#include <cstddef>

#include "VOM_Picture.h"

// Each of the `count` records becomes the value a new whole-motion key holds: the unit
// square at full size, centred and opaque.
void InitPositionRecords(MetaPosition* records, size_t count);

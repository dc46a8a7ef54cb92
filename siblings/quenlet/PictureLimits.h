// Sizes the decoder accepts: the pictures the engine's source road accepts (the shared
// bound), checked against a file's header before any pixel memory is reserved, so a hostile
// header cannot make the module allocate gigabytes.
#pragma once

#include <cstdint>

#include "base/PictureBounds.h"

namespace quenlet {

// A side-by-side delivery is two pictures wide, so callers may ask for up to twice a side.
inline constexpr int64_t kMaxDecodeSide = 2 * kMaxPictureSide;

}  // namespace quenlet

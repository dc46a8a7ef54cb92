#include "render/CFreeformPiP.h"

#include <cstddef>

namespace {
// Scratch rows for a full-HD picture, so a first warp does not allocate.
constexpr size_t kInitialWorkFloats = 4 * 1920;
}  // namespace

CFreeformPiP::CFreeformPiP() : Quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}} {
    work_.reserve(kInitialWorkFloats);
}

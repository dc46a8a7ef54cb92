// Where the pictures of a multi-picture (MPO) file lie: JPEG images written one after the
// other, the first carrying an index of all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "JpegMarkers.h"

namespace quenlet {

// The first `wanted` pictures, in file order; the first always starts at the file's start.
// They come from the multi-picture index when it is present and consistent, else from a
// scan for the start of the picture that follows each one. Fewer when the file holds fewer.
std::vector<ByteRange> LocateMpoImages(const uint8_t* data, size_t size, size_t wanted);

}  // namespace quenlet

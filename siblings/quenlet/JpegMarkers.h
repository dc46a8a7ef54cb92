// Walking the marker structure of JPEG data without decoding it: enough to find the
// multi-picture index of an MPO file and where one picture ends and the next begins.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quenlet {

struct ByteRange {
    size_t offset = 0;
    size_t size = 0;
};

// The multi-picture index: the payload of the first APP2 segment that starts "MPF\0",
// without that identifier, in the image starting at `start`. False when the image has
// none before its first scan.
bool FindMpfIndex(const uint8_t* data, size_t size, size_t start, ByteRange* index);

// Offset just past the EOI marker of the image starting at `start`; false when the data
// ends first or its markers are damaged.
bool FindJpegEnd(const uint8_t* data, size_t size, size_t start, size_t* end);

// Offset of the first start-of-image (FF D8 FF) at or after `from`.
bool FindNextJpegStart(const uint8_t* data, size_t size, size_t from, size_t* start);

}  // namespace quenlet

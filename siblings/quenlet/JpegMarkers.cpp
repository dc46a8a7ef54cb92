// A JPEG stream is a series of FF-prefixed markers. Most carry a two-byte big-endian length
// that counts itself; SOI, EOI, RSTn and TEM stand alone. After a start-of-scan the
// entropy-coded data follows, in which FF is always followed by 00 (a stuffed byte) or a
// restart marker, so the next other marker ends the scan.
#include "JpegMarkers.h"

#include <cstring>

namespace quenlet {
namespace {

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kApp2 = 0xE2;

bool IsRestart(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }
bool StandsAlone(uint8_t marker) { return marker == 0x01 || IsRestart(marker); }

struct Segment {
    uint8_t marker = 0;
    size_t payload = 0;  // first byte after the length field
    size_t end = 0;      // first byte after the segment
};

// Reads the marker at `pos` (after any FF fill bytes) and, unless it stands alone, its
// segment. False when the bytes there are no marker or the segment runs past the data.
bool ReadSegment(const uint8_t* data, size_t size, size_t pos, Segment* segment) {
    if (pos >= size || data[pos] != 0xFF) return false;
    while (pos < size && data[pos] == 0xFF) ++pos;
    if (pos >= size) return false;
    segment->marker = data[pos++];
    if (StandsAlone(segment->marker) || segment->marker == kEoi || segment->marker == kSoi) {
        segment->payload = segment->end = pos;
        return true;
    }
    if (size - pos < 2) return false;
    const size_t length = (size_t{data[pos]} << 8) | data[pos + 1];
    if (length < 2 || length > size - pos) return false;
    segment->payload = pos + 2;
    segment->end = pos + length;
    return true;
}

// Offset of the first marker after the entropy-coded data starting at `pos`.
bool SkipEntropyData(const uint8_t* data, size_t size, size_t pos, size_t* next) {
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            ++pos;
            continue;
        }
        const uint8_t following = data[pos + 1];
        if (following == 0x00 || IsRestart(following)) {
            pos += 2;
        } else if (following == 0xFF) {
            ++pos;
        } else {
            *next = pos;
            return true;
        }
    }
    return false;
}

bool StartsImage(const uint8_t* data, size_t size, size_t start) {
    return start < size && size - start >= 2 && data[start] == 0xFF && data[start + 1] == kSoi;
}

}  // namespace

bool FindMpfIndex(const uint8_t* data, size_t size, size_t start, ByteRange* index) {
    if (!StartsImage(data, size, start)) return false;
    static constexpr uint8_t kIdentifier[4] = {'M', 'P', 'F', 0};
    Segment segment;
    for (size_t pos = start + 2; ReadSegment(data, size, pos, &segment); pos = segment.end) {
        if (segment.marker == kSos || segment.marker == kEoi || segment.marker == kSoi)
            return false;
        const size_t length = segment.end - segment.payload;
        if (segment.marker == kApp2 && length >= sizeof kIdentifier &&
            std::memcmp(data + segment.payload, kIdentifier, sizeof kIdentifier) == 0) {
            index->offset = segment.payload + sizeof kIdentifier;
            index->size = length - sizeof kIdentifier;
            return true;
        }
    }
    return false;
}

bool FindJpegEnd(const uint8_t* data, size_t size, size_t start, size_t* end) {
    if (!StartsImage(data, size, start)) return false;
    Segment segment;
    size_t pos = start + 2;
    while (ReadSegment(data, size, pos, &segment)) {
        if (segment.marker == kEoi) {
            *end = segment.end;
            return true;
        }
        if (segment.marker == kSoi) return false;
        pos = segment.end;
        if (segment.marker == kSos && !SkipEntropyData(data, size, pos, &pos)) return false;
    }
    return false;
}

bool FindNextJpegStart(const uint8_t* data, size_t size, size_t from, size_t* start) {
    for (size_t pos = from; pos < size && size - pos >= 3; ++pos) {
        if (data[pos] == 0xFF && data[pos + 1] == kSoi && data[pos + 2] == 0xFF) {
            *start = pos;
            return true;
        }
    }
    return false;
}

}  // namespace quenlet

// The index is a TIFF-style structure: a byte-order mark ("II" or "MM"), the offset of the
// first IFD, then tagged 12-byte entries. Tag B002 points to the MP entries, 16 bytes per
// picture: attributes, size, offset, two dependent-picture numbers. Offsets count from the
// byte-order mark, except the first picture's, which is 0 and means the file's start.
#include "MpoImages.h"

#include "JpegCodec.h"

namespace quenlet {
namespace {

constexpr uint16_t kTagNumberOfImages = 0xB001;
constexpr uint16_t kTagMpEntries = 0xB002;
constexpr size_t kMpEntryBytes = 16;
constexpr size_t kIfdEntryBytes = 12;

// Reads the index's integers in its byte order, refusing any read past its end.
class IndexReader {
public:
    IndexReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Start() {
        if (size_ < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return false;
        uint32_t magic = 0;
        return U16(2, &magic) && magic == 42;
    }
    bool U16(size_t at, uint32_t* value) const { return Read(at, 2, value); }
    bool U32(size_t at, uint32_t* value) const { return Read(at, 4, value); }
    size_t Size() const { return size_; }

private:
    bool Read(size_t at, size_t bytes, uint32_t* value) const {
        if (at > size_ || size_ - at < bytes) return false;
        uint32_t v = 0;
        for (size_t i = 0; i < bytes; ++i) {
            const uint32_t byte = data_[at + (little_ ? bytes - 1 - i : i)];
            v = (v << 8) | byte;
        }
        *value = v;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    bool little_ = true;
};

// The MP entries' offset within the index and their count; false when the index lacks them.
bool FindMpEntries(const IndexReader& index, size_t* entries, size_t* count) {
    uint32_t ifd = 0, tags = 0;
    if (!index.U32(4, &ifd) || !index.U16(ifd, &tags)) return false;
    uint64_t listed = UINT64_MAX;
    bool found = false;
    for (uint32_t i = 0; i < tags; ++i) {
        const size_t at = size_t{ifd} + 2 + size_t{i} * kIfdEntryBytes;
        uint32_t tag = 0, byteCount = 0, value = 0;
        if (!index.U16(at, &tag) || !index.U32(at + 4, &byteCount) || !index.U32(at + 8, &value))
            return false;
        if (tag == kTagNumberOfImages) listed = value;
        if (tag == kTagMpEntries) {
            *entries = value;
            *count = byteCount / kMpEntryBytes;
            found = true;
        }
    }
    if (!found) return false;
    if (listed < *count) *count = static_cast<size_t>(listed);
    return *count > 0 && *entries <= index.Size() &&
           (index.Size() - *entries) / kMpEntryBytes >= *count;
}

bool ImagesFromIndex(const uint8_t* data, size_t size, size_t wanted,
                     std::vector<ByteRange>* images) {
    ByteRange indexRange;
    if (!FindMpfIndex(data, size, 0, &indexRange)) return false;
    IndexReader index(data + indexRange.offset, indexRange.size);
    size_t entries = 0, count = 0;
    if (!index.Start() || !FindMpEntries(index, &entries, &count)) return false;
    for (size_t i = 0; i < count && images->size() < wanted; ++i) {
        uint32_t bytes = 0, offset = 0;
        index.U32(entries + i * kMpEntryBytes + 4, &bytes);
        index.U32(entries + i * kMpEntryBytes + 8, &offset);
        const uint64_t start = i == 0 ? 0 : uint64_t{indexRange.offset} + offset;
        if (start >= size || !HasJpegSignature(data + start, size - start)) return false;
        const uint64_t available = size - start;
        const uint64_t length = bytes == 0 || bytes > available ? available : bytes;
        images->push_back({static_cast<size_t>(start), static_cast<size_t>(length)});
    }
    return true;
}

void ImagesFromScan(const uint8_t* data, size_t size, size_t wanted,
                    std::vector<ByteRange>* images) {
    size_t start = 0;
    while (images->size() < wanted && HasJpegSignature(data + start, size - start)) {
        size_t end = size;
        const bool ended = FindJpegEnd(data, size, start, &end);
        images->push_back({start, end - start});
        if (!ended || !FindNextJpegStart(data, size, end, &start)) return;
    }
}

}  // namespace

std::vector<ByteRange> LocateMpoImages(const uint8_t* data, size_t size, size_t wanted) {
    std::vector<ByteRange> images;
    if (ImagesFromIndex(data, size, wanted, &images)) return images;
    images.clear();
    ImagesFromScan(data, size, wanted, &images);
    return images;
}

}  // namespace quenlet

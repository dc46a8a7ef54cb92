/*
 * Makes picture files whose headers look right while their pixels are absent or their size is
 * false. The PNG is built from nothing, chunk by chunk, with correct lengths and checksums; the
 * JPEGs are real files searched for a marker and then patched or cut.
 */
#include "DamagedPictures.h"

#include <zlib.h>

namespace quenlet_test {
namespace {

void PutBig(Bytes* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so an empty chunk has
// length 0 and a CRC over four bytes.
void PutChunk(Bytes* out, const char* type, const Bytes& data) {
    PutBig(out, static_cast<uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out->insert(out->end(), typed.begin(), typed.end());
    PutBig(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

}  // namespace

Bytes PngHeaderOnly(uint32_t width, uint32_t height) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig(&header, width);
    PutBig(&header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(&file, "IHDR", header);
    PutChunk(&file, "IDAT", {});
    PutChunk(&file, "IEND", {});
    return file;
}

Bytes WithFrameSize(Bytes file, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            // Marker, segment length and sample precision take five bytes; then come height and
            // width, in that order, high byte first.
            file[i + 5] = static_cast<uint8_t>(height >> 8);
            file[i + 6] = static_cast<uint8_t>(height);
            file[i + 7] = static_cast<uint8_t>(width >> 8);
            file[i + 8] = static_cast<uint8_t>(width);
            return file;
        }
    }
    return {};
}

Bytes WithoutScanData(const Bytes& file) {
    for (size_t i = 2; i + 3 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xDA) {
            // The stored length includes its own two bytes but not the marker, so a length of 8
            // puts the end at i + 10.
            const size_t end = i + 2 + (size_t{file[i + 2]} << 8 | file[i + 3]);
            Bytes cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(end));
            cut.insert(cut.end(), {0xFF, 0xD9});
            return cut;
        }
    }
    return {};
}

}  // namespace quenlet_test

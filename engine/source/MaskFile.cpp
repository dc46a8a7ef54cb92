/*
 * Turns a mask file of either format into one padded image of a byte per pixel. FindMaskFile
 * yields a path that ReadMaskFile can be given, and ReadMaskFile branches on the name: raw rows
 * are copied as they stand, while a picture is decoded to four-byte pixels of which one byte is
 * kept. Both branches build a local record through CommitMask and move it to the caller as their
 * last step, so an early return leaves the caller's record untouched.
 */
#include "engine/source/MaskFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/PathArgument.h"
#include "base/PictureBounds.h"
#include "engine/source/DecoderAccess.h"
#include "engine/source/SourcePathResolution.h"
#include "platform/Path.h"
#include "platform/VirtualMemory.h"

namespace {

// A headerless raw mask: the one size every such file has.
constexpr size_t kHeaderlessBytes = 76800;
constexpr int32_t kHeaderlessWidth = 320;
constexpr int32_t kHeaderlessHeight = 240;
constexpr size_t kHeaderBytes = 8;
// A raw mask holds one byte per pixel, so the pixel bound plus the header is also the bound in
// bytes.
constexpr size_t kLargestRawFile = static_cast<size_t>(kMaxPicturePixels) + kHeaderBytes;
// Room to round Bits' row up to 32 bytes.
constexpr size_t kAlignment = 32;

// Assembled byte by byte, so neither the machine's byte order nor the alignment of p matters: 40
// 01 00 00 in hex gives 320.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A zero-filled padded mask image of w x h (an accepted picture size).
HRESULT CommitMask(int32_t w, int32_t h, MaskImageRecord* out) {
    // For 4 x 3 this is 6 x 5 + 32 = 62 bytes. Rounding the base up skips at most 31 of them, so
    // the padded image still fits behind Aligned.
    const size_t bytes = static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2) + kAlignment;
    MaskImageRecord mask{};
    mask.Base = platform::VirtualBlock::Allocate(bytes);
    if (!mask.Base) return E_OUTOFMEMORY;
    mask.Size = static_cast<int32_t>(bytes);
    mask.Aligned = platform::AlignUp(mask.Base.Get(), kAlignment);
    mask.Width = w;
    mask.Height = h;
    mask.Stride = w + 2;
    // One row down and one pixel in, past the ring: for a width of 4 that is Aligned + 7.
    mask.Bits = mask.Aligned + mask.Stride + 1;
    *out = std::move(mask);
    return S_OK;
}

HRESULT ReadRawMask(std::u16string_view path, MaskImageRecord* out) {
    std::vector<unsigned char> file;
    if (!platform::ReadWholeFile(path, &file, kLargestRawFile)) return E_INVALIDARG;
    int64_t w = kHeaderlessWidth, h = kHeaderlessHeight;
    size_t first = 0;
    if (file.size() != kHeaderlessBytes) {
        // Both header fields are read next, so the file must be longer than the 8 bytes they take.
        if (file.size() <= kHeaderBytes) return E_INVALIDARG;
        w = ReadU32(file.data());
        h = ReadU32(file.data() + 4);
#ifdef VOM_UNCHECKED_RAW_MASK_SIZE
        // The fuzz self-test build: the check below is gone, so the copy can overrun the file.
        if (!IsAcceptedPictureSize(w, h)) return E_INVALIDARG;
#else
        // The size is tested first, so the product is only formed from accepted sides. A 4 x 3
        // mask must be exactly 20 bytes long.
        if (!IsAcceptedPictureSize(w, h) ||
            file.size() - kHeaderBytes != static_cast<uint64_t>(w * h))
            return E_INVALIDARG;
#endif
        first = kHeaderBytes;
    }
    MaskImageRecord mask{};
    if (const HRESULT made = CommitMask(static_cast<int32_t>(w), static_cast<int32_t>(h), &mask);
        FAILED(made))
        return made;
    // Copied row by row because the file's rows are w bytes apart and the mask's w + 2; one single
    // copy would run into the ring.
    for (int64_t y = 0; y < h; ++y)
        std::memcpy(mask.Bits + y * mask.Stride, file.data() + first + static_cast<size_t>(y * w),
                    static_cast<size_t>(w));
    *out = std::move(mask);
    return S_OK;
}

HRESULT DecodeMaskPicture(Quenlet* decoder, const std::u16string& path, MaskImageRecord* out) {
    SIZE size{};
    // The size read is within the picture bound, as a raw mask's is.
    if (FAILED(decoder->Open(path.c_str())) || FAILED(ReadOpenedPictureSize(decoder, &size)))
        return E_INVALIDARG;
    const auto w = static_cast<int32_t>(size.cx), h = static_cast<int32_t>(size.cy);
    const size_t pitch = static_cast<size_t>(w) * 4;
    platform::VirtualBlock picture =
        platform::VirtualBlock::Allocate(pitch * static_cast<size_t>(h));
    MaskImageRecord mask{};
    if (!picture || FAILED(CommitMask(w, h, &mask))) return E_OUTOFMEMORY;
    if (FAILED(decoder->Decode(picture.Get(), w, h, static_cast<int32_t>(pitch))))
        return E_OUTOFMEMORY;
    for (int32_t y = 0; y < h; ++y) {
        const BYTE* in = picture.Get() + static_cast<size_t>(y) * pitch;
        BYTE* row = mask.Bits + static_cast<ptrdiff_t>(y) * mask.Stride;
        // Byte 3 of each four-byte pixel is its alpha, so x = 2 reads in[11]; the colour bytes are
        // dropped.
        for (int32_t x = 0; x < w; ++x) row[x] = in[static_cast<size_t>(x) * 4 + 3];
    }
    *out = std::move(mask);
    return S_OK;
}

bool IsAsciiPng(std::u16string_view extension) {
    constexpr std::u16string_view kPng = u".png";
    // Equal lengths keep the indexing below within both strings.
    if (extension.size() != kPng.size()) return false;
    for (size_t i = 0; i < kPng.size(); ++i) {
        const char16_t c = extension[i];
        const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        if (lower != kPng[i]) return false;
    }
    return true;
}

}  // namespace

bool IsPictureMaskName(std::u16string_view path) {
    return IsAsciiPng(platform::SplitPath(path).extension);
}

HRESULT ReadMaskFile(std::u16string_view path, Quenlet* decoder, MaskImageRecord* mask) {
    if (path.empty() || !mask) return E_INVALIDARG;
    // Raw masks branch off before the decoder is looked at, so they can be read with a null
    // decoder.
    if (!IsPictureMaskName(path)) return ReadRawMask(path, mask);
    if (!decoder) return E_POINTER;
    // The decoder is closed however the decode ends, so the next open starts clean.
    const HRESULT read = DecodeMaskPicture(decoder, std::u16string(path), mask);
    decoder->Close();
    return read;
}

std::optional<std::u16string> FindMaskFile(const WCHAR* maskFile, const WCHAR* referencePath) {
    const std::optional<std::u16string_view> mask = PathArgument(maskFile);
    const std::optional<std::u16string_view> reference = PathArgument(referencePath);
    // An empty reference path is let through to the resolution, unlike an empty mask name.
    if (!mask || mask->empty() || !reference) return std::nullopt;
    return ResolveSourcePath(*mask, *reference);
}

// Decoding a source picture file into a FrameBuffer at the size its placements need.
#include <new>

#include "engine/CPicture.h"
#include "engine/PictureBounds.h"
#include "engine/PixelAspect.h"
#include "engine/WholeRegion.h"
#include "platform/VirtualMemory.h"
#include "render/BufferRelease.h"

namespace {

// Releases what frame holds and commits it anew for width x height views, twice as wide for
// a side-by-side picture. The size is checked against the bound before anything is
// computed from it, so every byte count below fits 32 bits.
HRESULT CommitFrameBuffer(FrameBuffer* frame, int32_t width, int32_t height, bool sideBySide) {
    ReleaseFrameBuffer(frame);
    const int64_t bufferWidth = sideBySide ? int64_t{2} * width : width;
    if (!IsAcceptedPictureSize(bufferWidth, height)) return E_OUTOFMEMORY;
    const int64_t needed = bufferWidth * 4 * height + 32;
    size_t committed = 0;
    if (!platform::RoundUpToPages(static_cast<size_t>(needed), &committed)) return E_OUTOFMEMORY;
    frame->Base = static_cast<BYTE*>(platform::VirtualCommit(static_cast<size_t>(needed)));
    if (!frame->Base) return E_OUTOFMEMORY;
    frame->Bits = platform::AlignUp(frame->Base, 32);
    frame->Allocated = static_cast<int32_t>(committed);
    frame->Needed = static_cast<int32_t>(needed);
    frame->ViewWidth = width;
    frame->ViewHeight = height;
    frame->BufferWidth = static_cast<int32_t>(bufferWidth);
    frame->Rows = height;
    frame->Pitch = static_cast<int32_t>(bufferWidth * 4);
    return S_OK;
}

}  // namespace

HRESULT CPicture::DecodeSourceIntoBuffer(const WCHAR* path, FrameBuffer* buffer, BOOL keepRegion) {
    if (!Decoder) return E_FAIL;
    if (!buffer) return E_POINTER;
    CAutoLock hold(&SourceDecodeLock);
    try {
        SIZE opened{};
        HRESULT hr = OpenImageFile(path, &opened, &Source);
        if (FAILED(hr)) return hr;
        const bool sideBySide = Source.S3DSourceMode != 0;
        const int32_t w = sideBySide ? opened.cx / 2 : opened.cx;
        const int32_t h = opened.cy;
        if (w <= 0) {
            Decoder->Close();
            return E_FAIL;
        }
        DecodedWidth = opened.cx;
        DecodedHeight = opened.cy;
        Source.SrcAspectRatioX = DecodedWidth;
        Source.SrcAspectRatioY = DecodedHeight;

        // Image-sequence frames are decoded whole: every frame must come out the same size.
        SIZE decodeSize{w, h};
        if (Source.Type != 4) {
            float outputPixelAspect = 0.0f;
            hr = PixelAspectOf(Output, &outputPixelAspect) ? S_OK : E_INVALIDARG;
            if (SUCCEEDED(hr)) {
                // 0.5 for a side-by-side file: each view is squeezed to half the width.
                const float viewPixelAspect = static_cast<float>(int64_t{w} * DecodedHeight) /
                                              static_cast<float>(int64_t{h} * DecodedWidth);
                hr = GetDecodeSize(&decodeSize, {w, h}, viewPixelAspect, outputPixelAspect);
            }
            if (FAILED(hr)) {
                Decoder->Close();
                return hr;
            }
        }

        // A buffer that loses its picture must not be taken for the current source.
        const bool currentSource = buffer == &DecodedSource;
        hr = CommitFrameBuffer(buffer, decodeSize.cx, decodeSize.cy, sideBySide);
        const HRESULT decoded = SUCCEEDED(hr) ? Decoder->Decode(buffer->Bits, buffer->BufferWidth,
                                                                buffer->Rows, buffer->Pitch)
                                              : hr;
        if (FAILED(decoded)) {
            ReleaseFrameBuffer(buffer);
            if (currentSource) SourceDecoded = 0;
            Decoder->Close();
            return E_OUTOFMEMORY;
        }

        SourceDecoded = 1;
        SourceBuffer.SourceFrameValid = 0;
        Source.SrcAspectRatioX = buffer->BufferWidth;
        Source.SrcAspectRatioY = buffer->Rows;
        if (!keepRegion) SetWholePictureRegion(&Region, decodeSize.cx, decodeSize.cy);
        return decoded;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

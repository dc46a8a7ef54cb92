// Decoding a source picture file into a FrameBuffer at the size its placements need.

#include "base/AllocationGuard.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/PixelAspect.h"
#include "engine/source/PictureDecoding.h"
#include "engine/source/WholeRegion.h"

HRESULT CPicture::DecodeSourceIntoBuffer(const WCHAR* path, FrameBuffer* buffer, BOOL keepRegion) {
    if (!Decoder) return E_FAIL;
    if (!buffer) return E_POINTER;
    CAutoLock hold(&SourceDecodeLock);
    return GuardAllocation([&]() -> HRESULT {
        SIZE opened{};
        HRESULT hr = OpenImageFile(path, &opened, &MainView.Source);
        if (FAILED(hr)) return hr;
        const bool sideBySide = MainView.Source.S3DSourceMode != StereoSourcePlain;
        SIZE view{};
        hr = OpenPictureViewSize(Decoder, opened, sideBySide, &view);
        if (FAILED(hr)) return hr;
        const int32_t w = view.cx;
        const int32_t h = view.cy;
        DecodedWidth = opened.cx;
        DecodedHeight = opened.cy;
        MainView.Source.SrcAspectRatioX = DecodedWidth;
        MainView.Source.SrcAspectRatioY = DecodedHeight;

        // Image-sequence frames are decoded whole: every frame must come out the same size.
        SIZE decodeSize = view;
        if (MainView.Source.Type != SourceImageSequence) {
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
        const HRESULT decoded = DecodeOpenPicture(Decoder, buffer, decodeSize, sideBySide);
        if (FAILED(decoded)) {
            if (currentSource) SourceDecoded = 0;
            return decoded;
        }

        if (currentSource) SourceDecoded = 1;
        MainView.SourceBuffer.SourceFrameValid = 0;
        MainView.Source.SrcAspectRatioX = buffer->BufferWidth;
        MainView.Source.SrcAspectRatioY = buffer->Rows;
        if (!keepRegion) SetWholePictureRegion(&MainView.Region, decodeSize.cx, decodeSize.cy);
        return decoded;
    });
}

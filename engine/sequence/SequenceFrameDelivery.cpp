// Handing the frame of an image sequence at a time to the host, by the two-call size
// protocol: a null target asks for the sizes, a second call with those sizes copies. The
// copy becomes the host-buffer record, so that the host can hand the delivered pixels back
// as its own buffer source; the record always describes one real buffer, so a size query,
// which has no buffer to describe, leaves it alone.
#include <cstring>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/sequence/SequenceFrameChoice.h"

HRESULT CPicture::GetAnimationFrame(float t, BYTE* dst, int32_t* width, int32_t* height,
                                    int32_t* pitch) {
    if (!width || !height || !pitch) return E_POINTER;
    // Held throughout: a cached frame may be freed as soon as the lock is let go.
    CAutoLock hold(&FrameCacheLock);
    if (Output.Duration < 1 || MsPerFrame == 0.0f || SelectedFiles.empty()) return E_INVALIDARG;
    const size_t index = SequenceFrameAt(t, Output.Duration, MsPerFrame, SelectedFiles.size());
    CurrentFrameIndex = static_cast<uint32_t>(index);
    if (index < DecodedFrames.size() && DecodedFrames[index])
        return DeliverAnimationFrame(*DecodedFrames[index], dst, width, height, pitch);

    // A frame not decoded yet is decoded for this call only: the cache holds what the
    // loaders decoded, within their memory budget. It is decoded as the loaders decode it,
    // so that the source's records (its aspect, its region) stay those of the source.
    FrameBuffer frame{};
    HRESULT hr = DecodeSequenceFrame(CurrentFrameDecodeSettings(), &SourceDecodeLock,
                                     SelectedFiles[index], &frame);
    if (SUCCEEDED(hr)) hr = DeliverAnimationFrame(frame, dst, width, height, pitch);
    return hr;
}

HRESULT CPicture::DeliverAnimationFrame(const FrameBuffer& frame, BYTE* dst, int32_t* width,
                                        int32_t* height, int32_t* pitch) {
    const int32_t framePitch = frame.Pitch;
    const int32_t rowPixels = framePitch / 4;
    const int32_t rows = frame.Rows;
    // A flat sequence on a side-by-side output is shown to both eyes.
    const bool twice = Output.StereoOutputMode == StereoOutputSideBySide &&
                       MainView.Source.S3DSourceMode != StereoSourceSideBySide;
    const int32_t targetWidth = twice ? 2 * rowPixels : rowPixels;
    const int32_t targetPitch = twice ? 2 * framePitch : framePitch;
    const bool toAyuv = Output.YUVFormat == YuvFormatAyuv;
    if (!dst) {
        *width = targetWidth;
        *height = rows;
        *pitch = targetPitch;
        return S_OK;
    }
    if (*width != targetWidth || *height != rows || *pitch != targetPitch) return E_INVALIDARG;
    if (toAyuv && !Velmora) return E_FAIL;
    const auto rowBytes = static_cast<size_t>(framePitch);
    if (!twice) {
        std::memcpy(dst, frame.Bits, rowBytes * static_cast<size_t>(rows));
    } else {
        for (int32_t y = 0; y < rows; ++y) {
            const BYTE* from = frame.Bits + rowBytes * static_cast<size_t>(y);
            BYTE* to = dst + static_cast<size_t>(targetPitch) * static_cast<size_t>(y);
            std::memcpy(to, from, rowBytes);
            std::memcpy(to + rowBytes, from, rowBytes);
        }
    }
    if (toAyuv) {
        const HRESULT hr =
            Velmora->ConvertToAyuv(dst, targetWidth, rows, targetPitch, dst, targetPitch);
        if (FAILED(hr)) return hr;
    }
    MainView.BufferSource.Width = rowPixels;
    MainView.BufferSource.Height = rows;
    MainView.BufferSource.Bits = dst;
    MainView.BufferSource.Stride = targetPitch;
    MainView.BufferSource.FillAlpha = 0;
    return S_OK;
}

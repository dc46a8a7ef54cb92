// The host's request to draw the main picture at t into its frame: the checks on the frame,
// the work that comes once per request before any drawing (decoding a picture file not
// decoded yet, choosing the image-sequence frame of t), and the dispatch to the plain
// render and the stereoscopic views.
#include <cmath>
#include <cstdint>

#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "engine/sequence/SequenceFrameChoice.h"
#include "render/compose/FrameDispatch.h"

namespace {

class PictureViews final : public FrameViews {
public:
    PictureViews(CPicture& picture, float t) : picture_(picture), t_(t) {}
    // The main picture's source is its own prepared one: the host pixels are not handed on.
    HRESULT Plain(const BYTE*, BYTE* dst, uint32_t half) override {
        return picture_.RenderMainPicture(dst, t_, half);
    }
    HRESULT View(const BYTE*, BYTE* dst, uint32_t eye, uint32_t half) override {
        return picture_.RenderMainPictureView(dst, t_, eye, half);
    }

private:
    CPicture& picture_;
    float t_;
};

}  // namespace

HRESULT CPicture::RenderFrame(BYTE* dst, float t) {
    if (!dst) return E_POINTER;
    if (Output.Width < 1 || Output.Height < 1 ||
        int64_t{Output.Stride} < 4 * int64_t{Output.Width} || !std::isfinite(t))
        return E_INVALIDARG;

    HRESULT decoded = S_OK;
    if (MainView.Source.Type == SourcePictureFile && !SourceDecoded) {
        decoded = DecodeSourceIntoBuffer(MainView.Source.FileName, &DecodedSource, 0);
        if (FAILED(decoded)) return decoded;
    } else if (MainView.Source.Type == SourceImageSequence) {
        if (Output.Duration == 0) return E_INVALIDARG;
        // The preload thread fills DecodedFrames under this lock; it is not held while drawing.
        CAutoLock frames(&FrameCacheLock);
        // Until a frame is decoded there is nothing to show, and without files no frame to
        // choose.
        if (!(MsPerFrame > 0.0f) || DecodedFrames.empty() || SelectedFiles.empty()) return S_OK;
        CurrentFrameIndex = static_cast<uint32_t>(
            SequenceFrameAt(t, Output.Duration, MsPerFrame, SelectedFiles.size()));
    }

    const FrameLayout layout{MainView.Source.S3DSourceMode,
                             Output.StereoOutputMode,
                             Output.Width,
                             Output.Stride,
                             MainView.Source.Subtype,
                             MainView.BufferSource.Width,
                             MainView.BufferSource.Stride};
    PictureViews views(*this, t);
    return DispatchFrame(kMainPictureFrames, layout, nullptr, dst, decoded, views,
                         &MainView.SourceBuffer.SourceFrameValid);
}

// The host's request to draw one render instance at t into its frame from the host pixels
// it passes: the checks on the request, the frame and the host buffer, made before anything
// is read or drawn, then the dispatch by the instance's source layout and the output mode to
// the instance's plain render and its eyes' views. The instance is marked busy for the whole
// request, so that a release of the buffers on another thread refuses meanwhile.
#include <cmath>
#include <cstdint>

#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "render/compose/FrameDispatch.h"

namespace {

class InstanceViews final : public FrameViews {
public:
    InstanceViews(CPicture& picture, int32_t index, float t)
        : picture_(picture), index_(index), t_(t) {}
    HRESULT Plain(const BYTE* src, BYTE* dst, uint32_t half) override {
        return picture_.DrawInstance(picture_.Instances[static_cast<size_t>(index_)], src, dst, t_,
                                     half, nullptr);
    }
    HRESULT View(const BYTE* src, BYTE* dst, uint32_t eye, uint32_t half) override {
        return picture_.RenderInstanceView(src, dst, t_, index_, eye, half);
    }

private:
    CPicture& picture_;
    int32_t index_;
    float t_;
};

}  // namespace

HRESULT CPicture::RenderInstanceFrame(const BYTE* src, BYTE* dst, float t, int32_t index) {
    InstanceViews views(*this, index, t);
    return DispatchInstanceFrame(src, dst, t, index, views);
}

HRESULT CPicture::DispatchInstanceFrame(const BYTE* src, BYTE* dst, float t, int32_t index,
                                        FrameViews& views) {
    if (!src || !dst) return E_POINTER;
    if (index < 0 || static_cast<size_t>(index) >= Instances.size()) return E_INVALIDARG;
    if (Output.Width < 1 || Output.Height < 1 ||
        int64_t{Output.Stride} < 4 * int64_t{Output.Width} || !std::isfinite(t))
        return E_INVALIDARG;
    RenderInstance& instance = Instances[static_cast<size_t>(index)];
    // Every render reads at least one view's rows; a side-by-side cell checks the second.
    const MetaBufferSource& host = instance.View.BufferSource;
    if (!IsAcceptedPictureSize(host.Width, host.Height) ||
        int64_t{host.Stride} < 4 * int64_t{host.Width})
        return E_INVALIDARG;
    if (MainView.Source.Type != SourceHostBuffer) return E_INVALIDARG;

    BusyScope busy(instance.Busy);
    const FrameLayout layout{instance.View.Source.S3DSourceMode,
                             Output.StereoOutputMode,
                             Output.Width,
                             Output.Stride,
                             instance.View.Source.Subtype,
                             host.Width,
                             host.Stride};
    return DispatchFrame(kInstanceFrames, layout, src, dst, S_OK, views,
                         &instance.View.SourceBuffer.SourceFrameValid);
}

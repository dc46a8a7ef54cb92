// Decoding the frames of an image sequence ahead of their use, by the host or by the preload
// thread; only one loader runs at a time. Each selected file has its own slot, so a file
// that fails leaves its slot empty (decoded on demand) and the later frames keep their
// places. The loader holds one lock at a time: the frame cache to store a frame, the decoder
// lock inside the decode.
#include <memory>
#include <new>
#include <utility>

#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "platform/SystemInfo.h"
#include "platform/WideString.h"

uint64_t DefaultFrameMemoryBudget() {
    const uint64_t physical = platform::PhysicalMemoryBytes();
    return physical ? physical / 4 : uint64_t{1} << 30;
}

FrameDecodeSettings CPicture::CurrentFrameDecodeSettings() {
    return {Decoder,
            GetDecodeOption(),
            MainView.Source.ImageStereoMode,
            Output.StereoOutputMode,
            MainView.Source.S3DSourceMode,
            std::u16string(platform::WideView(ReferencePath, MAX_PATH_UNITS))};
}

HRESULT CPicture::LoadAnimationFrames() {
    StopPreload();
    SequenceLoad load;
    const HRESULT hr = BeginSequenceLoad(&load);
    return FAILED(hr) ? hr : RunSequenceLoad(load);
}

HRESULT CPicture::ReleaseAnimationFrames() {
    StopPreload();
    CAutoLock hold(&FrameCacheLock);
    DiscardDecodedFrames();
    return S_OK;
}

void CPicture::DiscardDecodedFrames() { DecodedFrames.clear(); }

HRESULT CPicture::BeginSequenceLoad(SequenceLoad* load) {
    return GuardAllocation([&]() -> HRESULT {
        load->Settings = CurrentFrameDecodeSettings();
        load->MemoryBudget = FrameMemoryBudget;
        CAutoLock hold(&FrameCacheLock);
        load->Files = SelectedFiles;
        load->ListGeneration = SequenceListGeneration;
        std::vector<std::unique_ptr<FrameBuffer>> slots(load->Files.size());
        DiscardDecodedFrames();
        DecodedFrames.swap(slots);
        return S_OK;
    });
}

HRESULT CPicture::RunSequenceLoad(const SequenceLoad& load) {
    HRESULT result = S_OK;
    uint64_t used = 0;
    for (size_t i = 0; i < load.Files.size(); ++i) {
        if (PreloadStop) return E_ABORT;
        std::unique_ptr<FrameBuffer> frame(new (std::nothrow) FrameBuffer{});
        const HRESULT hr = frame ? DecodeSequenceFrame(load.Settings, &SourceDecodeLock,
                                                       load.Files[i], frame.get())
                                 : E_OUTOFMEMORY;
        result = hr;
        if (FAILED(hr)) continue;
        const auto bytes = static_cast<uint64_t>(frame->Allocated);
        if (bytes > load.MemoryBudget - used) return S_FALSE;
        {
            CAutoLock hold(&FrameCacheLock);
            if (SequenceListGeneration != load.ListGeneration || i >= DecodedFrames.size())
                return E_FAIL;
            DecodedFrames[i] = std::move(frame);
        }
        used += bytes;
    }
    return result;
}

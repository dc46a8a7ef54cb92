// Bringing the padded working picture up to date for the current source type. Colours,
// picture files and host buffers are imported once until a change marks the copy stale; an image
// sequence is imported on every call, as its current frame moves with the time.

#include "base/AllocationGuard.h"
#include "base/RecordValues.h"
#include "engine/CPicture.h"
#include "platform/Path.h"
#include "platform/WideString.h"

HRESULT CPicture::PrepareSource() {
    // A side-by-side source shows its right view only on a right-eye output.
    const uint32_t half = MainView.Source.S3DSourceMode == StereoSourcePlain ? 0
                          : Output.StereoOutputMode == StereoOutputRightView ? 2
                                                                             : 1;
    return PrepareMainSource(half);
}

HRESULT CPicture::PrepareMainSource(uint32_t half) {
    HRESULT hr = S_OK;
    switch (MainView.Source.Type) {
        case SourceColour:
            if (!MainView.SourceBuffer.SourceFrameValid) hr = ImportColorSource();
            break;
        case SourcePictureFile:
            if (!MainView.SourceBuffer.SourceFrameValid)
                hr = ImportDecodedSource(&DecodedSource, MainView.Source.UseAlpha, half);
            break;
        case SourceHostBuffer:
            if (!MainView.SourceBuffer.SourceFrameValid)
                hr = ImportHostSource(MainView.Source.UseAlpha, half);
            break;
        case SourceImageSequence:
            hr = ImportSequenceFrame(half);
            break;
        default:
            break;
    }
    MainView.SourceBuffer.SourceFrameValid = SUCCEEDED(hr) ? 1 : 0;
    return hr;
}

HRESULT CPicture::ImportSequenceFrame(uint32_t half) {
    // Held throughout: the preload thread appends to and frees DecodedFrames under it.
    CAutoLock frames(&FrameCacheLock);
    if (CurrentFrameIndex < DecodedFrames.size() && DecodedFrames[CurrentFrameIndex])
        return ImportDecodedSource(DecodedFrames[CurrentFrameIndex].get(), MainView.Source.UseAlpha,
                                   half);
    return GuardAllocation([&]() -> HRESULT {
        // Until its frame is decoded, the sequence shows the picture it was chosen by,
        // looked for by name in the reference folder.
        const platform::PathParts parts =
            platform::SplitPath(platform::WideView(MainView.Source.FileName, MAX_PATH_UNITS));
        const std::u16string name = parts.stem + parts.extension;
        FrameBuffer placeholder{};
        HRESULT hr = DecodeSourceIntoBuffer(name.c_str(), &placeholder, 0);
        if (SUCCEEDED(hr)) hr = ImportDecodedSource(&placeholder, MainView.Source.UseAlpha, half);
        return hr;
    });
}

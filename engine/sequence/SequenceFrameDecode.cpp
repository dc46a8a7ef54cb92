/*
 * Turns one picture file into a frame in three steps on a shared decoder: open the file, settle
 * the size of one view, decode the pixels. The later steps work on the picture the first one
 * opened, so one lock spans them all, and the first failure ends the sequence.
 */
#include "engine/sequence/SequenceFrameDecode.h"

#include "base/AllocationGuard.h"
#include "base/RecordValues.h"
#include "engine/source/PictureDecoding.h"

HRESULT DecodeSequenceFrame(const FrameDecodeSettings& settings,
                            platform::CriticalSection* decodeLock, std::u16string_view path,
                            FrameBuffer* frame) {
    if (!settings.Decoder) return E_FAIL;
    if (path.empty()) return E_INVALIDARG;
    CAutoLock hold(decodeLock);
    return GuardAllocation([&]() -> HRESULT {
        const PictureOpenSettings openSettings{settings.DecodeOption, settings.ImageStereoMode,
                                               settings.StereoOutputMode, settings.ReferencePath};
        OpenedPicture opened{};
        HRESULT hr = OpenPictureFile(settings.Decoder, openSettings, path, &opened);
        if (FAILED(hr)) return hr;
        // The layout found on opening wins; S3DSourceMode from the settings decides only when
        // opening gives none.
        const bool sideBySide =
            opened.S3DSourceMode.value_or(settings.S3DSourceMode) != StereoSourcePlain;
        SIZE view{};
        hr = OpenPictureViewSize(settings.Decoder, opened.Size, sideBySide, &view);
        if (FAILED(hr)) return hr;
        // Frames are decoded whole: every frame of a sequence must come out the same size.
        return DecodeOpenPicture(settings.Decoder, frame, view, sideBySide);
    });
}

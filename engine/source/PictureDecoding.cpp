// Opening a picture file: its stereoscopic options first (they must be set before the
// decoder reads the file), then the file itself, found through the reference folder when
// its own path leads nowhere. Decoding it: into a block committed for exactly its size.
#include "engine/source/PictureDecoding.h"

#include "base/AllocationGuard.h"
#include "base/PictureBounds.h"
#include "engine/source/DecoderAccess.h"
#include "engine/source/DecoderOpenOptions.h"
#include "engine/source/SourcePathResolution.h"
#include "platform/Path.h"
#include "platform/VirtualMemory.h"

namespace {

// Releases what frame holds and commits it anew for width x height views, twice as wide for
// a side-by-side picture. The size is checked against the bound before anything is
// computed from it, so every byte count below fits 32 bits.
HRESULT CommitFrameBuffer(FrameBuffer* frame, int32_t width, int32_t height, bool sideBySide) {
    *frame = {};
    const int64_t bufferWidth = sideBySide ? int64_t{2} * width : width;
    if (!IsAcceptedPictureSize(bufferWidth, height)) return E_OUTOFMEMORY;
    const int64_t needed = bufferWidth * 4 * height + 32;
    size_t committed = 0;
    if (!platform::RoundUpToPages(static_cast<size_t>(needed), &committed)) return E_OUTOFMEMORY;
    frame->Base = platform::VirtualBlock::Allocate(static_cast<size_t>(needed));
    if (!frame->Base) return E_OUTOFMEMORY;
    frame->Bits = platform::AlignUp(frame->Base.Get(), 32);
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

HRESULT OpenPictureFile(Quenlet* decoder, const PictureOpenSettings& settings,
                        std::u16string_view path, OpenedPicture* opened) {
    std::optional<int32_t> stereoMode;
    // Chosen before the options are taken: the choice allocates, and a shortage must not
    // leave the options' reference behind.
    const DecoderOpenOptions chosen = ChooseDecoderOpenOptions(
        platform::SplitPath(path).extension, settings.ImageStereoMode, settings.StereoOutputMode);
    if (QuenletOptions* options = OpenDecoderOptions(decoder, settings.DecodeOption)) {
        if (chosen.SetJpsLayout) options->SetOption(QuenletOptionJpsLayout, &chosen.JpsLayout);
        if (chosen.SetMpoSecondView) decoder->SetMpoSecondView(chosen.MpoSecondView);
        options->SetOption(QuenletOptionView, &chosen.View);
        options->Release();
        stereoMode = chosen.S3DSourceMode;
    }

    const std::optional<std::u16string> resolved = ResolveSourcePath(path, settings.ReferencePath);
    if (!resolved) return E_INVALIDARG;
    const HRESULT result = decoder->Open(resolved->c_str());
    if (FAILED(result)) return ShortageOrFail(result);
    SIZE picture{};
    if (FAILED(ReadOpenedPictureSize(decoder, &picture))) {
        decoder->Close();
        return E_FAIL;
    }
    *opened = {picture, stereoMode};
    return result;
}

HRESULT OpenPictureViewSize(Quenlet* decoder, SIZE picture, bool sideBySide, SIZE* view) {
    const int32_t width = sideBySide ? picture.cx / 2 : picture.cx;
    if (width <= 0) {
        decoder->Close();
        return E_FAIL;
    }
    *view = {width, picture.cy};
    return S_OK;
}

HRESULT DecodeOpenPicture(Quenlet* decoder, FrameBuffer* frame, SIZE viewSize, bool sideBySide) {
    HRESULT hr = CommitFrameBuffer(frame, viewSize.cx, viewSize.cy, sideBySide);
    if (SUCCEEDED(hr)) {
        // A file the decoder cannot read is a bad picture; only its shortage is one of memory.
        const HRESULT decoded =
            decoder->Decode(frame->Bits, frame->BufferWidth, frame->Rows, frame->Pitch);
        hr = FAILED(decoded) ? ShortageOrFail(decoded) : decoded;
    }
    if (FAILED(hr)) {
        *frame = {};
        decoder->Close();
    }
    return hr;
}

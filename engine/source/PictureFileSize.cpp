// The pixel size of a picture file, read from the decoder without decoding the picture.
#include "base/AllocationGuard.h"
#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "engine/source/DecoderAccess.h"

// A success passes on the code of Open itself, and out is written only then.
HRESULT CPicture::GetPictureFileSize(const WCHAR* path, SIZE* out) {
    const std::optional<std::u16string_view> argument = PathArgument(path);
    if (!argument || argument->empty()) return E_INVALIDARG;
    if (!Decoder || !out) return E_POINTER;
    // Mask loading and source decoding use the same decoder under this lock, so no other open can
    // come between Open and Close.
    CAutoLock hold(&SourceDecodeLock);
    if (QuenletOptions* options = OpenDecoderOptions(Decoder, GetDecodeOption()))
        options->Release();
    const HRESULT opened = Decoder->Open(path);
    SIZE picture{};
    // A failed open skips the size read and hands its own code to the check below.
    const HRESULT read = SUCCEEDED(opened) ? ReadOpenedPictureSize(Decoder, &picture) : opened;
    Decoder->Close();
    if (FAILED(read)) return ShortageOrFail(read);
    *out = picture;
    return opened;
}

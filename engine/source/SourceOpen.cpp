// Opening the source picture file with the engine's own settings: the host's decode option,
// the source's stereoscopic mode and the output's, and its reference folder.
#include <optional>

#include "base/PathArgument.h"
#include "engine/CPicture.h"
#include "engine/source/PictureDecoding.h"
#include "platform/WideString.h"

HRESULT CPicture::OpenImageFile(const WCHAR* path, SIZE* size, MetaSource* source) {
    const std::optional<std::u16string_view> argument = PathArgument(path);
    if (!argument || argument->empty()) return E_INVALIDARG;
    if (!Decoder || !size || !source) return E_POINTER;
    const PictureOpenSettings settings{GetDecodeOption(), source->ImageStereoMode,
                                       Output.StereoOutputMode,
                                       platform::WideView(ReferencePath, MAX_PATH_UNITS)};
    OpenedPicture opened{};
    const HRESULT hr = OpenPictureFile(Decoder, settings, *argument, &opened);
    if (FAILED(hr)) return hr;
    // Only a picture that opened changes the source record; without an option interface
    // the engine keeps the stereoscopic source mode the host set.
    *size = opened.Size;
    if (opened.S3DSourceMode) source->S3DSourceMode = *opened.S3DSourceMode;
    return hr;
}

// Opening a source picture file in the decoder: its stereoscopic options first (they must
// be set before the decoder reads the file), then the file itself, found through the
// reference folder when its own path leads nowhere.
#include <new>
#include <optional>

#include "engine/CPicture.h"
#include "engine/DecoderAccess.h"
#include "engine/DecoderOpenOptions.h"
#include "engine/PathArgument.h"
#include "engine/SourcePathResolution.h"
#include "platform/Path.h"
#include "platform/WideString.h"

HRESULT CPicture::OpenImageFile(const WCHAR* path, SIZE* size, MetaSource* source) {
    const std::optional<std::u16string_view> argument = PathArgument(path);
    if (!argument || argument->empty()) return E_INVALIDARG;
    if (!Decoder || !size || !source) return E_POINTER;
    const std::u16string_view given = *argument;
    try {
        // Without an option interface the decoder decides the views itself, and the
        // engine keeps the stereoscopic source mode the host set.
        std::optional<int32_t> stereoMode;
        if (QuenletOptions* options = OpenDecoderOptions(Decoder, GetDecodeOption())) {
            const DecoderOpenOptions chosen =
                ChooseDecoderOpenOptions(platform::SplitPath(given).extension,
                                         source->ImageStereoMode, Output.StereoOutputMode);
            if (chosen.SetJpsLayout) options->SetOption(QuenletOptionJpsLayout, &chosen.JpsLayout);
            if (chosen.SetMpoSecondView) Decoder->SetMpoSecondView(chosen.MpoSecondView);
            options->SetOption(QuenletOptionView, &chosen.View);
            options->Release();
            stereoMode = chosen.S3DSourceMode;
        }

        const std::optional<std::u16string> resolved =
            ResolveSourcePath(given, platform::WideView(ReferencePath, MAX_PATH_UNITS));
        if (!resolved) return E_INVALIDARG;
        const HRESULT opened = Decoder->Open(resolved->c_str());
        if (FAILED(opened)) return E_FAIL;
        SIZE picture{};
        if (FAILED(ReadOpenedPictureSize(Decoder, &picture))) {
            Decoder->Close();
            return E_FAIL;
        }
        // Only a picture that opened changes the source record.
        *size = picture;
        if (stereoMode) source->S3DSourceMode = *stereoMode;
        return opened;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

#include "engine/source/DecoderOpenOptions.h"

#include "base/RecordValues.h"

namespace {

// A stereoscopic file is decoded as the output needs it: one view for a flat or
// single-eye output, both views side by side for a side-by-side output.
void ChooseByOutputMode(int32_t stereoOutputMode, DecoderOpenOptions* options) {
    switch (stereoOutputMode) {
        case StereoOutputRightView:
            options->View = 1;
            options->S3DSourceMode = StereoSourcePlain;
            break;
        case StereoOutputSideBySide:
            options->View = 2;
            options->S3DSourceMode = StereoSourceSideBySide;
            break;
        default:
            options->View = 0;
            options->S3DSourceMode = StereoSourcePlain;
            break;
    }
}

}  // namespace

DecoderOpenOptions ChooseDecoderOpenOptions(std::u16string_view extension, int32_t imageStereoMode,
                                            int32_t stereoOutputMode) {
    DecoderOpenOptions options;
    if (extension == u".jps" || extension == u".JPS") {
        options.SetJpsLayout = true;
        // Image stereo modes 1 to 4 name the four layouts 2 to 5; anything else is the first.
        options.JpsLayout = imageStereoMode >= 1 && imageStereoMode <= 4
                                ? static_cast<uint32_t>(imageStereoMode) + 1
                                : 2;
        // Mode 0 treats the file as one flat picture holding both views.
        if (imageStereoMode != 0) ChooseByOutputMode(stereoOutputMode, &options);
    } else if (extension == u".mpo" || extension == u".MPO") {
        options.SetMpoSecondView = true;
        options.MpoSecondView = imageStereoMode == 2 ? 1 : 0;
        ChooseByOutputMode(stereoOutputMode, &options);
    }
    return options;
}

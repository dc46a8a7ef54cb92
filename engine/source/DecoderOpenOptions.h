// What the decoder is told before it opens a picture file, chosen by the file's extension
// and the stereoscopic settings: the layout of a JPS file's two views, which view of an MPO
// file to take, the view option, and the stereoscopic source mode the engine adopts.
#pragma once

#include <cstdint>
#include <string_view>

struct DecoderOpenOptions {
    bool SetJpsLayout = false;
    uint32_t JpsLayout = 0;
    bool SetMpoSecondView = false;
    uint32_t MpoSecondView = 0;
    uint32_t View = 2;
    int32_t S3DSourceMode = 0;
};

// extension with its leading '.', compared case-sensitively: only ".jps", ".JPS", ".mpo"
// and ".MPO" are stereoscopic files.
DecoderOpenOptions ChooseDecoderOpenOptions(std::u16string_view extension, int32_t imageStereoMode,
                                            int32_t stereoOutputMode);

/*
 * Helpers for a decoder the caller owns: one hands on the decode option, the other checks the
 * opened picture's size.
 */
#include "engine/source/DecoderAccess.h"

#include "base/PictureBounds.h"

QuenletOptions* OpenDecoderOptions(Quenlet* decoder, uint32_t decodeOption) {
    void* found = nullptr;
    if (FAILED(decoder->QueryInterface(IID_QuenletOptions, &found)) || !found) return nullptr;
    auto* options = static_cast<QuenletOptions*>(found);
    options->SetOption(QuenletOptionDecode, &decodeOption);
    return options;
}

HRESULT ReadOpenedPictureSize(Quenlet* decoder, SIZE* size) {
    int32_t width = 0;
    int32_t height = 0;
    // The size is stored only after both reads and the bound check succeed, so a failure leaves
    // the caller's value alone.
    if (FAILED(decoder->GetWidth(&width)) || FAILED(decoder->GetHeight(&height)) ||
        !IsAcceptedPictureSize(width, height))
        return E_FAIL;
    *size = {width, height};
    return S_OK;
}

// The host's decode option, handed to the decoder before every open. Its meaning belongs to
// the decoder; the engine only stores and forwards it.
#include "engine/CPicture.h"

HRESULT CPicture::SetDecodeOption(uint32_t value) {
    DecodeOption = value;
    return S_OK;
}

uint32_t CPicture::GetDecodeOption() { return DecodeOption; }

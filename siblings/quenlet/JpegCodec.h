// JPEG through libjpeg-turbo: baseline and progressive, grey, colour and CMYK, brought to
// 8-bit B, G, R, A (alpha 255).
#pragma once

#include <cstddef>
#include <cstdint>

#include "PictureRows.h"
#include "VOM_Types.h"

namespace quenlet {

bool HasJpegSignature(const uint8_t* data, size_t size);

// Size from the frame header; E_FAIL when the header is damaged or of a colour space we
// cannot turn into BGRA.
HRESULT ReadJpegSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);

// Decodes reduced by `reduction` (1, 2, 4 or 8) into `out`, started at the sides ReadJpegSize
// reported divided by the reduction and rounded up. E_FAIL on damaged or truncated data, and
// when the decoder's own buffers (a progressive file's coefficients) would pass
// kMaxJpegWorkMemory; E_OUTOFMEMORY when the picture's memory cannot be had.
HRESULT DecodeJpeg(const uint8_t* data, size_t size, int reduction, PictureRows* out);

inline constexpr long kMaxJpegWorkMemory = 256L << 20;

}  // namespace quenlet

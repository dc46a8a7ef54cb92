// PNG through libpng: every colour type and depth is brought to 8-bit B, G, R, A.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PictureRows.h"
#include "VOM_Types.h"

namespace quenlet {

bool HasPngSignature(const uint8_t* data, size_t size);

// Size from the IHDR chunk; E_FAIL when the header is damaged.
HRESULT ReadPngSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height);

// Decodes into `out`, started at the size ReadPngSize reported. E_FAIL on damaged or
// truncated data; E_OUTOFMEMORY when the picture's memory cannot be had.
HRESULT DecodePng(const uint8_t* data, size_t size, PictureRows* out);

}  // namespace quenlet

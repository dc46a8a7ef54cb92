// Small steps every use of the decoder shares.
#pragma once

#include "Quenlet.h"
#include "VOM_Types.h"

// The decoder's option interface with the host's decode option already set on it, or null
// when the decoder takes no options; the caller releases it.
QuenletOptions* OpenDecoderOptions(Quenlet* decoder, uint32_t decodeOption);

// The size of the picture the decoder has open. E_FAIL when the decoder cannot say, or
// reports a side of 0 or less or a size beyond the accepted bound: nothing may then be
// divided by or allocated from it.
HRESULT ReadOpenedPictureSize(Quenlet* decoder, SIZE* size);

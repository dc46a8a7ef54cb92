// Allocation of the pixels an image record describes.
#pragma once

#include <cstdint>

#include "base/RenderBuffers.h"

// Releases what `image` holds, then allocates width x height pixels of bytesPerPixel bytes
// (rows packed): from the heap below the record's HeapThreshold pixels, else from virtual
// memory. E_OUTOFMEMORY, the record empty and marked invalid, when neither can be had or
// the size is beyond the picture bound.
HRESULT AllocImageRecord(ImageRecord* image, int32_t width, int32_t height,
                         int32_t bytesPerPixel = 4);

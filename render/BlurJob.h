// The argument of CPicture::BlurLayerJob: one layer buffer and the part of it to blur, handed
// to a worker of the engine's pool. The submitter keeps the record alive until it has waited
// for the job.
//
// BlurLayerInBands blurs the same area with the same bytes, its row passes and then its
// column passes each cut into bands that up to `threads` threads of `pool` share (the
// calling thread one of them): S_OK, also when there is nothing to blur; E_INVALIDARG,
// E_FAIL as BlurLayerJob; the library's failure, after which the area may be blurred in one
// direction only.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

class CPicture;
class CThreadPool;

struct BlurJob {
    CPicture* Picture;     // whose output quality chooses the blur and whose library runs it
    uint8_t* Bits;         // first pixel of the layer buffer, 4 bytes a pixel
    int32_t StridePixels;  // pixels from one row of the buffer to the next
    int32_t Rows;          // rows of the buffer
    int32_t Radius;        // in pixels
    RECT Rect;             // the area to blur, in buffer pixels
    uint32_t JobId;        // filled by the submitter from CThreadPool::Submit
};

HRESULT BlurLayerInBands(const BlurJob& job, CThreadPool& pool, uint32_t threads);

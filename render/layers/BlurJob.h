// The argument of BlurLayerJob: one layer buffer (its pixels, or its 8-bit alpha plane), the
// part of it to blur and the library and quality to blur it with, handed to a worker of the
// engine's pool. The submitter keeps the record alive until it has waited for the job.
//
// BlurLayerInBands blurs the same area with the same bytes, its row passes and then its
// column passes each cut into bands that up to `threads` threads of `pool` share (the
// calling thread one of them): S_OK, also when there is nothing to blur; E_INVALIDARG,
// E_FAIL as BlurLayerJob; the library's failure, after which the area may be blurred in one
// direction only.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

class CThreadPool;
class Velmora;

struct BlurJob {
    ::Velmora* Library;         // runs the blur
    int32_t OutputQuality;      // chooses it (TakesFastBlur)
    uint8_t* Bits;              // first pixel of the buffer
    int32_t StridePixels;       // pixels from one row of the buffer to the next
    int32_t Rows;               // rows of the buffer
    int32_t Radius;             // in pixels
    RECT Rect;                  // the area to blur, in buffer pixels
    uint32_t JobId;             // filled by the submitter from CThreadPool::Submit
    int32_t BytesPerPixel = 4;  // 1 for an alpha plane, which takes the three-pass mask blur
};

// The two-pass blur is close enough where the output quality asks for speed.
inline bool TakesFastBlur(int32_t outputQuality) {
    return outputQuality == 0 || outputQuality == 1;
}

// Box passes a way of the pixel blur an output quality takes.
inline int32_t BlurPassesOf(int32_t outputQuality) { return TakesFastBlur(outputQuality) ? 2 : 3; }

// A job of the pool: blurs the part of job (a BlurJob) inside its buffer in place and
// returns the library's result; 0 when there is nothing to blur, E_INVALIDARG for a null job
// or rows too long for a 32-bit pitch, E_FAIL without the library.
uint32_t BlurLayerJob(void* job);

HRESULT BlurLayerInBands(const BlurJob& job, CThreadPool& pool, uint32_t threads);

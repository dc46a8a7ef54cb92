// Interface of the Velmora image-utility module (libVelmora.so): colour conversion,
// resampling and edge preparation of 32-bit pixel buffers. Pitches are bytes per row.
// The engine and the module share this header.
#pragma once

#include <cstdint>

#include "VOM_Types.h"

class Velmora {
public:
    // Called once after creation.
    virtual HRESULT Initialize() = 0;
    // SIMD level of the machine: 0 plain, 3 SSE4.1, 8 AVX2 and above.
    virtual int32_t GetCapabilityLevel() = 0;

    // Y, U, V (0..255, U and V centred on 128) of one colour.
    virtual HRESULT RgbToYuv(uint8_t r, uint8_t g, uint8_t b, int32_t* y, int32_t* u,
                             int32_t* v) = 0;
    // B, G, R, A pixels to V, U, Y, A bytes with the matrix of RgbToYuv; src may equal dst.
    virtual HRESULT ConvertToAyuv(const BYTE* src, int32_t width, int32_t height, int32_t srcPitch,
                                  BYTE* dst, int32_t dstPitch) = 0;

    // Every resize weights colours by alpha, so transparent pixels do not darken the edges
    // of opaque ones; an output pixel left fully transparent is transparent black.
    // forceOpaque 1 reads the source as opaque (its alpha ignored) and writes alpha 255.
    //
    // Scales src to dst's size by area averaging, for reductions of more than half each way.
    virtual HRESULT ResampleReduce(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                                   const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                                   uint32_t forceOpaque) = 0;
    // Scales src to dst's size for every other change of size.
    virtual HRESULT Resample(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                             const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                             uint32_t forceOpaque) = 0;
    // Scales src to dst's size with a sharper filter (Catmull-Rom), results held to 0..255.
    // The two trailing arguments are reserved and ignored.
    virtual HRESULT ResampleHQ(BYTE* dst, int32_t dstW, int32_t dstH, int32_t dstPitch,
                               const BYTE* src, int32_t srcW, int32_t srcH, int32_t srcPitch,
                               uint32_t forceOpaque, uint32_t reserved1, uint32_t reserved2) = 0;

    // Fills the one-pixel border of a padded buffer so that sampling at the picture's edges
    // is defined. firstPixel is pixel (0, 0); paddedStart the start of the bordered block.
    // mode 1: copy the nearest inner pixels. bytesPerPixel 4 (pixels) or 1 (masks).
    virtual HRESULT PrepareEdges(BYTE* firstPixel, int32_t width, int32_t height,
                                 BYTE* paddedStart, uint32_t mode, uint32_t bytesPerPixel) = 0;

protected:
    ~Velmora() = default;
};

using GetVelmoraFn = Velmora* (*)();
using ReleaseVelmoraFn = void (*)(Velmora*);

#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

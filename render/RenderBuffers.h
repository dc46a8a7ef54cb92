// Buffer records of the render road: the padded source copies, the fitted mask, the
// effect layers, their composite and the render cache. Every pixel buffer here comes
// from page-granular virtual memory, except the motion-blur layer (an aligned heap
// block) and image records below the heap threshold. Each record owns its block through
// the owner of the allocator that made it, so a record frees itself, releasing it is a reset
// (assigning an empty record), and a record that owns memory cannot be copied.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "platform/HeapMemory.h"
#include "platform/VirtualMemory.h"

// A 32-bit picture inside a one-pixel border: Stride = Width * 4 + 8, Height + 2 rows,
// pixel (0, 0) at Aligned + Stride + 4.
struct PaddedBuffer {
    platform::VirtualBlock Base;
    int32_t Capacity;   // bytes reserved, whole pages
    int32_t Requested;  // bytes needed for the current size
    BYTE* Aligned;      // Base rounded up to 32
    BYTE* FirstPixel;
    int32_t Width;
    int32_t Height;
    int32_t Stride;
};

// An 8-bit mask, rows packed (Stride = Width).
struct MaskPlane {
    platform::VirtualBlock Base;
    int32_t Capacity;
    int32_t Requested;
    BYTE* Bits;
    int32_t Width;
    int32_t Height;
    int32_t Stride;
};

struct LayerBuffer {
    platform::VirtualBlock Base;
    int32_t Capacity;
    int32_t Requested;
    BYTE* Bits;     // 32-byte-aligned pixels
    BYTE* Plane2;   // 8-bit plane after the pixels (border and shadow layers)
    int32_t Width;  // the picture's size
    int32_t Height;
    int32_t Stride;  // width and height including the blur margin on every side
    int32_t Rows;
    RECT Rect;
    RECT Opaque;  // buffer pixels all of alpha 255 (face layer only; empty when not known)
};

template <typename Block>
struct CompositeBufferOf {
    Block Base;
    int32_t Capacity;
    BYTE* Bits;
    int32_t Width;
    int32_t Height;
    RECT Rect;
};

using CompositeBuffer = CompositeBufferOf<platform::VirtualBlock>;
// The motion-blur layer is an aligned heap block rather than virtual memory.
using HeapCompositeBuffer = CompositeBufferOf<platform::HeapBlock>;

struct ScaledSourceBuffer : PaddedBuffer {
    uint32_t Valid;  // contents are current
};

// Layer bits of RenderState::Dirty.
enum LayerBits : uint8_t {
    FaceLayerBit = 1,
    BorderLayerBit = 2,
    ShadowLayerBit = 4,
    AllLayerBits = 7,
};

struct RenderState {
    ScaledSourceBuffer ScaledSource;
    MaskPlane MaskBuffer;
    uint32_t MaskBufferValid;
    PaddedBuffer RevealMask;
    LayerBuffer FaceLayer;
    LayerBuffer BorderLayer;
    LayerBuffer ShadowLayer;
    CompositeBuffer CombinedLayer;
    HeapCompositeBuffer MotionBlurLayer;
    uint8_t Dirty;
};

// Every pointer, size and flag 0, every rectangle empty, all layers stale.
RenderState InitialRenderState();

// Releases every buffer of a render state, resetting each buffer's record; the state's own
// flags are left to the caller.
void ReleaseRenderStateBuffers(RenderState* state);

// A picture of Width x Height 32-bit pixels without a border.
struct ImageRecord {
    platform::VirtualBlock Base;  // empty in the heap kind
    platform::HeapBlock Heap;     // empty in the virtual-memory kind
    BYTE* Bits;                   // pixels: Base rounded up to 32, or the heap block itself
    int32_t Width;
    int32_t Height;
    int32_t Stride;
    RECT Rect;
    uint32_t Invalid;  // the contents may not be reused
    uint32_t Allocated;
    int32_t HeapThreshold;  // images with fewer pixels come from the heap
    uint32_t UseVirtualAlloc;

    // Returns the pixels of an allocated record and empties it, keeping its heap threshold
    // and kind; an unallocated record is left exactly as it is.
    void Reset();
};

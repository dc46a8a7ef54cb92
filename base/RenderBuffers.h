// Buffer records of the render road, held by the engine and by each render instance and
// read by the render steps: the padded source copies, the fitted mask, the
// effect layers, their composite and the render cache. Every pixel buffer here comes
// from page-granular virtual memory, except the motion-blur layer (an aligned heap
// block) and image records below the heap threshold. Each record owns its block through
// the owner of the allocator that made it, so a record frees itself, releasing it is a reset
// (assigning an empty record), and a record that owns memory cannot be copied.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "base/PixelView.h"
#include "platform/HeapMemory.h"
#include "platform/Rect.h"
#include "platform/VirtualMemory.h"

// A 32-bit picture inside a one-pixel ring (base/BufferSizes.h): rows of Width + 2 pixels,
// Height + 2 rows, pixel (0, 0) one row and one pixel into the ring.
struct PaddedBuffer {
    platform::VirtualBlock Base;
    int32_t Capacity;   // bytes reserved, whole pages
    int32_t Requested;  // bytes needed for the current size
    BYTE* Aligned;      // the ring's first byte: Base rounded up to 32; null without pixels
    int32_t Width;
    int32_t Height;

    int32_t RowBytes() const { return Width * 4 + 8; }
    BYTE* FirstPixel() const { return Aligned ? Aligned + RowBytes() + 4 : nullptr; }
    // The picture inside the ring.
    PixelView Pixels() const { return {FirstPixel(), Width, Height, RowBytes()}; }
};

// An 8-bit mask of Width x Height bytes, rows RowBytes apart.
struct MaskPlane {
    platform::VirtualBlock Base;
    int32_t Capacity;
    int32_t Requested;
    BYTE* Bits;  // the first mask byte
    int32_t Width;
    int32_t Height;
    int32_t RowBytes;

    PlaneView Plane() const { return {Bits, Width, Height, RowBytes}; }
};

// An effect layer: a Width x Height picture inside a transparent margin of Margin pixels on
// every side (the room its blur spreads into), optionally with an 8-bit plane of one byte a
// buffer pixel after the pixels (base/BufferSizes.h).
struct LayerBuffer {
    platform::VirtualBlock Base;
    int32_t Capacity;
    int32_t Requested;
    BYTE* Bits;     // 32-byte-aligned pixels of the whole buffer; null without pixels
    int32_t Width;  // the picture's size
    int32_t Height;
    int32_t Margin;
    bool HasPlane;
    // Where the face's picture sits inside this layer, from its top-left corner: the width
    // of a border, 0 for every other layer.
    int32_t FaceInset;
    RECT Rect;
    RECT Opaque;  // buffer pixels all of alpha 255 (face layer only; empty when not known)

    // The buffer, margins included.
    int32_t StridePixels() const { return Width + 2 * Margin; }
    int32_t Rows() const { return Height + 2 * Margin; }
    int32_t RowBytes() const { return StridePixels() * 4; }
    PixelView Buffer() const { return {Bits, StridePixels(), Rows(), RowBytes()}; }
    // The picture inside the margin.
    PixelView Picture() const {
        return {Bits ? Buffer().At(Margin, Margin) : nullptr, Width, Height, RowBytes()};
    }
    // The plane at the next 32-byte boundary after the pixels, rows StridePixels bytes apart.
    BYTE* Plane2() const {
        return Bits && HasPlane
                   ? platform::AlignUp(Bits + static_cast<ptrdiff_t>(RowBytes()) * Rows(), 32)
                   : nullptr;
    }
    PlaneView Plane() const { return {Plane2(), StridePixels(), Rows(), StridePixels()}; }
};

// A composed picture of Width x Height 32-bit pixels, rows Width * 4 bytes apart.
template <typename Block>
struct CompositeBufferOf {
    Block Base;
    int32_t Capacity;
    int32_t Requested;  // bytes needed for the current size
    BYTE* Bits;
    int32_t Width;
    int32_t Height;
    RECT Rect;

    PixelView Pixels() const { return {Bits, Width, Height, Width * 4}; }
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
inline RenderState InitialRenderState() {
    RenderState state{};
    state.Dirty = AllLayerBits;
    return state;
}

// Releases every buffer of a render state, resetting each buffer's record; the state's own
// flags are left to the caller.
inline void ReleaseRenderStateBuffers(RenderState* state) {
    state->RevealMask = {};
    state->ScaledSource = {};
    state->FaceLayer = {};
    state->BorderLayer = {};
    state->ShadowLayer = {};
    state->CombinedLayer = {};
    state->MotionBlurLayer = {};
    state->MaskBuffer = {};
}

// A picture of Width x Height 32-bit pixels without a border.
struct ImageRecord {
    platform::VirtualBlock Base;  // empty in the heap kind
    platform::HeapBlock Heap;     // empty in the virtual-memory kind
    BYTE* Bits;                   // pixels: Base rounded up to 32, or the heap block itself
    int32_t Width;
    int32_t Height;
    RECT Rect;
    uint32_t Invalid;  // the contents may not be reused
    uint32_t Allocated;
    int32_t HeapThreshold;  // images with fewer pixels come from the heap
    uint32_t UseVirtualAlloc;
    int32_t BytesPerPixel = 4;  // 4 for pixels, 1 for the border's 8-bit work images

    int32_t RowBytes() const { return Width * BytesPerPixel; }
    PixelView Pixels() const { return {Bits, Width, Height, RowBytes()}; }

    // Returns the pixels of an allocated record and empties it, keeping its heap threshold
    // and kind; an unallocated record is left exactly as it is.
    void Reset() {
        if (!Allocated) return;
        Base.Reset();
        Heap.Reset();
        Bits = nullptr;
        Width = Height = 0;
        platform::SetRectEmpty(&Rect);
        Invalid = 1;
        Allocated = 0;
    }
};

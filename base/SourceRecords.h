// Records of the source picture and of the derived key statistics, shared by the engine
// and the render code.
#pragma once

#include <cstdint>

#include "VOM_Picture.h"
#include "base/RenderBuffers.h"
#include "platform/VirtualMemory.h"

// One decoded picture: the decoded source file or one image-sequence frame. Releasing it
// is resetting it to an empty record.
struct FrameBuffer {
    platform::VirtualBlock Base;
    BYTE* Bits;         // Base rounded up to 32
    int32_t Allocated;  // bytes committed
    int32_t Needed;     // bytes the picture needs
    int32_t ViewWidth;
    int32_t ViewHeight;
    int32_t BufferWidth;  // twice the view width for a side-by-side picture
    int32_t Rows;
    int32_t Pitch;  // 4 * BufferWidth

    PixelView Pixels() const { return {Bits, BufferWidth, Rows, Pitch}; }
};

// The engine's holder of the current source region.
struct SourceRegionState {
    MetaSourceRegion Region;
    struct {
        float Left, Top, Right, Bottom;
    } RectF;  // the region as floats, rescaled to the decoded source by the preparation
    uint32_t Enabled;
};

// The padded working copy of the source.
struct SourceWorkingBuffer : PaddedBuffer {
    uint32_t SourceFrameValid;  // the copy holds the current source
};

// Key-colour statistics derived from the chroma-key record; the fields from KeyHue on are
// handed in this order to the chroma keyer.
struct KeyStatistics {
    COLORREF KeyColor;
    float KeyHue;  // radians, -pi..pi
    int32_t KeySaturation;
    int32_t KeyLuma;
    int32_t KeyClass;
    float RangeHRadians;
    int32_t RangeS;
    int32_t Range;
    float EdgeSharpness;
};

static_assert(sizeof(KeyStatistics) == 36);

// The motion of the picture between a frame and the one before it, for motion blur.
struct MotionBlurVectorRecord {
    float Strength;
    int32_t FrameSamples;
    float Dx;
    float Dy;
    float WidthRatio;
    float HeightRatio;
    float DegreeDelta;
};

// The decoded mask picture (8-bit, padded).
struct MaskImageRecord {
    platform::VirtualBlock Base;
    int32_t Size;
    BYTE* Aligned;
    BYTE* Bits;  // first mask pixel
    int32_t Width;
    int32_t Height;
    int32_t Stride;  // bytes, Width + 2

    PlaneView Plane() const { return {Bits, Width, Height, Stride}; }
};

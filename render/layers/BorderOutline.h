// Border masks from a picture's alpha: a round kernel stamped around every pixel on an edge
// of the picture's opaque region (DilateAlpha) or of its transparent region (ApplyKernel),
// each mask pixel keeping the highest value stamped, then cut back to the band wanted:
// inside the outline (type 0), outside it (type 1) or both (type 2).
//
// The mask is larger than the picture by at least the kernel's reach on every side: the
// picture sits centred in it, picture pixel (x, y) on mask pixel (x + mx, y + my) with
// mx = (W - w) / 2 and my = (H - h) / 2, and W >= w + 2 cx, H >= h + 2 cy for the kernel's
// half-sizes (cx, cy). Only pixels on an edge stamp the whole kernel; every other covered
// pixel marks its own mask pixel, so the cost follows the length of the outline, not the
// area.
//
// Everything is an argument: the kernels come from a source that the caller holds (it may
// lock a shared cache from Acquire to Release), and the centred band's two work planes are
// the caller's too. Nothing here keeps state.
#pragma once

#include <cstdint>

#include "VOM_Types.h"
#include "base/CThreadPool.h"

// 32-bit pixels; only the alpha, byte 3, is read. Pitch in bytes.
struct OutlinePicture {
    const BYTE* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

// 8-bit pixels. Pitch in bytes.
struct OutlineMask {
    BYTE* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

// (2 cx + 1) x (2 cy + 1) values, row-major, the centre at cy (2 cx + 1) + cx; a stamp adds
// them to the stamped value and keeps the result up to 255.
struct BorderKernel {
    const int16_t* values = nullptr;
    int32_t cx = 0;
    int32_t cy = 0;
};

class BorderKernelSource {
public:
    // The kernel for radii (rx, ry), held until Release. A negative result leaves nothing
    // held; the drawing operations hand it back unchanged.
    virtual HRESULT Acquire(float rx, float ry, BorderKernel* kernel) = 0;
    virtual void Release(const BorderKernel& kernel) = 0;

protected:
    ~BorderKernelSource() = default;
};

// The threads that share a drawing's rows, the calling thread one of them; without a pool,
// or for fewer than two, the calling thread alone. The mask's bytes are the same either way.
struct OutlineThreads {
    CThreadPool* pool = nullptr;
    uint32_t threads = 1;
};

// Draws the round band of a border type (0, 1 or 2) around picture into mask, so that the
// border layer can be built over any source of outlines, the module-wide cache or a stand-in.
class BorderOutlines {
public:
    virtual HRESULT DrawBorder(int32_t type, const OutlinePicture& picture, const OutlineMask& mask,
                               float rx, float ry, const OutlineThreads& threads) = 0;

protected:
    ~BorderOutlines() = default;
};

// The stamps of the opaque region. E_INVALIDARG, writing nothing, for a null pointer, a
// negative size, a pitch shorter than its row or a mask smaller than the picture with the
// kernel's reach around it. An empty picture clears the mask and returns S_OK. A kernel of
// size 0 either way copies the alpha onto the picture's place in the cleared mask and
// returns S_FALSE.
HRESULT DilateAlpha(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel);
// The stamps of the transparent region, everything outside the picture counting as
// transparent (for a picture one pixel high or wide too). Checks and results as
// DilateAlpha; a kernel of size 0 leaves the mask cleared (S_FALSE).
HRESULT ApplyKernel(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel);

// The three bands, each rewriting the whole mask: S_OK; E_INVALIDARG as above, asking for no
// kernel when a pointer is null, a size negative or a pitch short; or the kernel source's
// failure. A refused drawing leaves the mask untouched, and every kernel acquired is
// released before the drawing returns.
// Type 0: inside the outline, 0 outside the picture, anti-aliased at its inner rim.
HRESULT DrawBorderType0(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineThreads& threads = {});
// Type 1: outside the outline; under a pixel that is not transparent 255 - alpha, except on
// the picture's outermost ring, which keeps 255 under every pixel that is not transparent.
HRESULT DrawBorderType1(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineThreads& threads = {});
// Type 2: both bands added. inner and outer are work planes of the mask's size whose
// contents are rewritten; E_INVALIDARG when either is missing or of another size.
HRESULT DrawBorderType2(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineMask& inner,
                        const OutlineMask& outer, const OutlineThreads& threads = {});

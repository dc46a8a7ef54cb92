// The module-wide border renderer: the outline operations of render/layers/BorderOutline.h run on
// its cache of round kernels (one per pair of radii ever asked for, shared by every engine
// object of the process) and, for the centred band, on its two 8-bit work images.
//
// CacheLock guards the cache and the work images. A kernel is held from Acquire (or
// GetKernel under the lock) to its Release, each use counted, so that ClearCache, which may
// run on another engine's thread, frees only kernels no drawing holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "base/RenderBuffers.h"
#include "platform/CriticalSection.h"
#include "render/layers/BorderOutline.h"

class CBorder : public BorderKernelSource, public BorderOutlines {
public:
    // The largest radius a kernel is built for: its (2 r + 1)^2 values stay near 128 MiB.
    static constexpr float kMaxRadius = 4096.0f;

    CBorder();
    virtual ~CBorder();
    CBorder(const CBorder&) = delete;
    CBorder& operator=(const CBorder&) = delete;

    // The kernel for radii (rx, ry) and its half-sizes (cx, cy) = (ceil rx, ceil ry), its use
    // count raised by one; the same radii give the same kernel. The caller holds CacheLock
    // from before the call until it has released the use. E_POINTER for a null out-pointer;
    // E_INVALIDARG, with a null kernel and size (0, 0), for a negative, non-finite or too
    // large radius; E_OUTOFMEMORY, the cache unchanged, when memory cannot be had.
    HRESULT GetKernel(const int16_t** kernel, int32_t size[2], float rx, float ry);

    // BorderKernelSource: Acquire enters CacheLock and leaves it again unless it succeeds;
    // Release lowers the kernel's use count and leaves the lock.
    HRESULT Acquire(float rx, float ry, BorderKernel* kernel) override;
    void Release(const BorderKernel& kernel) override;

    // The band of border type 0, 1 or 2 (render/layers/BorderOutline.h) around picture into mask,
    // the kernels from this cache; type 2 holds CacheLock for its whole run, as its work
    // images are InnerWork and OuterWork brought to the mask's size (E_OUTOFMEMORY, the image
    // left empty, when one cannot be had). E_INVALIDARG for any other type.
    // The rows are shared among `threads`; the overload without them draws on the calling
    // thread alone.
    HRESULT DrawBorder(int32_t type, const OutlinePicture& picture, const OutlineMask& mask,
                       float rx, float ry, const OutlineThreads& threads) override;
    HRESULT DrawBorder(int32_t type, const OutlinePicture& picture, const OutlineMask& mask,
                       float rx, float ry) {
        return DrawBorder(type, picture, mask, rx, ry, OutlineThreads{});
    }

    // Releases both work images and every kernel whose use count is 0, under CacheLock;
    // kernels in use stay. S_OK.
    HRESULT ClearCache();

    // The number of kernels cached and the use count of one (0 when it is not cached).
    size_t KernelCount();
    int32_t UsesOf(const int16_t* kernel);

    platform::CriticalSection CacheLock;
    ImageRecord InnerWork;
    ImageRecord OuterWork;

private:
    struct Kernel {
        std::unique_ptr<int16_t[]> values;
        int32_t cx;
        int32_t cy;
    };
    // Keys compare rx first, then ry, by exact float equality.
    std::map<std::pair<float, float>, Kernel> kernels_;
    std::map<const int16_t*, int32_t> kernelUses_;
};

extern CBorder GlobalBorder;

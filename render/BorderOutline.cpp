#include "render/BorderOutline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int32_t kOpaque = 255;

BYTE AlphaAt(const OutlinePicture& picture, int32_t x, int32_t y) {
    return picture
        .pixels[static_cast<ptrdiff_t>(y) * picture.pitch + static_cast<ptrdiff_t>(x) * 4 + 3];
}

// Transparency of picture pixel (x, y); everything outside the picture is transparent.
int32_t TransparencyAt(const OutlinePicture& picture, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return kOpaque;
    return kOpaque - AlphaAt(picture, x, y);
}

BYTE* MaskRow(const OutlineMask& mask, int32_t y) {
    return mask.pixels + static_cast<ptrdiff_t>(y) * mask.pitch;
}

// Null pointers, negative sizes and rows longer than their pitch.
bool AreSound(const OutlinePicture& picture, const OutlineMask& mask) {
    return picture.pixels && mask.pixels && picture.width >= 0 && picture.height >= 0 &&
           mask.width >= 0 && mask.height >= 0 &&
           int64_t{picture.pitch} >= int64_t{picture.width} * 4 && mask.pitch >= mask.width;
}

bool HoldsKernel(const OutlinePicture& picture, const OutlineMask& mask, const BorderKernel& k) {
    return k.cx >= 0 && k.cy >= 0 && (k.values || (k.cx == 0 && k.cy == 0)) &&
           int64_t{mask.width} >= int64_t{picture.width} + 2 * int64_t{k.cx} &&
           int64_t{mask.height} >= int64_t{picture.height} + 2 * int64_t{k.cy};
}

// Row by row with the pitch, so bytes after each row stay the caller's.
void Clear(const OutlineMask& mask) {
    for (int32_t y = 0; y < mask.height; ++y)
        std::memset(MaskRow(mask, y), 0, static_cast<size_t>(mask.width));
}

// Where picture pixel (0, 0) lies in the mask.
struct Place {
    int32_t mx;
    int32_t my;
};

Place PlaceOf(const OutlinePicture& picture, const OutlineMask& mask) {
    return {(mask.width - picture.width) / 2, (mask.height - picture.height) / 2};
}

// Raises every mask pixel of the kernel's window around mask pixel (cx, cy) to s + kernel,
// held to 255; a pixel already at 255 is left alone, and positions outside the mask are
// skipped.
void Stamp(const OutlineMask& mask, const BorderKernel& k, int32_t centreX, int32_t centreY,
           int32_t s) {
    const int32_t x0 = std::max(0, centreX - k.cx), x1 = std::min(mask.width - 1, centreX + k.cx);
    const int32_t y0 = std::max(0, centreY - k.cy), y1 = std::min(mask.height - 1, centreY + k.cy);
    const int32_t span = 2 * k.cx + 1;
    for (int32_t y = y0; y <= y1; ++y) {
        BYTE* row = MaskRow(mask, y);
        const int16_t* values =
            k.values + static_cast<ptrdiff_t>(y - centreY + k.cy) * span + k.cx - centreX;
        // Raising to v held to 0..255 is the same as raising only pixels below 255 and below
        // v; written without a branch, the compiler does many pixels per instruction.
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t v = std::clamp(s + values[x], 0, kOpaque);
            row[x] = static_cast<BYTE>(std::max(int32_t{row[x]}, v));
        }
    }
}

// Calls visit(x, y, dx, dy) for every pixel of the picture's outer ring, (dx, dy) the step
// inward: the top and bottom rows, then the left and right columns without their last row
// (which the bottom row holds).
template <typename Visit>
void ForEachRingPixel(const OutlinePicture& picture, Visit visit) {
    const int32_t w = picture.width, h = picture.height;
    for (int32_t x = 0; x < w; ++x) visit(x, 0, 0, 1);
    for (int32_t x = 0; x < w; ++x) visit(x, h - 1, 0, -1);
    for (int32_t y = 0; y + 1 < h; ++y) visit(0, y, 1, 0);
    for (int32_t y = 0; y + 1 < h; ++y) visit(w - 1, y, -1, 0);
}

// The checks every stamping makes and the clear that precedes it. Returns S_OK to go on, or
// the result to give.
HRESULT Prepare(const OutlinePicture& picture, const OutlineMask& mask, const BorderKernel& k,
                bool* stamp) {
    *stamp = false;
    if (!AreSound(picture, mask)) return E_INVALIDARG;
    if (picture.width == 0 || picture.height == 0) {
        Clear(mask);
        return S_OK;
    }
    if (!HoldsKernel(picture, mask, k)) return E_INVALIDARG;
    Clear(mask);
    if (k.cx < 1 || k.cy < 1) return S_FALSE;
    *stamp = true;
    return S_OK;
}

// Type 1's finishing step: each picture pixel's alpha taken back out under it, except on the
// outermost ring of a picture at least two pixels each way.
void TakeAlphaOut(const OutlinePicture& picture, const OutlineMask& mask) {
    const Place at = PlaceOf(picture, mask);
    const int32_t e = picture.width >= 2 && picture.height >= 2 ? 1 : 0;
    for (int32_t y = e; y < picture.height - e; ++y) {
        BYTE* row = MaskRow(mask, y + at.my) + at.mx;
        const BYTE* alpha = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch + 3;
        for (int32_t x = e; x < picture.width - e; ++x)
            row[x] = static_cast<BYTE>(std::max(row[x] - alpha[x * 4], 0));
    }
}

// Type 0's finishing step: nothing outside the picture, and under each picture pixel the
// stamps less its own transparency.
void CutToInside(const OutlinePicture& picture, const OutlineMask& mask) {
    const Place at = PlaceOf(picture, mask);
    for (int32_t y = 0; y < mask.height; ++y) {
        BYTE* row = MaskRow(mask, y);
        const int32_t py = y - at.my;
        if (py < 0 || py >= picture.height) {
            std::memset(row, 0, static_cast<size_t>(mask.width));
            continue;
        }
        std::memset(row, 0, static_cast<size_t>(at.mx));
        const int32_t after = at.mx + picture.width;
        std::memset(row + after, 0, static_cast<size_t>(mask.width - after));
        for (int32_t x = 0; x < picture.width; ++x) {
            const int32_t m = row[x + at.mx];
            const int32_t t = kOpaque - AlphaAt(picture, x, py);
            row[x + at.mx] = static_cast<BYTE>(m > t ? m - t : 0);
        }
    }
}

// The kernel held for one drawing, given back however the drawing ends.
class HeldKernel {
public:
    HeldKernel(BorderKernelSource& source, float rx, float ry) : source_(source) {
        result_ = source_.Acquire(rx, ry, &kernel_);
    }
    ~HeldKernel() { Release(); }
    HeldKernel(const HeldKernel&) = delete;
    HeldKernel& operator=(const HeldKernel&) = delete;

    HRESULT result() const { return result_; }
    const BorderKernel& kernel() const { return kernel_; }
    void Release() {
        if (result_ >= 0 && !released_) source_.Release(kernel_);
        released_ = true;
    }

private:
    BorderKernelSource& source_;
    BorderKernel kernel_;
    HRESULT result_;
    bool released_ = false;
};

bool FitsMask(const OutlineMask& plane, const OutlineMask& mask) {
    return plane.pixels && plane.width == mask.width && plane.height == mask.height &&
           plane.pitch >= plane.width;
}

// Every interior pixel whose value v (alpha or transparency, made from its alpha byte by
// valueOf) is above 0: one above a neighbour's lies on an edge and stamps its window with v;
// any other marks its own mask pixel, which every window around it covers anyway.
template <typename ValueOf>
void StampInterior(const OutlinePicture& picture, const OutlineMask& mask, const BorderKernel& k,
                   ValueOf valueOf) {
    const Place at = PlaceOf(picture, mask);
    for (int32_t y = 1; y + 1 < picture.height; ++y) {
        const BYTE* here = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch + 3;
        const BYTE* above = here - picture.pitch;
        const BYTE* below = here + picture.pitch;
        BYTE* marks = MaskRow(mask, y + at.my) + at.mx;
        for (int32_t x = 1; x + 1 < picture.width; ++x) {
            const int32_t v = valueOf(here[x * 4]);
            if (v == 0) continue;
            const bool edge = v > valueOf(here[(x - 1) * 4]) || v > valueOf(here[(x + 1) * 4]) ||
                              v > valueOf(above[x * 4]) || v > valueOf(below[x * 4]);
            if (edge)
                Stamp(mask, k, x + at.mx, y + at.my, v);
            else
                marks[x] = kOpaque;
        }
    }
}

using StampFn = HRESULT (*)(const OutlinePicture&, const OutlineMask&, const BorderKernel&);
using FinishFn = void (*)(const OutlinePicture&, const OutlineMask&);

}  // namespace

HRESULT DilateAlpha(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel) {
    bool stamp = false;
    const HRESULT prepared = Prepare(picture, mask, kernel, &stamp);
    const Place at = PlaceOf(picture, mask);
    if (prepared == S_FALSE) {
        for (int32_t y = 0; y < picture.height; ++y) {
            BYTE* row = MaskRow(mask, y + at.my) + at.mx;
            for (int32_t x = 0; x < picture.width; ++x) row[x] = AlphaAt(picture, x, y);
        }
    }
    if (!stamp) return prepared;
    ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t, int32_t) {
        const int32_t a = AlphaAt(picture, x, y);
        if (a > 0) Stamp(mask, kernel, x + at.mx, y + at.my, a);
    });
    StampInterior(picture, mask, kernel, [](int32_t alpha) { return alpha; });
    return S_OK;
}

HRESULT ApplyKernel(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel) {
    bool stamp = false;
    const HRESULT prepared = Prepare(picture, mask, kernel, &stamp);
    if (!stamp) return prepared;
    const Place at = PlaceOf(picture, mask);
    // Each ring pixel looks inward (dx, dy): the pixel beyond it outward stamps fully when it
    // is not transparent, and it stamps its own transparency when the pixel inward is less
    // transparent.
    ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        if (AlphaAt(picture, x, y) > 0)
            Stamp(mask, kernel, x - dx + at.mx, y - dy + at.my, kOpaque);
    });
    ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        const int32_t t = TransparencyAt(picture, x, y);
        if (TransparencyAt(picture, x + dx, y + dy) < t)
            Stamp(mask, kernel, x + at.mx, y + at.my, t);
    });
    StampInterior(picture, mask, kernel, [](int32_t alpha) { return kOpaque - alpha; });
    return S_OK;
}

namespace {

// The kernel is held for the stamping only; the finishing step touches the caller's mask
// alone, so a shared cache need not stay locked for it.
HRESULT DrawBand(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                 BorderKernelSource& kernels, StampFn stamp, FinishFn finish) {
    if (!AreSound(picture, mask)) return E_INVALIDARG;
    HeldKernel held(kernels, rx, ry);
    if (held.result() < 0) return held.result();
    if (stamp(picture, mask, held.kernel()) < 0) return E_INVALIDARG;
    held.Release();
    finish(picture, mask);
    return S_OK;
}

}  // namespace

HRESULT DrawBorderType0(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels) {
    return DrawBand(picture, mask, rx, ry, kernels, ApplyKernel, CutToInside);
}

HRESULT DrawBorderType1(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels) {
    return DrawBand(picture, mask, rx, ry, kernels, DilateAlpha, TakeAlphaOut);
}

HRESULT DrawBorderType2(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineMask& inner,
                        const OutlineMask& outer) {
    if (!AreSound(picture, mask)) return E_INVALIDARG;
    if (!FitsMask(inner, mask) || !FitsMask(outer, mask)) return E_INVALIDARG;
    {
        HeldKernel held(kernels, rx, ry);
        if (held.result() < 0) return held.result();
        if (ApplyKernel(picture, inner, held.kernel()) < 0 ||
            DilateAlpha(picture, outer, held.kernel()) < 0)
            return E_INVALIDARG;
    }
    CutToInside(picture, inner);
    TakeAlphaOut(picture, outer);
    for (int32_t y = 0; y < mask.height; ++y) {
        const BYTE* a = MaskRow(inner, y);
        const BYTE* b = MaskRow(outer, y);
        BYTE* out = MaskRow(mask, y);
        for (int32_t x = 0; x < mask.width; ++x)
            out[x] = static_cast<BYTE>(std::min(a[x] + b[x], kOpaque));
    }
    return S_OK;
}

#include "render/layers/BorderOutline.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/RowBands.h"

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

// The mask rows one share of a drawing writes, begin .. end - 1. Every step writes only
// inside them, and every value a stamping writes is a maximum (stamps raise pixels, marks
// raise them to 255), so the bytes of a row do not depend on how the rows are shared.
struct Rows {
    int32_t begin;
    int32_t end;
};

Rows AllRows(const OutlineMask& mask) { return {0, mask.height}; }

// Row by row with the pitch, so bytes after each row stay the caller's.
void Clear(const OutlineMask& mask, Rows rows) {
    for (int32_t y = rows.begin; y < rows.end; ++y)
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

// The picture rows first .. end - 1 whose mask rows lie in `rows`, also held to
// [low, high).
Rows PictureRows(Rows rows, const Place& at, int32_t low, int32_t high) {
    return {std::max(low, rows.begin - at.my), std::min(high, rows.end - at.my)};
}

// Raises every mask pixel of the kernel's window around mask pixel (cx, cy) in `rows` to
// s + kernel, held to 255; a pixel already at 255 is left alone, and positions outside the
// mask are skipped.
void Stamp(const OutlineMask& mask, Rows rows, const BorderKernel& k, int32_t centreX,
           int32_t centreY, int32_t s) {
    const int32_t x0 = std::max(0, centreX - k.cx), x1 = std::min(mask.width - 1, centreX + k.cx);
    const int32_t y0 = std::max(rows.begin, centreY - k.cy);
    const int32_t y1 = std::min(rows.end - 1, centreY + k.cy);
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

// What a stamping does once its arguments are checked: nothing (refused), clear the mask
// (an empty picture), clear it and, for the opaque region, copy the alpha (a kernel of size
// 0), or stamp.
enum class Stamping { Refused, Empty, NoKernel, Kernel };

Stamping StampingOf(const OutlinePicture& picture, const OutlineMask& mask, const BorderKernel& k) {
    if (!AreSound(picture, mask)) return Stamping::Refused;
    if (picture.width == 0 || picture.height == 0) return Stamping::Empty;
    if (!HoldsKernel(picture, mask, k)) return Stamping::Refused;
    if (k.cx < 1 || k.cy < 1) return Stamping::NoKernel;
    return Stamping::Kernel;
}

HRESULT ResultOf(Stamping stamping) {
    if (stamping == Stamping::Refused) return E_INVALIDARG;
    return stamping == Stamping::NoKernel ? S_FALSE : S_OK;
}

// Type 1's finishing step: each picture pixel's alpha taken back out under it, except on the
// outermost ring of a picture at least two pixels each way.
void TakeAlphaOut(const OutlinePicture& picture, const OutlineMask& mask, Rows rows) {
    const Place at = PlaceOf(picture, mask);
    const int32_t e = picture.width >= 2 && picture.height >= 2 ? 1 : 0;
    const Rows own = PictureRows(rows, at, e, picture.height - e);
    for (int32_t y = own.begin; y < own.end; ++y) {
        BYTE* row = MaskRow(mask, y + at.my) + at.mx;
        const BYTE* alpha = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch + 3;
        for (int32_t x = e; x < picture.width - e; ++x)
            row[x] = static_cast<BYTE>(std::max(row[x] - alpha[x * 4], 0));
    }
}

// Type 0's finishing step: nothing outside the picture, and under each picture pixel the
// stamps less its own transparency.
void CutToInside(const OutlinePicture& picture, const OutlineMask& mask, Rows rows) {
    const Place at = PlaceOf(picture, mask);
    for (int32_t y = rows.begin; y < rows.end; ++y) {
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
// any other marks its own mask pixel, which every window around it covers anyway. Only
// picture rows whose windows reach `rows` are looked at.
template <typename ValueOf>
void StampInterior(const OutlinePicture& picture, const OutlineMask& mask, Rows rows,
                   const BorderKernel& k, ValueOf valueOf) {
    const Place at = PlaceOf(picture, mask);
    const Rows reach = PictureRows({rows.begin - k.cy, rows.end + k.cy}, at, 1, picture.height - 1);
    for (int32_t y = reach.begin; y < reach.end; ++y) {
        const BYTE* here = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch + 3;
        const BYTE* above = here - picture.pitch;
        const BYTE* below = here + picture.pitch;
        const bool marksHere = y + at.my >= rows.begin && y + at.my < rows.end;
        BYTE* marks = MaskRow(mask, y + at.my) + at.mx;
        for (int32_t x = 1; x + 1 < picture.width; ++x) {
            const int32_t v = valueOf(here[x * 4]);
            if (v == 0) continue;
            const bool edge = v > valueOf(here[(x - 1) * 4]) || v > valueOf(here[(x + 1) * 4]) ||
                              v > valueOf(above[x * 4]) || v > valueOf(below[x * 4]);
            if (edge)
                Stamp(mask, rows, k, x + at.mx, y + at.my, v);
            else if (marksHere)
                marks[x] = kOpaque;
        }
    }
}

// The edges of the opaque region (Opaque: DilateAlpha) or of the transparent one
// (Transparent: ApplyKernel).
enum class Region { Opaque, Transparent };

// The mask rows `rows` of a checked stamping: cleared, then stamped.
void StampRows(Region region, Stamping stamping, const OutlinePicture& picture,
               const OutlineMask& mask, const BorderKernel& kernel, Rows rows) {
    Clear(mask, rows);
    const Place at = PlaceOf(picture, mask);
    if (stamping == Stamping::NoKernel && region == Region::Opaque) {
        const Rows own = PictureRows(rows, at, 0, picture.height);
        for (int32_t y = own.begin; y < own.end; ++y) {
            BYTE* row = MaskRow(mask, y + at.my) + at.mx;
            for (int32_t x = 0; x < picture.width; ++x) row[x] = AlphaAt(picture, x, y);
        }
    }
    if (stamping != Stamping::Kernel) return;
    if (region == Region::Opaque) {
        ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t, int32_t) {
            const int32_t a = AlphaAt(picture, x, y);
            if (a > 0) Stamp(mask, rows, kernel, x + at.mx, y + at.my, a);
        });
        StampInterior(picture, mask, rows, kernel, [](int32_t alpha) { return alpha; });
        return;
    }
    // Each ring pixel looks inward (dx, dy): the pixel beyond it outward stamps fully when it
    // is not transparent, and it stamps its own transparency when the pixel inward is less
    // transparent.
    ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        if (AlphaAt(picture, x, y) > 0)
            Stamp(mask, rows, kernel, x - dx + at.mx, y - dy + at.my, kOpaque);
    });
    ForEachRingPixel(picture, [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        const int32_t t = TransparencyAt(picture, x, y);
        if (TransparencyAt(picture, x + dx, y + dy) < t)
            Stamp(mask, rows, kernel, x + at.mx, y + at.my, t);
    });
    StampInterior(picture, mask, rows, kernel, [](int32_t alpha) { return kOpaque - alpha; });
}

HRESULT StampWhole(Region region, const OutlinePicture& picture, const OutlineMask& mask,
                   const BorderKernel& kernel) {
    const Stamping stamping = StampingOf(picture, mask, kernel);
    if (stamping != Stamping::Refused)
        StampRows(region, stamping, picture, mask, kernel, AllRows(mask));
    return ResultOf(stamping);
}

// body(rows) over the mask's rows, shared among the threads. A share reads the picture
// rows of its own and `reach` more on each side, so shares are a few reaches high.
template <typename Body>
void ShareRows(const OutlineThreads& threads, const OutlineMask& mask, int32_t reach,
               const Body& body) {
    if (!threads.pool || threads.threads < 2) {
        body(AllRows(mask));
        return;
    }
    RunInRowBands(*threads.pool, threads.threads, 0, mask.height, mask.width,
                  std::max(1, 4 * reach), [&](int32_t begin, int32_t end) {
                      body(Rows{begin, end});
                      return S_OK;
                  });
}

using FinishFn = void (*)(const OutlinePicture&, const OutlineMask&, Rows);

}  // namespace

HRESULT DilateAlpha(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel) {
    return StampWhole(Region::Opaque, picture, mask, kernel);
}

HRESULT ApplyKernel(const OutlinePicture& picture, const OutlineMask& mask,
                    const BorderKernel& kernel) {
    return StampWhole(Region::Transparent, picture, mask, kernel);
}

namespace {

// The kernel is held for the stamping only; the finishing step touches the caller's mask
// alone, so a shared cache need not stay locked for it.
HRESULT DrawBand(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                 BorderKernelSource& kernels, Region region, FinishFn finish,
                 const OutlineThreads& threads) {
    if (!AreSound(picture, mask)) return E_INVALIDARG;
    HeldKernel held(kernels, rx, ry);
    if (held.result() < 0) return held.result();
    const BorderKernel& kernel = held.kernel();
    const Stamping stamping = StampingOf(picture, mask, kernel);
    if (stamping == Stamping::Refused) return E_INVALIDARG;
    ShareRows(threads, mask, kernel.cy,
              [&](Rows rows) { StampRows(region, stamping, picture, mask, kernel, rows); });
    held.Release();
    ShareRows(threads, mask, 0, [&](Rows rows) { finish(picture, mask, rows); });
    return S_OK;
}

}  // namespace

HRESULT DrawBorderType0(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineThreads& threads) {
    return DrawBand(picture, mask, rx, ry, kernels, Region::Transparent, CutToInside, threads);
}

HRESULT DrawBorderType1(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineThreads& threads) {
    return DrawBand(picture, mask, rx, ry, kernels, Region::Opaque, TakeAlphaOut, threads);
}

HRESULT DrawBorderType2(const OutlinePicture& picture, const OutlineMask& mask, float rx, float ry,
                        BorderKernelSource& kernels, const OutlineMask& inner,
                        const OutlineMask& outer, const OutlineThreads& threads) {
    if (!AreSound(picture, mask)) return E_INVALIDARG;
    if (!FitsMask(inner, mask) || !FitsMask(outer, mask)) return E_INVALIDARG;
    {
        HeldKernel held(kernels, rx, ry);
        if (held.result() < 0) return held.result();
        const BorderKernel& kernel = held.kernel();
        const Stamping innerStamping = StampingOf(picture, inner, kernel);
        const Stamping outerStamping = StampingOf(picture, outer, kernel);
        if (innerStamping == Stamping::Refused || outerStamping == Stamping::Refused)
            return E_INVALIDARG;
        ShareRows(threads, mask, kernel.cy, [&](Rows rows) {
            StampRows(Region::Transparent, innerStamping, picture, inner, kernel, rows);
            StampRows(Region::Opaque, outerStamping, picture, outer, kernel, rows);
        });
    }
    ShareRows(threads, mask, 0, [&](Rows rows) {
        CutToInside(picture, inner, rows);
        TakeAlphaOut(picture, outer, rows);
        for (int32_t y = rows.begin; y < rows.end; ++y) {
            const BYTE* a = MaskRow(inner, y);
            const BYTE* b = MaskRow(outer, y);
            BYTE* out = MaskRow(mask, y);
            for (int32_t x = 0; x < mask.width; ++x)
                out[x] = static_cast<BYTE>(std::min(a[x] + b[x], kOpaque));
        }
    });
    return S_OK;
}

#include "siblings/velmora/Blur.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// How one kind of picture is blurred: its pixel size and lanes, how many lines a run
// interleaves each way (so that a run's element fills whole vectors), and its run movers.
struct BlurFormat {
    int32_t bytes;
    int32_t lanes;
    int32_t rowsPerRun;
    int32_t columnsPerRun;
    PackRunFn pack;
    UnpackRunFn unpack;
};

// One lane per mask byte, scaled by 255 for the passes' precision. Masks are a quarter of
// a picture's work, so they keep one mover for every level.
void PackMask(const RunLayout& layout, int32_t* run) {
    for (int32_t e = 0; e < layout.count; ++e) {
        int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        const BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g) element[g] = first[g * layout.lineStep] * 255;
        std::fill(element + layout.present, element + layout.lanes, 0);
    }
}

void UnpackMask(const int32_t* run, const RunLayout& layout) {
    for (int32_t e = 0; e < layout.count; ++e) {
        const int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g)
            first[g * layout.lineStep] =
                BYTE(std::min(int32_t(float(element[g]) * (1.f / 255.f) + 0.5f), 255));
    }
}

BlurFormat PixelFormat(int32_t level) {
    const bool avx2 = level >= kLevelAvx2;
    return {4,
            4,
            4,
            8,
            avx2 ? PackPixelsAvx2 : PackPixelsPlain,
            avx2 ? UnpackPixelsAvx2 : UnpackPixelsPlain};
}

constexpr BlurFormat kMaskFormat{1, 1, 16, 32, PackMask, UnpackMask};

// The two run buffers of the last blur on this thread, kept so that frames allocate nothing.
struct BlurScratch {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
};

struct Radii {
    int32_t value[3];
    int32_t count;
};

Radii SplitRadius(int32_t radius, int32_t passes) {
    if (passes == 2) return {{(radius + 1) / 2, radius / 2, 0}, 2};
    return {{(radius + 2) / 3, (radius + 1) / 3, radius / 3}, 3};
}

// One direction: `lines` lines of `count` elements, `elementStep` bytes apart within a line
// and `lineStep` bytes from one line to the next, blurred `perRun` lines at a time.
void BlurLines(const BlurFormat& format, BYTE* base, int32_t count, ptrdiff_t elementStep,
               int32_t lines, ptrdiff_t lineStep, int32_t perRun, const Radii& radii,
               BoxPassFn pass, BlurScratch& scratch) {
    for (int32_t line = 0; line < lines; line += perRun) {
        const RunLayout layout{
            base + line * lineStep, count, elementStep, lineStep, std::min(perRun, lines - line),
            perRun * format.lanes};
        int32_t* in = scratch.first.data();
        int32_t* out = scratch.second.data();
        format.pack(layout, in);
        for (int32_t i = 0; i < radii.count; ++i) {
            const int32_t r = radii.value[i];
            if (r == 0) continue;
            pass(in, out, count, layout.lanes, r, 1.f / float(2 * r + 1));
            std::swap(in, out);
        }
        format.unpack(in, layout);
    }
}

HRESULT Blur(const BlurFormat& format, BYTE* pixels, int32_t width, int32_t height, ptrdiff_t pitch,
             int32_t radius, int32_t passes, int32_t level) {
    static_assert(4 * 8 <= kMaxBoxLanes && 1 * 32 <= kMaxBoxLanes);
    thread_local BlurScratch scratch;
    const size_t rowRun = size_t(width) * size_t(format.rowsPerRun * format.lanes);
    const size_t columnRun = size_t(height) * size_t(format.columnsPerRun * format.lanes);
    try {
        // Both directions' sizes at once: a failure must come before any pixel changes.
        scratch.first.resize(std::max(rowRun, columnRun));
        scratch.second.resize(std::max(rowRun, columnRun));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    const Radii radii = SplitRadius(radius, passes);
    const BoxPassFn pass = BoxPassFor(level);
    BlurLines(format, pixels, width, format.bytes, height, pitch, format.rowsPerRun, radii, pass,
              scratch);
    BlurLines(format, pixels, height, pitch, width, format.bytes, format.columnsPerRun, radii, pass,
              scratch);
    return S_OK;
}

}  // namespace

void PackPixelsPlain(const RunLayout& layout, int32_t* run) {
    for (int32_t e = 0; e < layout.count; ++e) {
        int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        const BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g)
            PackPixel(first + g * layout.lineStep, element + g * 4);
        std::fill(element + layout.present * 4, element + layout.lanes, 0);
    }
}

void UnpackPixelsPlain(const int32_t* run, const RunLayout& layout) {
    for (int32_t e = 0; e < layout.count; ++e) {
        const int32_t* element = run + static_cast<ptrdiff_t>(e) * layout.lanes;
        BYTE* first = layout.start + e * layout.elementStep;
        for (int32_t g = 0; g < layout.present; ++g)
            UnpackPixel(element + g * 4, first + g * layout.lineStep);
    }
}

void BoxPassPlain(const int32_t* in, int32_t* out, int32_t count, int32_t lanes, int32_t radius,
                  float scale) {
    int32_t sums[kMaxBoxLanes] = {};
    for (ptrdiff_t e = 0; e <= std::min(radius, count - 1); ++e)
        for (int32_t l = 0; l < lanes; ++l) sums[l] += in[e * lanes + l];
    for (ptrdiff_t e = 0; e < count; ++e) {
        if (e > 0) {
            if (e + radius < count)
                for (int32_t l = 0; l < lanes; ++l) sums[l] += in[(e + radius) * lanes + l];
            if (e - radius - 1 >= 0)
                for (int32_t l = 0; l < lanes; ++l) sums[l] -= in[(e - radius - 1) * lanes + l];
        }
        for (int32_t l = 0; l < lanes; ++l) out[e * lanes + l] = ScaleBoxSum(sums[l], scale);
    }
}

BoxPassFn BoxPassFor(int32_t level) { return level >= kLevelAvx2 ? BoxPassAvx2 : BoxPassPlain; }

HRESULT BlurPixels(const PixelArea& area, int32_t radius, int32_t passes, int32_t level) {
    return Blur(PixelFormat(level), area.pixels, area.width, area.height, area.pitch, radius,
                passes, level);
}

HRESULT BlurMaskBytes(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level) {
    return Blur(kMaskFormat, mask, width, height, pitch, radius, 3, level);
}

}  // namespace velmora

#include "siblings/velmora/Blur.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// Four lanes per pixel: B, G, R premultiplied by alpha, and alpha * 255.
struct PixelLanes {
    static constexpr int32_t kLanes = 4;
    static constexpr int32_t kBytes = 4;
    static constexpr int32_t kRowsPerRun = 4;
    static constexpr int32_t kColumnsPerRun = 8;

    static void Pack(const BYTE* p, int32_t* lanes) {
        const int32_t alpha = p[3];
        for (int c = 0; c < 3; ++c) lanes[c] = p[c] * alpha;
        lanes[3] = alpha * 255;
    }
    static void Unpack(const int32_t* lanes, BYTE* p) {
        const int32_t alpha = lanes[3];
        if (alpha == 0) return;
        const float toColour = 255.f / float(alpha);
        for (int c = 0; c < 3; ++c)
            p[c] = BYTE(std::min(int32_t(float(lanes[c]) * toColour + 0.5f), 255));
        p[3] = BYTE(int32_t(float(alpha) * (1.f / 255.f) + 0.5f));
    }
};

// One lane per mask byte, scaled by 255 for the passes' precision.
struct MaskLanes {
    static constexpr int32_t kLanes = 1;
    static constexpr int32_t kBytes = 1;
    static constexpr int32_t kRowsPerRun = 16;
    static constexpr int32_t kColumnsPerRun = 32;

    static void Pack(const BYTE* p, int32_t* lanes) { lanes[0] = p[0] * 255; }
    static void Unpack(const int32_t* lanes, BYTE* p) {
        p[0] = BYTE(std::min(int32_t(float(lanes[0]) * (1.f / 255.f) + 0.5f), 255));
    }
};

static_assert(PixelLanes::kLanes * PixelLanes::kColumnsPerRun <= kMaxBoxLanes);
static_assert(MaskLanes::kLanes * MaskLanes::kColumnsPerRun <= kMaxBoxLanes);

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
template <class Lanes>
void BlurLines(BYTE* base, int32_t count, ptrdiff_t elementStep, int32_t lines, ptrdiff_t lineStep,
               int32_t perRun, const Radii& radii, BoxPassFn pass, BlurScratch& scratch) {
    const int32_t lanes = perRun * Lanes::kLanes;
    for (int32_t line = 0; line < lines; line += perRun) {
        const int32_t present = std::min(perRun, lines - line);
        BYTE* runStart = base + line * lineStep;
        int32_t* in = scratch.first.data();
        int32_t* out = scratch.second.data();
        for (ptrdiff_t e = 0; e < count; ++e) {
            int32_t* element = in + static_cast<ptrdiff_t>(e) * lanes;
            for (int32_t g = 0; g < present; ++g)
                Lanes::Pack(runStart + g * lineStep + e * elementStep, element + g * Lanes::kLanes);
            std::fill(element + present * Lanes::kLanes, element + lanes, 0);
        }
        for (int32_t i = 0; i < radii.count; ++i) {
            const int32_t r = radii.value[i];
            if (r == 0) continue;
            pass(in, out, count, lanes, r, 1.f / float(2 * r + 1));
            std::swap(in, out);
        }
        for (int32_t e = 0; e < count; ++e)
            for (int32_t g = 0; g < present; ++g)
                Lanes::Unpack(in + static_cast<ptrdiff_t>(e) * lanes + g * Lanes::kLanes,
                              runStart + g * lineStep + e * elementStep);
    }
}

template <class Lanes>
HRESULT Blur(BYTE* pixels, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
             int32_t passes, int32_t level) {
    thread_local BlurScratch scratch;
    const size_t rowRun = size_t(width) * Lanes::kRowsPerRun * Lanes::kLanes;
    const size_t columnRun = size_t(height) * Lanes::kColumnsPerRun * Lanes::kLanes;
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
    BlurLines<Lanes>(pixels, width, Lanes::kBytes, height, pitch, Lanes::kRowsPerRun, radii, pass,
                     scratch);
    BlurLines<Lanes>(pixels, height, pitch, width, Lanes::kBytes, Lanes::kColumnsPerRun, radii,
                     pass, scratch);
    return S_OK;
}

}  // namespace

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
    return Blur<PixelLanes>(area.pixels, area.width, area.height, area.pitch, radius, passes,
                            level);
}

HRESULT BlurMaskBytes(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level) {
    return Blur<MaskLanes>(mask, width, height, pitch, radius, 3, level);
}

}  // namespace velmora

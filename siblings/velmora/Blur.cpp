#include "siblings/velmora/Blur.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// The lines of one run in the picture: `present` lines of `count` elements, element e of
// line g at start + g * lineStep + e * elementStep. A run holds `lines` lines, those beyond
// the present ones zero.
struct RunLayout {
    BYTE* start;
    int32_t count;
    ptrdiff_t elementStep;
    ptrdiff_t lineStep;
    int32_t present;
    int32_t lines;
};

// Copies a run's words out of the picture, element by element, the lines of an element side
// by side. Whichever step is one word, that way is walked innermost, so each picture row is
// read in order.
template <typename Word>
void GatherRun(const RunLayout& layout, Word* run) {
    const auto at = [&](int32_t e, int32_t g) {
        return layout.start + e * layout.elementStep + g * layout.lineStep;
    };
    if (layout.lineStep == ptrdiff_t(sizeof(Word))) {
        for (int32_t e = 0; e < layout.count; ++e) {
            Word* element = run + ptrdiff_t(e) * layout.lines;
            std::memcpy(element, at(e, 0), size_t(layout.present) * sizeof(Word));
            std::fill(element + layout.present, element + layout.lines, Word(0));
        }
        return;
    }
    for (int32_t g = 0; g < layout.lines; ++g)
        for (int32_t e = 0; e < layout.count; ++e) {
            Word* word = run + ptrdiff_t(e) * layout.lines + g;
            if (g < layout.present)
                std::memcpy(word, at(e, g), sizeof(Word));
            else
                *word = 0;
        }
}

template <typename Word>
void ScatterRun(const Word* run, const RunLayout& layout) {
    const auto at = [&](int32_t e, int32_t g) {
        return layout.start + e * layout.elementStep + g * layout.lineStep;
    };
    if (layout.lineStep == ptrdiff_t(sizeof(Word))) {
        for (int32_t e = 0; e < layout.count; ++e)
            std::memcpy(at(e, 0), run + ptrdiff_t(e) * layout.lines,
                        size_t(layout.present) * sizeof(Word));
        return;
    }
    for (int32_t g = 0; g < layout.present; ++g)
        for (int32_t e = 0; e < layout.count; ++e)
            std::memcpy(at(e, g), run + ptrdiff_t(e) * layout.lines + g, sizeof(Word));
}

// How one kind of picture is blurred: its lanes per word, how many lines a run interleaves
// each way (so that a run's element fills whole vectors, and a run's two lane buffers stay
// within a core's second-level cache), and its word movers.
template <typename Word>
struct BlurFormat {
    int32_t lanes;
    int32_t rowsPerRun;
    int32_t columnsPerRun;
    void (*pack)(const Word* words, int32_t count, int32_t* lanes);
    void (*unpack)(const int32_t* lanes, Word* words, int32_t count);
};

// One lane per mask byte, scaled by 255 for the passes' precision. The loops are simple
// enough for the compiler to vectorise alike at every level, so masks keep one mover pair.
void PackMask(const BYTE* words, int32_t count, int32_t* lanes) {
    for (int32_t i = 0; i < count; ++i) lanes[i] = words[i] * 255;
}

void UnpackMask(const int32_t* lanes, BYTE* words, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        words[i] = BYTE(std::min(int32_t(float(lanes[i]) * (1.f / 255.f) + 0.5f), 255));
}

BlurFormat<uint32_t> PixelFormat(int32_t level) {
    const bool avx2 = level >= kLevelAvx2;
    return {4, 4, 8, avx2 ? PackPixelsAvx2 : PackPixelsPlain,
            avx2 ? UnpackPixelsAvx2 : UnpackPixelsPlain};
}

constexpr BlurFormat<BYTE> kMaskFormat{1, 16, 32, PackMask, UnpackMask};

// The buffers of the last blur on this thread, kept so that frames allocate nothing: the
// gathered words of a run and its lanes before and after each pass.
template <typename Word>
struct BlurScratch {
    std::vector<Word> words;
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
template <typename Word>
void BlurLines(const BlurFormat<Word>& format, BYTE* base, int32_t count, ptrdiff_t elementStep,
               int32_t lines, ptrdiff_t lineStep, int32_t perRun, const Radii& radii,
               BoxPassFn pass, BlurScratch<Word>& scratch) {
    for (int32_t line = 0; line < lines; line += perRun) {
        const RunLayout layout{base + line * lineStep,         count, elementStep, lineStep,
                               std::min(perRun, lines - line), perRun};
        Word* words = scratch.words.data();
        int32_t* in = scratch.first.data();
        int32_t* out = scratch.second.data();
        GatherRun(layout, words);
        format.pack(words, count * perRun, in);
        for (int32_t i = 0; i < radii.count; ++i) {
            const int32_t r = radii.value[i];
            if (r == 0) continue;
            pass(in, out, count, perRun * format.lanes, r, 1.f / float(2 * r + 1));
            std::swap(in, out);
        }
        format.unpack(in, words, count * perRun);
        ScatterRun(words, layout);
    }
}

template <typename Word>
HRESULT Blur(const BlurFormat<Word>& format, BYTE* pixels, int32_t width, int32_t height,
             ptrdiff_t pitch, int32_t radius, int32_t passes, int32_t level) {
    static_assert(4 * 8 <= kMaxBoxLanes && 1 * 32 <= kMaxBoxLanes);
    thread_local BlurScratch<Word> scratch;
    const size_t rowWords = size_t(width) * size_t(format.rowsPerRun);
    const size_t columnWords = size_t(height) * size_t(format.columnsPerRun);
    const size_t words = std::max(rowWords, columnWords);
    try {
        // Both directions' sizes at once: a failure must come before any pixel changes.
        scratch.words.resize(words);
        scratch.first.resize(words * size_t(format.lanes));
        scratch.second.resize(words * size_t(format.lanes));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    }
    const Radii radii = SplitRadius(radius, passes);
    const BoxPassFn pass = BoxPassFor(level);
    BlurLines(format, pixels, width, sizeof(Word), height, pitch, format.rowsPerRun, radii, pass,
              scratch);
    BlurLines(format, pixels, height, pitch, width, sizeof(Word), format.columnsPerRun, radii, pass,
              scratch);
    return S_OK;
}

}  // namespace

void PackPixelsPlain(const uint32_t* pixels, int32_t count, int32_t* lanes) {
    for (int32_t i = 0; i < count; ++i)
        PackPixel(reinterpret_cast<const BYTE*>(pixels + i), lanes + ptrdiff_t(i) * 4);
}

void UnpackPixelsPlain(const int32_t* lanes, uint32_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        UnpackPixel(lanes + ptrdiff_t(i) * 4, reinterpret_cast<BYTE*>(pixels + i));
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

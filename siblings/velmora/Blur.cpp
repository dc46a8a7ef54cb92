#include "siblings/velmora/Blur.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "siblings/velmora/BlurRuns.h"
#include "siblings/velmora/CpuLevel.h"

namespace velmora {

namespace {

// How one kind of picture is blurred: its lanes per word, how many lines a run interleaves
// each way (so that a run's element fills whole vectors, and a run's two lane buffers stay
// within a core's second-level cache), and its word movers.
template <typename Word>
struct BlurFormat {
    int32_t lanes;
    int32_t rowsPerRun;
    int32_t columnsPerRun;
    void (*gather)(const RunLayout& layout, Word* run);
    void (*scatter)(const Word* run, const RunLayout& layout);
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
    return {4,
            4,
            8,
            avx2 ? GatherPixelsAvx2 : GatherRun<uint32_t>,
            avx2 ? ScatterPixelsAvx2 : ScatterRun<uint32_t>,
            avx2 ? PackPixelsAvx2 : PackPixelsPlain,
            avx2 ? UnpackPixelsAvx2 : UnpackPixelsPlain};
}

BlurFormat<BYTE> MaskFormat(int32_t level) {
    const bool avx2 = level >= kLevelAvx2;
    return {1,
            16,
            32,
            avx2 ? GatherMaskAvx2 : GatherRun<BYTE>,
            avx2 ? ScatterMaskAvx2 : ScatterRun<BYTE>,
            PackMask,
            UnpackMask};
}

// The buffers of the last blur on this thread, kept so that frames allocate nothing: the
// gathered words of a run and its lanes before and after each pass. A whole blur and the
// bands of a split one share them, so a thread holds one set per kind of picture.
template <typename Word>
struct BlurScratch {
    std::vector<Word> words;
    std::vector<int32_t> in;
    std::vector<int32_t> out;
    std::vector<int32_t> between;
};

template <typename Word>
BlurScratch<Word>& ScratchOfThisThread() {
    thread_local BlurScratch<Word> scratch;
    return scratch;
}

// Room for runs of `words` words; false, with the buffers still usable for smaller runs,
// when it cannot be had.
template <typename Word>
bool Reserve(BlurScratch<Word>& scratch, size_t words, int32_t lanes) {
    try {
        scratch.words.resize(std::max(scratch.words.size(), words));
        scratch.in.resize(std::max(scratch.in.size(), words * size_t(lanes)));
        scratch.out.resize(std::max(scratch.out.size(), words * size_t(lanes)));
        scratch.between.resize(
            std::max(scratch.between.size(), BoxPassesBetween(words) * size_t(lanes)));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// The radii add up to the blur radius; those that come out 0 (small radii) are left out.
BoxRadii SplitRadius(int32_t radius, int32_t passes) {
    const int32_t split[3] = {(radius + passes - 1) / passes, (radius + passes - 2) / passes,
                              passes == 3 ? radius / 3 : 0};
    BoxRadii radii{{}, 0};
    for (int32_t r : split)
        if (r > 0) radii.value[radii.count++] = r;
    return radii;
}

// One direction: `lines` lines of `count` elements, `elementStep` bytes apart within a line
// and `lineStep` bytes from one line to the next, blurred `perRun` lines at a time.
template <typename Word>
void BlurLineRuns(const BlurFormat<Word>& format, BYTE* base, int32_t count, ptrdiff_t elementStep,
                  int32_t lines, ptrdiff_t lineStep, int32_t perRun, const BoxRadii& radii,
                  BoxPassesFn passes, BlurScratch<Word>& scratch) {
    for (int32_t line = 0; line < lines; line += perRun) {
        const RunLayout layout{base + line * lineStep,         count, elementStep, lineStep,
                               std::min(perRun, lines - line), perRun};
        Word* words = scratch.words.data();
        format.gather(layout, words);
        format.pack(words, count * perRun, scratch.in.data());
        passes(scratch.in.data(), scratch.out.data(), scratch.between.data(), count,
               perRun * format.lanes, radii);
        format.unpack(scratch.out.data(), words, count * perRun);
        format.scatter(words, layout);
    }
}

// Rows first .. first + count - 1 of the area, their row passes.
template <typename Word>
void BlurRowRuns(const BlurFormat<Word>& format, BYTE* pixels, int32_t width, ptrdiff_t pitch,
                 int32_t first, int32_t count, const BoxRadii& radii, BoxPassesFn sweep,
                 BlurScratch<Word>& scratch) {
    BlurLineRuns(format, pixels + first * pitch, width, sizeof(Word), count, pitch,
                 format.rowsPerRun, radii, sweep, scratch);
}

// Columns first .. first + count - 1 of the area, their column passes.
template <typename Word>
void BlurColumnRuns(const BlurFormat<Word>& format, BYTE* pixels, int32_t height, ptrdiff_t pitch,
                    int32_t first, int32_t count, const BoxRadii& radii, BoxPassesFn sweep,
                    BlurScratch<Word>& scratch) {
    BlurLineRuns(format, pixels + first * ptrdiff_t(sizeof(Word)), height, pitch, count,
                 sizeof(Word), format.columnsPerRun, radii, sweep, scratch);
}

template <typename Word>
HRESULT Blur(const BlurFormat<Word>& format, BYTE* pixels, int32_t width, int32_t height,
             ptrdiff_t pitch, int32_t radius, int32_t passes, int32_t level) {
    static_assert(4 * 8 <= kMaxBoxLanes && 1 * 32 <= kMaxBoxLanes);
    BlurScratch<Word>& scratch = ScratchOfThisThread<Word>();
    const size_t rowWords = size_t(width) * size_t(format.rowsPerRun);
    const size_t columnWords = size_t(height) * size_t(format.columnsPerRun);
    // Both directions' sizes at once: a failure must come before any pixel changes.
    if (!Reserve(scratch, std::max(rowWords, columnWords), format.lanes)) return E_OUTOFMEMORY;
    const BoxRadii radii = SplitRadius(radius, passes);
    const BoxPassesFn sweep = BoxPassesFor(level);
    BlurRowRuns(format, pixels, width, pitch, 0, height, radii, sweep, scratch);
    BlurColumnRuns(format, pixels, height, pitch, 0, width, radii, sweep, scratch);
    return S_OK;
}

template <typename Word>
HRESULT BlurOneDirection(const BlurFormat<Word>& format, BYTE* pixels, int32_t width,
                         int32_t height, ptrdiff_t pitch, int32_t radius, int32_t passes,
                         int32_t level, const BlurLines& lines) {
    BlurScratch<Word>& scratch = ScratchOfThisThread<Word>();
    const bool rows = lines.direction == BlurDirection::Rows;
    const size_t words = rows ? size_t(width) * size_t(format.rowsPerRun)
                              : size_t(height) * size_t(format.columnsPerRun);
    if (!Reserve(scratch, words, format.lanes)) return E_OUTOFMEMORY;
    const BoxRadii radii = SplitRadius(radius, passes);
    const BoxPassesFn sweep = BoxPassesFor(level);
    if (rows)
        BlurRowRuns(format, pixels, width, pitch, lines.first, lines.count, radii, sweep, scratch);
    else
        BlurColumnRuns(format, pixels, height, pitch, lines.first, lines.count, radii, sweep,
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

HRESULT BlurPixels(const PixelArea& area, int32_t radius, int32_t passes, int32_t level) {
    return Blur(PixelFormat(level), area.pixels, area.width, area.height, area.pitch, radius,
                passes, level);
}

HRESULT BlurMaskBytes(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level) {
    return Blur(MaskFormat(level), mask, width, height, pitch, radius, 3, level);
}

HRESULT BlurPixelLines(const PixelArea& area, int32_t radius, int32_t passes, int32_t level,
                       const BlurLines& lines) {
    return BlurOneDirection(PixelFormat(level), area.pixels, area.width, area.height, area.pitch,
                            radius, passes, level, lines);
}

HRESULT BlurMaskLines(BYTE* mask, int32_t width, int32_t height, ptrdiff_t pitch, int32_t radius,
                      int32_t level, const BlurLines& lines) {
    return BlurOneDirection(MaskFormat(level), mask, width, height, pitch, radius, 3, level, lines);
}

}  // namespace velmora

// Runs of a blur's lines: where a run's lines lie in the picture, and the movers that copy
// them into a buffer element by element (the lines of an element side by side) and back,
// so that the pack, the passes and the unpack all see one contiguous array whichever way
// the lines run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "VOM_Types.h"

namespace velmora {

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

using GatherPixelsFn = void (*)(const RunLayout& layout, uint32_t* run);
using ScatterPixelsFn = void (*)(const uint32_t* run, const RunLayout& layout);
// Columns runs of eight and row runs of four go by vectors, any other the plain way.
void GatherPixelsAvx2(const RunLayout& layout, uint32_t* run);
void ScatterPixelsAvx2(const uint32_t* run, const RunLayout& layout);
// Mask row runs of sixteen go by vectors, any other the plain way.
void GatherMaskAvx2(const RunLayout& layout, BYTE* run);
void ScatterMaskAvx2(const BYTE* run, const RunLayout& layout);

}  // namespace velmora

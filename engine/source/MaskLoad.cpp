// Loading the shape's mask file into MaskImage: the file found as the render parameters
// report it, read by its format, then placed inside its own frame by the stretch factors
// with the background value around it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/AllocationGuard.h"
#include "base/MaskSpan.h"
#include "engine/CPicture.h"
#include "engine/source/MaskFile.h"

namespace {

BYTE* Row(const MaskImageRecord& mask, int32_t y) {
    return mask.Bits + static_cast<ptrdiff_t>(y) * mask.Stride;
}

// The mask drawn onto the part (x0, y0, cw, ch) of its own w x h frame, every other pixel
// taking the background; each drawn pixel is the background plus its value, held to 255.
// A part of less than a pixel either way leaves the background everywhere. May throw
// std::bad_alloc.
HRESULT PlaceInFrame(const MaskImageRecord& mask, MaskSpan sx, MaskSpan sy, BYTE background,
                     Velmora& library) {
    const int32_t w = mask.Width, h = mask.Height;
    const auto scaled = [](float f, int32_t n) {
        return static_cast<int32_t>(static_cast<double>(f) * n);
    };
    const int32_t x0 = scaled(sx.from, w), y0 = scaled(sy.from, h);
    const int32_t cw = scaled(sx.to, w) - x0, ch = scaled(sy.to, h) - y0;
    std::vector<BYTE> placed;
    if (cw >= 1 && ch >= 1) {
        placed.resize(static_cast<size_t>(cw) * static_cast<size_t>(ch));
        const HRESULT hr = library.ResampleMask(placed.data(), cw, ch, cw, mask.Bits, w, h,
                                                mask.Stride, 0, 0, nullptr);
        if (FAILED(hr)) return hr;
    }
    for (int32_t y = 0; y < h; ++y) std::memset(Row(mask, y), background, static_cast<size_t>(w));
    for (int32_t y = 0; y < ch && cw >= 1; ++y) {
        BYTE* row = Row(mask, y0 + y) + x0;
        const BYTE* from = placed.data() + static_cast<size_t>(y) * cw;
        for (int32_t x = 0; x < cw; ++x)
            row[x] = static_cast<BYTE>(std::min(row[x] + from[x], 255));
    }
    return S_OK;
}

void AddBackground(const MaskImageRecord& mask, BYTE background) {
    for (int32_t y = 0; y < mask.Height; ++y) {
        BYTE* row = Row(mask, y);
        for (int32_t x = 0; x < mask.Width; ++x)
            row[x] = static_cast<BYTE>(std::min(row[x] + background, 255));
    }
}

}  // namespace

HRESULT CPicture::LoadMaskFile(const WCHAR* path) {
    MaskImage = {};
    MaskLoaded = 0;
    if (!path || !path[0]) return E_INVALIDARG;
    return GuardAllocation([&]() -> HRESULT {
        const std::optional<std::u16string> found = FindMaskFile(path, ReferencePath);
        if (!found) return E_INVALIDARG;
        MaskImageRecord mask{};
        HRESULT hr = E_FAIL;
        {
            CAutoLock hold(&SourceDecodeLock);
            hr = ReadMaskFile(*found, Decoder, &mask);
        }
        if (FAILED(hr)) return hr;
        const MetaShape& shape = ChromaKeyAndMask;
        const MaskSpan sx = MaskSpanOf(shape.MaskStretchFactorX0, shape.MaskStretchFactorX1);
        const MaskSpan sy = MaskSpanOf(shape.MaskStretchFactorY0, shape.MaskStretchFactorY1);
        const auto background = static_cast<BYTE>(shape.MaskStretchBGAlpha & 0xFF);
        if (!sx.IsWhole() || !sy.IsWhole()) {
            if (!Velmora) return E_FAIL;
            hr = PlaceInFrame(mask, sx, sy, background, *Velmora);
            if (FAILED(hr)) return hr;
        } else if (background != 0) {
            AddBackground(mask, background);
        }
        MaskImage = std::move(mask);
        MaskLoaded = 1;
        return S_OK;
    });
}

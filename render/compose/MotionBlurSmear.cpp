#include "render/compose/MotionBlurSmear.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/Numeric.h"
#include "base/PictureBounds.h"

namespace {

// A picture of 4-byte pixels, rows 4 x Width bytes apart, in an aligned heap block of
// Capacity bytes.
struct HeapPicture {
    platform::HeapBlock Block;
    int32_t Capacity = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    BYTE* Bits() const { return Block.Get(); }
    int32_t Bytes() const { return Width * Height * 4; }
};

// Sizes picture, keeping its block when that is large enough. A size beyond the picture
// bound is refused before the heap is asked, so every byte count below stays far inside
// 32 bits.
HRESULT Allocate(HeapPicture* picture, int64_t width, int64_t height) {
    if (!IsAcceptedPictureSize(width, height)) return E_OUTOFMEMORY;
    const int64_t bytes = width * height * 4;
    if (!picture->Block || picture->Capacity < bytes) {
        picture->Block = {};
        picture->Capacity = 0;
        picture->Block = platform::HeapBlock::Allocate(static_cast<size_t>(bytes), size_t{32});
        if (!picture->Block) return E_OUTOFMEMORY;
        picture->Capacity = static_cast<int32_t>(bytes);
    }
    picture->Width = static_cast<int32_t>(width);
    picture->Height = static_cast<int32_t>(height);
    return S_OK;
}

VelmoraImage ImageOf(BYTE* pixels, int32_t width, int32_t height) {
    VelmoraImage image{};
    image.Pixels = pixels;
    image.Width = width;
    image.Height = height;
    image.Pitch = width * 4;
    image.BytesPerPixel = 4;
    return image;
}

// Rows of src stretched to dstWidth pixels, by the resampler the output quality asks for.
HRESULT StretchRows(Velmora& library, int32_t quality, const BYTE* src, int32_t srcWidth, BYTE* dst,
                    int32_t dstWidth, int32_t height) {
    if (quality == 0 || quality == 1)
        return library.ResampleReduce(dst, dstWidth, height, dstWidth * 4, src, srcWidth, height,
                                      srcWidth * 4, 0);
    return library.ResampleHQ(dst, dstWidth, height, dstWidth * 4, src, srcWidth, height,
                              srcWidth * 4, 0, 0, 0);
}

// A width carried across the pixel aspect, never below one pixel so that a very wide or
// very narrow pixel still leaves a picture to blur.
int64_t AtLeastOne(float width) { return std::max<int64_t>(1, SaturatingTruncate(width)); }

int32_t Moved(int32_t edge, int64_t by) {
    return static_cast<int32_t>(std::clamp<int64_t>(edge + by, INT32_MIN, INT32_MAX));
}

}  // namespace

HRESULT BuildSmearedLayer(HeapCompositeBuffer* layer, const CompositeBuffer& combined,
                          const MotionBlurLook& look, Velmora& library) {
    // The last smear's block serves this one when it is large enough, so a picture that
    // keeps moving takes its layer from the heap only while it grows. On any failure it
    // goes with the temporary blocks.
    HeapPicture kept;
    if (layer->Bits == layer->Base.Get()) {
        kept.Block = std::move(layer->Base);
        kept.Capacity = layer->Capacity;
    }
    *layer = {};
    if (!combined.Bits || !IsAcceptedPictureSize(combined.Width, combined.Height))
        return E_INVALIDARG;
    // An exact test: only a square pixel skips both resamplings.
    const float aspect = look.pixelAspect;
    const bool square = aspect == 1.0f;
    const int32_t height = combined.Height;

    // The module reads the source and never writes it.
    VelmoraImage source = ImageOf(combined.Bits, combined.Width, height);
    const MotionBlurVectorRecord& v = look.vector;
    VelmoraMotionVector vector{v.Strength,   v.FrameSamples, v.Dx,         v.Dy,
                               v.WidthRatio, v.HeightRatio,  v.DegreeDelta};
    HeapPicture stretched;
    HRESULT hr = S_OK;
    if (!square) {
        const float width = static_cast<float>(combined.Width) / aspect + 0.5f;
        hr = Allocate(&stretched, AtLeastOne(width), height);
        if (FAILED(hr)) return hr;
        hr = StretchRows(library, look.outputQuality, combined.Bits, combined.Width,
                         stretched.Bits(), stretched.Width, height);
        if (FAILED(hr)) return hr;
        source = ImageOf(stretched.Bits(), stretched.Width, height);
        vector.Dx /= aspect;
    }

    VelmoraImage bounds = ImageOf(nullptr, 0, 0);
    int32_t offsetX = 0, offsetY = 0;
    hr = library.GetMotionBlurBounds(&source, &bounds, &vector, &offsetX, &offsetY);
    if (FAILED(hr)) return hr;
    if (bounds.Width <= 0 || bounds.Height <= 0) return E_FAIL;
    // On square pixels the smear is the layer.
    HeapPicture smeared = square ? std::move(kept) : HeapPicture{};
    hr = Allocate(&smeared, bounds.Width, bounds.Height);
    if (FAILED(hr)) return hr;
    // The module adds the samples onto cleared pixels.
    std::memset(smeared.Bits(), 0, static_cast<size_t>(smeared.Bytes()));
    VelmoraImage target = ImageOf(smeared.Bits(), smeared.Width, smeared.Height);
    const HRESULT drawn = library.DrawMotionBlur(&source, &target, &vector);
    stretched = {};
    if (FAILED(drawn)) return drawn;

    HeapPicture result = std::move(kept);
    int64_t shiftX = offsetX;
    if (square) {
        result = std::move(smeared);
    } else {
        hr = Allocate(&result, AtLeastOne(static_cast<float>(smeared.Width) * aspect),
                      smeared.Height);
        if (FAILED(hr)) return hr;
        hr = StretchRows(library, look.outputQuality, smeared.Bits(), smeared.Width, result.Bits(),
                         result.Width, result.Height);
        if (FAILED(hr)) return hr;
        shiftX = SaturatingTruncate(static_cast<float>(offsetX) * aspect);
    }

    layer->Capacity = result.Capacity;
    layer->Requested = result.Bytes();
    layer->Bits = result.Bits();
    layer->Width = result.Width;
    layer->Height = result.Height;
    const int32_t left = Moved(combined.Rect.left, shiftX);
    const int32_t top = Moved(combined.Rect.top, offsetY);
    layer->Rect = {left, top, Moved(left, result.Width), Moved(top, result.Height)};
    layer->Base = std::move(result.Block);
    return drawn;
}

// Hostile mask files: the input is written to a .png file when it starts with the PNG
// signature and to a .raw file otherwise, loaded by the engine's mask load and fitted to a
// few layers. A mask that loads keeps within the picture bound with its ring of 0 around
// it; a load that fails leaves no mask; a fit writes only the plane it reserved (the
// sanitizer sees any other write).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "VOM_Picture.h"
#include "base/PictureBounds.h"
#include "base/RenderBuffers.h"
#include "engine/CPicture.h"
#include "fuzz/FuzzSupport.h"
#include "render/layers/MaskBuffer.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The ring of 0 the mask record promises around its pixels, which the resamplers read.
bool RingIsZero(const MaskImageRecord& mask) {
    const BYTE* top = mask.Bits - mask.Stride - 1;
    const BYTE* bottom = mask.Bits + static_cast<ptrdiff_t>(mask.Height) * mask.Stride - 1;
    for (int32_t x = 0; x < mask.Width + 2; ++x)
        if (top[x] != 0 || bottom[x] != 0) return false;
    for (int32_t y = 0; y < mask.Height; ++y) {
        const BYTE* row = mask.Bits + static_cast<ptrdiff_t>(y) * mask.Stride;
        if (row[-1] != 0 || row[mask.Width] != 0) return false;
    }
    return true;
}

// Stretch settings chosen by the input's length, so that each input has one and a
// campaign meets them all: the whole frame, a part of it over a background, and a part
// of less than a pixel.
void ChooseStretch(size_t size, MetaShape* shape) {
    switch (size % 3) {
        case 1:
            shape->MaskStretchFactorX0 = 0.25f;
            shape->MaskStretchFactorX1 = 0.8f;
            shape->MaskStretchFactorY0 = 0.1f;
            shape->MaskStretchFactorY1 = 0.6f;
            shape->MaskStretchBGAlpha = 40;
            break;
        case 2:
            shape->MaskStretchFactorX0 = 0.5f;
            shape->MaskStretchFactorX1 = std::nextafter(0.5f, 1.0f);
            shape->MaskStretchBGAlpha = 255;
            break;
        default:
            break;
    }
}

struct Layer {
    RECT rect;
    MaskFit fit;
};

// Layers of every stretch mode, inset by a blur margin or not, down to one pixel.
constexpr Layer kLayers[] = {
    {{0, 0, 97, 61}, {0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1.0f, false, 2}},
    {{3, 5, 43, 305}, {1, 0.1f, 0.9f, 0.0f, 1.0f, 4, 1.0f, false, 3}},
    {{0, 0, 200, 20}, {2, 0.0f, 1.0f, 0.2f, 0.7f, 2, 1.5f, true, 1}},
    {{-7, -9, 33, 31}, {3, 0.0f, 1.0f, 0.0f, 1.0f, 30, 0.9f, false, 3}},
    {{10, 10, 11, 11}, {1, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1.0f, false, 2}},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::KeepSiblingModulesLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool picture =
        size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
    const std::u16string path =
        fuzz::WriteScratchFile(picture ? "mask.png" : "mask.raw", data, size);

    IVOM_Picture* host = GetPiPHost();
    fuzz::Require(host != nullptr, "engine created");
    CPicture& engine = *static_cast<CPicture*>(host);
    ChooseStretch(size, &engine.ChromaKeyAndMask);

    if (FAILED(engine.LoadMaskFile(path.c_str()))) {
        fuzz::Require(engine.MaskLoaded == 0 && !engine.MaskImage.Bits,
                      "a failed load keeps no mask");
    } else {
        const MaskImageRecord& mask = engine.MaskImage;
        fuzz::Require(engine.MaskLoaded == 1 && mask.Bits != nullptr, "a loaded mask is kept");
        fuzz::Require(IsAcceptedPictureSize(mask.Width, mask.Height), "a mask within the bound");
        fuzz::Require(mask.Stride == mask.Width + 2 && RingIsZero(mask), "the ring of 0 holds");
        fuzz::Require(engine.Velmora != nullptr, "the image utilities are loaded");
        for (const Layer& layer : kLayers) {
            MaskPlane plane{};
            const HRESULT hr =
                PrepareMaskBuffer(&plane, layer.rect, mask, layer.fit, *engine.Velmora);
            if (hr != S_OK) continue;
            fuzz::Require(plane.Width == layer.rect.right - layer.rect.left &&
                              plane.Height == layer.rect.bottom - layer.rect.top &&
                              plane.RowBytes == plane.Width,
                          "a fitted plane of the layer's size");
        }
    }
    ReleasePiPHost(host);
    return 0;
}

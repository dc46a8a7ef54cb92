// Speed of the per-frame blends and blurs on a full-HD frame, for each kernel variant the
// processor runs, beside a memcpy of the same frame in the same run (BM_Memcpy,
// bench/FrameCopy.cpp): read a kernel's rate as a ratio to the copy's. Items are frame pixels
// (of the 8-bit frame for the mask blur), also for the picture rows, which draw a
// quarter-frame picture as a frame's face does. The layer rows work at the sizes of the frame
// benchmark's layers (bench/LayerSizes.h), unrotated and turned by 15 degrees, with the
// shadow's radius of 22: their items are layer pixels and their bytes the layer's bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/LayerSizes.h"
#include "siblings/velmora/Blend.h"
#include "siblings/velmora/Blur.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Subpixel.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;
constexpr int32_t kPictureW = kW / 2, kPictureH = kH / 2, kPictureX = kW / 4, kPictureY = kH / 4;

std::vector<BYTE> Frame(uint32_t seed) {
    std::vector<BYTE> bytes(size_t(kW) * kH * 4);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = BYTE((i + seed) * 2654435761u >> 24);
    return bytes;
}

bool Supported(benchmark::State& state) {
    if (state.range(0) <= velmora::CpuLevel()) return true;
    state.SkipWithError("variant not supported by this processor");
    return false;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(kW) * kH);
}

// range(1): 0 mixes colour (variant 0), 1 is the "over" of variants 1 and 2.
void BM_BlendRect(benchmark::State& state) {
    if (!Supported(state)) return;
    const std::vector<BYTE> src = Frame(1);
    std::vector<BYTE> dst = Frame(2);
    const velmora::BlendOptions options{200, velmora::Tint{}, state.range(1) == 1, false, 1.0, 1.0};
    for (auto _ : state) {
        velmora::BlendArea({dst.data(), kW, kH, kW * 4}, {src.data(), kW, kH, kW * 4}, options,
                           int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// An opaque picture whose outer two pixels fade out, the face of a picture-in-picture frame;
// by default half the frame's width and height.
std::vector<BYTE> SoftEdgedPicture(int32_t width = kPictureW, int32_t height = kPictureH) {
    std::vector<BYTE> bytes = Frame(5);
    bytes.resize(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t edge = std::min({x, y, width - 1 - x, height - 1 - y});
            bytes[(size_t(y) * width + x) * 4 + 3] = BYTE(edge >= 2 ? 255 : 85 * (edge + 1));
        }
    return bytes;
}

// range(1) as in BM_BlendRect; the picture lies at (kPictureX, kPictureY) at opacity 255.
void BM_BlendPicture(benchmark::State& state) {
    if (!Supported(state)) return;
    const std::vector<BYTE> picture = SoftEdgedPicture();
    std::vector<BYTE> dst = Frame(2);
    const velmora::BlendOptions options{255, velmora::Tint{}, state.range(1) == 1, false, 1.0, 1.0};
    BYTE* at = dst.data() + (size_t(kPictureY) * kW + kPictureX) * 4;
    for (auto _ : state) {
        velmora::BlendArea({at, kPictureW, kPictureH, kW * 4},
                           {picture.data(), kPictureW, kPictureH, kPictureW * 4}, options,
                           int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// The same picture moved by a fraction of a pixel each way.
void BM_BlendPictureSubpixel(benchmark::State& state) {
    if (!Supported(state)) return;
    const std::vector<BYTE> picture = SoftEdgedPicture();
    std::vector<BYTE> dst = Frame(2);
    const float rect[4] = {kPictureX + 0.37f, kPictureY + 0.61f, float(kPictureW),
                           float(kPictureH)};
    for (auto _ : state) {
        velmora::BlendSubpixel({dst.data(), kW, kH, kW * 4},
                               {picture.data(), kPictureW, kPictureH, kPictureW * 4}, rect, nullptr,
                               255, velmora::Tint{}, state.range(1) == 1, int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_BlendSubpixel(benchmark::State& state) {
    if (!Supported(state)) return;
    const std::vector<BYTE> src = Frame(1);
    std::vector<BYTE> dst = Frame(2);
    const float rect[4] = {0.37f, 0.61f, float(kW), float(kH)};
    for (auto _ : state) {
        velmora::BlendSubpixel({dst.data(), kW, kH, kW * 4}, {src.data(), kW, kH, kW * 4}, rect,
                               nullptr, 255, velmora::Tint{}, true, int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// range(1): box passes each way, 3 for BlurImage and 2 for BlurImageFast.
void BM_BlurImage(benchmark::State& state) {
    if (!Supported(state)) return;
    std::vector<BYTE> pixels = Frame(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::BlurPixels(
            {pixels.data(), kW, kH, kW * 4}, 12, int32_t(state.range(1)), int32_t(state.range(0))));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_BlurMask(benchmark::State& state) {
    if (!Supported(state)) return;
    std::vector<BYTE> mask = Frame(4);
    mask.resize(size_t(kW) * kH);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            velmora::BlurMaskBytes(mask.data(), kW, kH, kW, 12, int32_t(state.range(0))));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// ---- The frame benchmark's layers: range(0) the level, range(1) 0 unrotated, 1 turned ----

bench::LayerSize LayerOf(const benchmark::State& state) {
    return state.range(1) == 0 ? bench::UnrotatedLayer() : bench::TurnedLayer();
}

void FinishLayer(benchmark::State& state, const bench::LayerSize& layer) {
    const int64_t pixels = state.iterations() * int64_t(layer.width) * layer.height;
    state.SetItemsProcessed(pixels);
    state.SetBytesProcessed(pixels * 4);
    state.SetLabel(layer.Name());
}

// A layer blended over the frame's centre on whole pixels (range(2) 1: "over").
void BM_BlendLayer(benchmark::State& state) {
    if (!Supported(state)) return;
    const bench::LayerSize layer = LayerOf(state);
    const std::vector<BYTE> picture = SoftEdgedPicture(layer.width, layer.height);
    std::vector<BYTE> dst = Frame(2);
    const velmora::BlendOptions options{255, velmora::Tint{}, state.range(2) == 1, false, 1.0, 1.0};
    BYTE* at = dst.data() + (size_t(kH - layer.height) / 2 * kW + (kW - layer.width) / 2) * 4;
    for (auto _ : state) {
        velmora::BlendArea({at, layer.width, layer.height, kW * 4},
                           {picture.data(), layer.width, layer.height, layer.width * 4}, options,
                           int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    FinishLayer(state, layer);
}

// The same layer moved by a fraction of a pixel each way.
void BM_BlendLayerSubpixel(benchmark::State& state) {
    if (!Supported(state)) return;
    const bench::LayerSize layer = LayerOf(state);
    const std::vector<BYTE> picture = SoftEdgedPicture(layer.width, layer.height);
    std::vector<BYTE> dst = Frame(2);
    const float rect[4] = {(kW - layer.width) / 2 + 0.37f, (kH - layer.height) / 2 + 0.61f,
                           float(layer.width), float(layer.height)};
    for (auto _ : state) {
        velmora::BlendSubpixel({dst.data(), kW, kH, kW * 4},
                               {picture.data(), layer.width, layer.height, layer.width * 4}, rect,
                               nullptr, 255, velmora::Tint{}, true, int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    FinishLayer(state, layer);
}

// BlurImage (range(2) 3 passes) and BlurImageFast (2) with the shadow's radius.
void BM_BlurLayer(benchmark::State& state) {
    if (!Supported(state)) return;
    const bench::LayerSize layer = LayerOf(state);
    std::vector<BYTE> pixels = SoftEdgedPicture(layer.width, layer.height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::BlurPixels(
            {pixels.data(), layer.width, layer.height, layer.width * 4}, bench::kShadowBlurPixels,
            int32_t(state.range(2)), int32_t(state.range(0))));
        benchmark::ClobberMemory();
    }
    FinishLayer(state, layer);
}

// The shadow's own blur: its alpha plane alone, 8 bits a pixel, with the same radius. Bytes
// are the plane's.
void BM_BlurLayerPlane(benchmark::State& state) {
    if (!Supported(state)) return;
    const bench::LayerSize layer = LayerOf(state);
    std::vector<BYTE> plane = SoftEdgedPicture(layer.width, layer.height);
    plane.resize(size_t(layer.width) * layer.height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::BlurMaskBytes(plane.data(), layer.width, layer.height,
                                                        layer.width, bench::kShadowBlurPixels,
                                                        int32_t(state.range(0))));
        benchmark::ClobberMemory();
    }
    FinishLayer(state, layer);
    state.SetBytesProcessed(state.iterations() * int64_t(layer.width) * layer.height);
}

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

BENCHMARK(BM_BlendRect)
    ->ArgNames({"level", "over"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}});
BENCHMARK(BM_BlendPicture)
    ->ArgNames({"level", "over"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}});
BENCHMARK(BM_BlendPictureSubpixel)
    ->ArgNames({"level", "over"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}});
BENCHMARK(BM_BlendSubpixel)->ArgName("level")->Arg(kLevelPlain)->Arg(kLevelAvx2);
BENCHMARK(BM_BlurImage)
    ->ArgNames({"level", "passes"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {2, 3}});
BENCHMARK(BM_BlurMask)->ArgName("level")->Arg(kLevelPlain)->Arg(kLevelAvx2);
BENCHMARK(BM_BlendLayer)
    ->ArgNames({"level", "turned", "over"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}, {0, 1}});
BENCHMARK(BM_BlendLayerSubpixel)
    ->ArgNames({"level", "turned"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}});
BENCHMARK(BM_BlurLayer)
    ->ArgNames({"level", "turned", "passes"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}, {2, 3}});
BENCHMARK(BM_BlurLayerPlane)
    ->ArgNames({"level", "turned"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1}});

}  // namespace

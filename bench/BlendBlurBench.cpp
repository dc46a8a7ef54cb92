// Speed of the per-frame blends and blurs on a full-HD frame, for each kernel variant the
// processor runs, beside a memcpy of the same frame in the same run: read a kernel's rate
// as a ratio to the copy's. Items are frame pixels (of the 8-bit frame for the mask blur),
// also for the picture rows, which draw a quarter-frame picture as a frame's face does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

void BM_Memcpy(benchmark::State& state) {
    const std::vector<BYTE> src = Frame(1);
    std::vector<BYTE> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    Finish(state);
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

// An opaque picture of half the frame's width and height whose outer two pixels fade out,
// the face of a picture-in-picture frame.
std::vector<BYTE> SoftEdgedPicture() {
    std::vector<BYTE> bytes = Frame(5);
    bytes.resize(size_t(kPictureW) * kPictureH * 4);
    for (int32_t y = 0; y < kPictureH; ++y)
        for (int32_t x = 0; x < kPictureW; ++x) {
            const int32_t edge = std::min({x, y, kPictureW - 1 - x, kPictureH - 1 - y});
            bytes[(size_t(y) * kPictureW + x) * 4 + 3] = BYTE(edge >= 2 ? 255 : 85 * (edge + 1));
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

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

BENCHMARK(BM_Memcpy);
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

}  // namespace

// Speed of the chroma keyers on a full-HD frame beside a memcpy of the same frame in the
// same run: read each keyer's rate as a ratio to the copy's. The library keyer runs each
// variant the processor supports; the legacy keyer runs through the engine, on the module
// it loads, at the level the module reports (3 on a machine with SSE4.1). Items are pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "VOM_Picture.h"
#include "engine/CPicture.h"
#include "siblings/velmora/ChromaKey.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/RefineAlpha.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

// A green screen with a picture in front: green with noise in its left two thirds, a
// reddish and a greyish band right of it, opaque.
std::vector<BYTE> GreenScreen() {
    std::vector<BYTE> bytes(size_t(kW) * kH * 4);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            BYTE* p = &bytes[(size_t(y) * kW + x) * 4];
            const BYTE noise = BYTE((x * 7 + y * 13) * 2654435761u >> 27);
            if (x < kW * 2 / 3) {
                p[0] = noise, p[1] = BYTE(220 + noise), p[2] = BYTE(20 + noise);
            } else if (x < kW * 5 / 6) {
                p[0] = BYTE(60 + noise), p[1] = BYTE(80 + noise), p[2] = BYTE(200 + noise);
            } else {
                p[0] = p[1] = p[2] = BYTE(120 + noise);
            }
            p[3] = 255;
        }
    return bytes;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(kW) * kH);
}

void BM_Memcpy(benchmark::State& state) {
    const std::vector<BYTE> src = GreenScreen();
    std::vector<BYTE> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// range(0): the level, range(1): the algorithm. Each iteration keys a fresh copy; the
// copy's time is in the figure, so compare with twice the memcpy's.
void BM_ApplyChromaKey(benchmark::State& state) {
    if (state.range(0) > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const std::vector<BYTE> src = GreenScreen();
    std::vector<BYTE> pixels(src.size());
    const VelmoraChromaKey key{uint32_t(state.range(1)), -2.24f, 136, 150, 2, 0.35f, 40, 15, 1.5f};
    velmora::KeyModel model{};
    velmora::MakeKeyModel(key, false, &model);
    for (auto _ : state) {
        std::memcpy(pixels.data(), src.data(), src.size());
        velmora::ApplyChromaKey({pixels.data(), kW, kH, kW * 4}, model, int32_t(state.range(0)));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// A keyed picture with hard edges: the green screen cleared to alpha 0 along a ragged
// edge, with square holes of 0 in the picture in front, on a fresh copy per iteration.
void BM_RefineKeyedAlpha(benchmark::State& state) {
    std::vector<BYTE> src = GreenScreen();
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const bool screen = x < kW * 2 / 3 + int32_t((x * 3 + y * 5) * 2654435761u >> 29);
            const bool hole = x % 128 < 16 && y % 128 < 16;
            if (screen || hole) src[(size_t(y) * kW + x) * 4 + 3] = 0;
        }
    std::vector<BYTE> pixels(src.size());
    for (auto _ : state) {
        std::memcpy(pixels.data(), src.data(), src.size());
        benchmark::DoNotOptimize(velmora::RefineAlpha({pixels.data(), kW, kH, kW * 4}, 1.f));
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// The legacy keyer with a green key at tolerance 40, on a fresh copy per iteration.
void BM_LegacyChromaKey(benchmark::State& state) {
    IVOM_Picture* engine = GetPiPHost();
    CPicture* picture = static_cast<CPicture*>(engine);
    if (!picture->Velmora) {
        state.SkipWithError("libVelmora.so not beside the benchmark");
        ReleasePiPHost(engine);
        return;
    }
    const std::vector<BYTE> src = GreenScreen();
    std::vector<BYTE> pixels(src.size());
    for (auto _ : state) {
        std::memcpy(pixels.data(), src.data(), src.size());
        benchmark::DoNotOptimize(
            picture->ApplyLegacyChromaKey(pixels.data(), kW, kH, kW * 4, 0x00FF00, 40));
        benchmark::ClobberMemory();
    }
    Finish(state);
    ReleasePiPHost(engine);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyChromaKey)
    ->ArgsProduct({{velmora::kLevelPlain, velmora::kLevelAvx2}, {1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefineKeyedAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LegacyChromaKey)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed of the three mask resamplers fitting a 320 x 240 mask to a 960 x 540 layer, for each
// kernel variant the processor runs, beside a memcpy of the 960 x 540 mask in the same run:
// read a resampler's rate as a ratio to the copy's, or to the frame copy's (BM_Memcpy). Items
// are output mask pixels, bytes the output mask's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/MaskResample.h"

namespace {

constexpr int32_t kSrcW = 320, kSrcH = 240;
constexpr int32_t kDstW = 960, kDstH = 540;

std::vector<BYTE> Mask(int32_t w, int32_t h) {
    std::vector<BYTE> bytes(size_t(w) * h);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = BYTE(i * 2654435761u >> 24);
    return bytes;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * int64_t(kDstW) * kDstH);
    state.SetBytesProcessed(state.iterations() * int64_t(kDstW) * kDstH);
}

void BM_MemcpyMask(benchmark::State& state) {
    const std::vector<BYTE> src = Mask(kDstW, kDstH);
    std::vector<BYTE> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

// range(0): the level; range(1): the filter (0 Fast, 1 ResampleMask, 2 HQ).
void BM_ResampleMask(benchmark::State& state) {
    if (state.range(0) > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const std::vector<BYTE> src = Mask(kSrcW, kSrcH);
    std::vector<BYTE> dst(size_t(kDstW) * kDstH);
    const velmora::MaskSampling sampling{src.data(), kSrcW, kSrcH, kSrcW, 0, 0, kSrcW, kSrcH};
    const auto filter = static_cast<velmora::MaskFilter>(state.range(1));
    for (auto _ : state) {
        if (velmora::ResampleMaskBytes({dst.data(), kDstW, kDstH, kDstW}, sampling, filter,
                                       int32_t(state.range(0))) != S_OK) {
            state.SkipWithError("resample failed");
            return;
        }
        benchmark::ClobberMemory();
    }
    Finish(state);
}

using velmora::kLevelAvx2;
using velmora::kLevelPlain;

BENCHMARK(BM_MemcpyMask);
BENCHMARK(BM_ResampleMask)
    ->ArgNames({"level", "filter"})
    ->ArgsProduct({{kLevelPlain, kLevelAvx2}, {0, 1, 2}});

}  // namespace

// Speed of the three resizes (bilinear, area average, cubic: the module's Resample,
// ResampleReduce and ResampleHQ) on a full-HD frame halved each way, the reduction a host
// buffer goes through at import, for each kernel variant the processor runs, beside the frame
// copy (BM_Memcpy) in the same run. Items are source pixels, so the rate reads as pixels
// consumed per second; bytes are the source's.
#include <benchmark/benchmark.h>

#include <vector>

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Resample.h"

namespace {

constexpr int32_t kSrcW = 1920, kSrcH = 1080, kDstW = 960, kDstH = 540;

using ResizeFn = HRESULT (*)(const velmora::PixelArea&, const velmora::ConstPixelArea&, bool,
                             int32_t);

void RunResize(benchmark::State& state, ResizeFn resize) {
    const auto level = static_cast<int32_t>(state.range(0));
    if (level > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    std::vector<BYTE> src(size_t(kSrcW) * kSrcH * 4);
    for (size_t i = 0; i < src.size(); ++i) src[i] = BYTE(i * 2654435761u >> 24);
    std::vector<BYTE> dst(size_t(kDstW) * kDstH * 4);
    const velmora::ConstPixelArea from{src.data(), kSrcW, kSrcH, kSrcW * 4};
    const velmora::PixelArea to{dst.data(), kDstW, kDstH, kDstW * 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(resize(to, from, false, level));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSrcW) * kSrcH);
    state.SetBytesProcessed(state.iterations() * int64_t(kSrcW) * kSrcH * 4);
}

void BM_Resample(benchmark::State& state) { RunResize(state, velmora::ResampleBilinear); }
void BM_ResampleReduce(benchmark::State& state) { RunResize(state, velmora::ResampleAreaAverage); }
void BM_ResampleHQ(benchmark::State& state) { RunResize(state, velmora::ResampleCubic); }

BENCHMARK(BM_Resample)->ArgName("level")->Arg(velmora::kLevelPlain)->Arg(velmora::kLevelAvx2);
BENCHMARK(BM_ResampleReduce)->ArgName("level")->Arg(velmora::kLevelPlain)->Arg(velmora::kLevelAvx2);
BENCHMARK(BM_ResampleHQ)->ArgName("level")->Arg(velmora::kLevelPlain)->Arg(velmora::kLevelAvx2);

}  // namespace

// BM_Memcpy: a memcpy of one 1920 x 1080 BGRA frame, the measure every other figure of a
// benchmark binary is read against (bench/run.sh divides by it). Linked into each binary, so
// that the copy runs in the same process and repetitions as the work it is set beside.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int64_t kFramePixels = int64_t(1920) * 1080;

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> source(size_t(kFramePixels) * 4);
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 2654435761u >> 24);
    std::vector<uint8_t> frame(source.size());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFramePixels);
    state.SetBytesProcessed(state.iterations() * int64_t(frame.size()));
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

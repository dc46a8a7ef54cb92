// The free-form warp of a 960 x 540 photo-like picture into a leaning quad of about its own
// area with the coordinate map already built (the frame of a quad that did not move),
// beside the engine's turn of the same picture by 15 degrees (the rectangle's road) at each
// kernel level, in the same run. Rows are <row>/<candidate>; the turn is the peer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchFrames.h"
#include "render/warp/CFreeformPiP.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Transform.h"

namespace {

using bench::Frame;

constexpr int32_t kWidth = 960, kHeight = 540;
// One pixel more each way, as the face builder hands the padded source to the warp.
constexpr int32_t kDstWidth = 1000, kDstHeight = 600;

const Frame& Picture() {
    static const Frame frame = bench::MakeFrame(kWidth + 1, kHeight + 1);
    return frame;
}

void Warp(benchmark::State& state) {
    const Frame& src = Picture();
    std::vector<uint8_t> dst(size_t(kDstWidth) * kDstHeight * 4);
    CFreeformPiP warp;
    const float s[8] = {0, 0, kWidth + 1, 0, kWidth + 1, kHeight + 1, 0, kHeight + 1};
    // A quad whose area is within a few per cent of the picture's.
    const int32_t d[8] = {30, 10, 985, 45, 955, 590, 10, 545};
    warp.SetPoints(s, d, 4);
    warp.Render(src.pixels.data(), src.width, src.height, src.pitch(), dst.data(), kDstWidth,
                kDstHeight, kDstWidth * 4);
    for (auto _ : state) {
        warp.Render(src.pixels.data(), src.width, src.height, src.pitch(), dst.data(), kDstWidth,
                    kDstHeight, kDstWidth * 4);
        benchmark::ClobberMemory();
    }
    if (warp.MapBuilds() != 1) state.SkipWithError("the map was rebuilt between frames");
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void Turn(benchmark::State& state, int32_t level) {
    if (level > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const Frame& src = Picture();
    double c, s;
    velmora::TurnOf(15, &c, &s);
    const auto w = static_cast<int32_t>(std::fabs(c * kWidth) + std::fabs(s * kHeight));
    const auto h = static_cast<int32_t>(std::fabs(kWidth * s) + std::fabs(c * kHeight));
    std::vector<uint8_t> dst(size_t(w) * h * 4);
    velmora::TurnDraw draw{1, 1, 0, 0, false, false};
    draw.cosine = c;
    draw.sine = s;
    const velmora::ConstPixelArea from{src.pixels.data(), kWidth, kHeight, src.pitch()};
    const velmora::PixelArea to{dst.data(), w, h, w * 4};
    for (auto _ : state) {
        velmora::TransformPicture(to, from, draw, 0, h, level);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

BENCHMARK(Warp)->Name("quad_960x540_cached_map/engine_warp");
BENCHMARK_CAPTURE(Turn, plain, velmora::kLevelPlain)
    ->Name("quad_960x540_cached_map/turn_15deg_q1_plain");
BENCHMARK_CAPTURE(Turn, avx2, velmora::kLevelAvx2)
    ->Name("quad_960x540_cached_map/turn_15deg_q1_avx2");

}  // namespace

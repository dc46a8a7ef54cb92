// The motion blur of a full-HD frame's combined layer: a 960 x 540 photo-like picture turned
// by 15 degrees, with a 16-pixel margin each way for its border and shadow (about 1100 x 800;
// the label gives the size), blurred with 16 samples along a translation and along a turn,
// at each kernel level the processor runs, beside a memcpy of the layer's bytes in the same
// run. Rows are <row>/<candidate>, so bench/run.sh divides each engine figure by the copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchFrames.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/MotionBlur.h"
#include "siblings/velmora/Transform.h"

namespace {

constexpr int32_t kWidth = 960, kHeight = 540, kMargin = 16;
constexpr double kDegrees = 15;

struct Layer {
    int32_t width, height;
    std::vector<uint8_t> pixels;
};

// The turned picture centred in its bounding box plus the margin, transparent around it.
const Layer& CombinedLayer() {
    static const Layer layer = [] {
        double c, s;
        velmora::TurnOf(kDegrees, &c, &s);
        const bench::Frame src = bench::MakeFrame(kWidth, kHeight);
        Layer l;
        l.width = int32_t(std::fabs(c * kWidth) + std::fabs(s * kHeight)) + 2 * kMargin;
        l.height = int32_t(std::fabs(s * kWidth) + std::fabs(c * kHeight)) + 2 * kMargin;
        l.pixels.resize(size_t(l.width) * l.height * 4);
        const velmora::TurnDraw draw{1, 1, c, s, false, false};
        velmora::TransformPicture({l.pixels.data(), l.width, l.height, l.width * 4},
                                  {src.pixels.data(), src.width, src.height, src.pitch()}, draw, 0,
                                  l.height, velmora::CpuLevel());
        return l;
    }();
    return layer;
}

std::string SizeLabel(const Layer& l) {
    return std::to_string(l.width) + "x" + std::to_string(l.height);
}

void Copy(benchmark::State& state) {
    const Layer& layer = CombinedLayer();
    std::vector<uint8_t> dst(layer.pixels.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), layer.pixels.data(), dst.size());
        benchmark::ClobberMemory();
    }
    state.SetLabel(SizeLabel(layer));
    state.SetBytesProcessed(state.iterations() * int64_t(dst.size()));
}

void Blur(benchmark::State& state, const VelmoraMotionVector& vector, int32_t level) {
    if (level > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const Layer& layer = CombinedLayer();
    velmora::MotionPlan plan{};
    if (velmora::PlanMotionBlur(layer.width, layer.height, vector, &plan) != S_OK) {
        state.SkipWithError("vector refused");
        return;
    }
    std::vector<uint8_t> dst(size_t(plan.width) * plan.height * 4);
    const velmora::ConstPixelArea from{layer.pixels.data(), layer.width, layer.height,
                                       layer.width * 4};
    const velmora::PixelArea to{dst.data(), plan.width, plan.height, plan.width * 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::DrawMotionBlur(to, from, vector, plan, level));
        benchmark::ClobberMemory();
    }
    state.SetLabel(SizeLabel(layer) + " -> " + std::to_string(plan.width) + "x" +
                   std::to_string(plan.height));
    state.SetBytesProcessed(state.iterations() * int64_t(layer.pixels.size()));
}

const int kRegistered = [] {
    struct Row {
        const char* name;
        VelmoraMotionVector vector;
    };
    // A picture crossing the frame in about a second at 30 frames, and one turning a full
    // turn in about four.
    const Row rows[] = {{"motion_blur_translate_16", {1, 16, 64, 12, 1, 1, 0}},
                        {"motion_blur_turn_16", {1, 16, 0, 0, 1, 1, 3}}};
    for (const Row& r : rows) {
        const std::string row = r.name;
        benchmark::RegisterBenchmark((row + "/memcpy").c_str(), Copy)
            ->Unit(benchmark::kMillisecond);
        const auto engine = [&](const char* name, int32_t level) {
            benchmark::RegisterBenchmark((row + name).c_str(), [r, level](benchmark::State& s) {
                Blur(s, r.vector, level);
            })->Unit(benchmark::kMillisecond);
        };
        engine("/engine_plain", velmora::kLevelPlain);
        engine("/engine_avx2", velmora::kLevelAvx2);
    }
    return 0;
}();

}  // namespace

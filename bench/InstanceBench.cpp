// A render instance whose source is fixed and whose picture only moves, drawn through
// RenderInstanceFrame into a 1920 x 1080 BGRA frame, beside the main picture's frame of the
// same moving picture (RenderFrame, the frame benchmark's "moved" frame, bench/FrameSetups.h)
// and a copy of one frame, all in the same run. Neither road rebuilds a layer and both blend
// at fractional positions. The instance's figure is read against the main picture's
// (bench/instance_ratios.sh).
#include <benchmark/benchmark.h>

#include "BenchFrames.h"
#include "FrameSetups.h"
#include "VOM_Picture.h"

namespace {

using bench::FrameKind;
using bench::kFrameH;
using bench::kFrameW;

const bench::Frame& Picture() {
    static const bench::Frame picture = bench::MakeFrame(bench::kPictureW, bench::kPictureH);
    return picture;
}

// Frames of the moving picture, by the main road or as instance 0 drawn from the same pixels.
void RunMoving(benchmark::State& state, bool instance) {
    const bench::Engine engine =
        bench::MakeFrameEngine(FrameKind::Moved, 1, Picture().pixels.data());
    if (!engine || FAILED(engine->SetInstanceCount(1))) {
        state.SkipWithError("the engine refused the set-up");
        return;
    }
    bench::Frame frame = bench::MakeFrame(kFrameW, kFrameH);
    const auto draw = [&](int32_t step) {
        const float t = bench::FrameTime(FrameKind::Moved, step);
        return instance
                   ? engine->RenderInstanceFrame(Picture().pixels.data(), frame.pixels.data(), t, 0)
                   : engine->RenderFrame(frame.pixels.data(), t);
    };
    // The first frame prepares the source and builds the layers; the loop measures after it.
    if (FAILED(draw(0))) {
        state.SkipWithError("the first frame was not drawn");
        return;
    }
    int32_t step = 1;
    for (auto _ : state) {
        if (FAILED(draw(step))) {
            state.SkipWithError("a frame failed");
            return;
        }
        benchmark::ClobberMemory();
        step = step % (bench::kFrameSteps - 1) + 1;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}

void BM_MainMoved(benchmark::State& state) { RunMoving(state, false); }
void BM_InstanceMoved(benchmark::State& state) { RunMoving(state, true); }

BENCHMARK(BM_MainMoved)->Name("moved/main")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceMoved)->Name("moved/instance")->Unit(benchmark::kMillisecond);

}  // namespace

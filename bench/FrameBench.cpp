// Whole frames through the public interface, driven as a host drives the engine
// (bench/FrameSetups.h sets them up): RenderFrame per frame into the host's 1920 x 1080 BGRA
// frame, which is not restored between frames. Four kinds of frame, each with WorkerCount 1
// and 4, named <kind>/engine_w1 and <kind>/engine_w4: static, moved, turned and
// motion_blurred. Each frame row counts the allocations of a frame (bench/AllocationCount.h):
// the counters new, malloc, virtual and heap are per frame. Beside them, in the same run,
// BM_Memcpy (bench/FrameCopy.cpp) copies one frame, and turned/opencv does the turned frame's work
// with OpenCV on one thread when it is found (VOM_BENCH_OPENCV). A frame the engine refuses is
// reported through SkipWithError with its result code, never as a figure. bench/run.sh prints
// each figure against its target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VOM_Picture.h"
#include "bench/AllocationCount.h"
#include "bench/BenchFrames.h"
#include "bench/FrameSetups.h"

#ifdef VOM_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using bench::FrameKind;
using bench::kFrameH;
using bench::kFrameW;
using bench::kPictureH;
using bench::kPictureW;

const bench::Frame& Picture() {
    static const bench::Frame picture = bench::MakeFrame(kPictureW, kPictureH);
    return picture;
}

void SkipWithResult(benchmark::State& state, const char* what, HRESULT result) {
    char message[96];
    std::snprintf(message, sizeof message, "%s: 0x%08X%s", what, unsigned(result),
                  result == E_NOTIMPL ? " (E_NOTIMPL: a step is not built)" : "");
    state.SkipWithError(message);
}

void SetAllocationCounters(benchmark::State& state, const bench::AllocationCount& frames) {
    const auto perFrame = [](uint64_t count) {
        return benchmark::Counter(double(count), benchmark::Counter::kAvgIterations);
    };
    state.counters["new"] = perFrame(frames.news);
    state.counters["malloc"] = perFrame(frames.mallocs);
    state.counters["virtual"] = perFrame(frames.virtuals);
    state.counters["heap"] = perFrame(frames.heaps);
}

void RunFrames(benchmark::State& state, FrameKind kind, int32_t workers) {
    const bench::Engine engine = bench::MakeFrameEngine(kind, workers, Picture().pixels.data());
    if (!engine) {
        state.SkipWithError("the engine refused the set-up");
        return;
    }
    bench::Frame frame = bench::MakeFrame(kFrameW, kFrameH);
    // The first frame imports the host buffer; the loop measures frames after it. A frame
    // that draws nothing would measure nothing.
    RECT drawn{};
    const HRESULT first = engine->RenderFrame(frame.pixels.data(), bench::FrameTime(kind, 0));
    if (FAILED(first)) return SkipWithResult(state, "the first frame failed", first);
    if (FAILED(engine->GetDrawnRect(&drawn)) || drawn.right - drawn.left < kPictureW ||
        drawn.bottom - drawn.top < kPictureH) {
        state.SkipWithError("the first frame was not drawn");
        return;
    }
    int32_t step = 1;
    const bench::AllocationCount before = bench::AllocationsSoFar();
    for (auto _ : state) {
        const HRESULT result =
            engine->RenderFrame(frame.pixels.data(), bench::FrameTime(kind, step));
        if (FAILED(result)) return SkipWithResult(state, "RenderFrame failed", result);
        benchmark::ClobberMemory();
        step = step % (bench::kFrameSteps - 1) + 1;
    }
    SetAllocationCounters(state, bench::AllocationsSoFar() - before);
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
    state.SetBytesProcessed(state.iterations() * int64_t(kFrameW) * kFrameH * 4);
}

// A frame row's "0 allocations" means something only if the counters see allocations: one
// operator new and one malloc per iteration must read as exactly one of each.
void BM_AllocationCountersSelfCheck(benchmark::State& state) {
    const bench::AllocationCount before = bench::AllocationsSoFar();
    for (auto _ : state) {
        int* object = new int(1);
        benchmark::DoNotOptimize(object);
        void* block = std::malloc(64);
        benchmark::DoNotOptimize(block);
        std::free(block);
        delete object;
    }
    const bench::AllocationCount counted = bench::AllocationsSoFar() - before;
    const uint64_t iterations = state.iterations();
    if (counted.news != iterations || counted.mallocs != iterations)
        state.SkipWithError("the allocation counters missed allocations");
}
BENCHMARK(BM_AllocationCountersSelfCheck)->Name("allocation_counters/self_check");

#ifdef VOM_BENCH_OPENCV
// The turned frame's work in OpenCV on one thread: the picture turned by 15 degrees with cubic
// interpolation into its bounding box, the shadow's alpha blurred by three box passes whose
// radii add up to the shadow's radius (as the engine's blur does), and two alpha blends of
// 960 x 540 onto the frame, the shadow's and the face's.
void BM_TurnedOpenCv(benchmark::State& state) {
    cv::setNumThreads(1);
    const bench::Frame& picture = Picture();
    const cv::Mat source(kPictureH, kPictureW, CV_8UC4,
                         const_cast<uint8_t*>(picture.pixels.data()));
    const double radians = bench::kTurnDegrees * CV_PI / 180.0;
    const int turnedW =
        int(std::ceil(kPictureW * std::cos(radians) + kPictureH * std::sin(radians)));
    const int turnedH =
        int(std::ceil(kPictureW * std::sin(radians) + kPictureH * std::cos(radians)));
    cv::Mat turn =
        cv::getRotationMatrix2D({kPictureW / 2.0f, kPictureH / 2.0f}, -bench::kTurnDegrees, 1.0);
    turn.at<double>(0, 2) += (turnedW - kPictureW) / 2.0;
    turn.at<double>(1, 2) += (turnedH - kPictureH) / 2.0;

    bench::Frame frame = bench::MakeFrame(kFrameW, kFrameH);
    cv::Mat frameMat(kFrameH, kFrameW, CV_8UC4, frame.pixels.data());
    const cv::Rect face((kFrameW - kPictureW) / 2, (kFrameH - kPictureH) / 2, kPictureW, kPictureH);
    const int offset = int(bench::kShadowOffsetPixels);
    const cv::Rect shadowArea = face + cv::Point(offset, offset);
    const cv::Mat black(kPictureH, kPictureW, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    const int boxSize = 2 * (bench::kShadowBlurPixels / 3) + 1;
    const int margin = bench::kShadowBlurPixels;

    cv::Mat turned, alpha, shadowPlane, weights, rest;
    const auto blend = [&](const cv::Mat& layer, const cv::Mat& layerAlpha, double opacity,
                           const cv::Rect& where) {
        layerAlpha.convertTo(weights, CV_32F, opacity / 255.0);
        cv::subtract(cv::Scalar(1.0), weights, rest);
        cv::Mat target = frameMat(where);
        cv::blendLinear(layer, target, weights, rest, target);
    };
    for (auto _ : state) {
        cv::warpAffine(source, turned, turn, {turnedW, turnedH}, cv::INTER_CUBIC,
                       cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 0));
        cv::extractChannel(turned, alpha, 3);
        cv::copyMakeBorder(alpha, shadowPlane, margin, margin, margin, margin, cv::BORDER_CONSTANT,
                           cv::Scalar(0));
        for (int pass = 0; pass < 3; ++pass)
            cv::blur(shadowPlane, shadowPlane, {boxSize, boxSize}, {-1, -1}, cv::BORDER_CONSTANT);
        const cv::Rect middle((shadowPlane.cols - kPictureW) / 2,
                              (shadowPlane.rows - kPictureH) / 2, kPictureW, kPictureH);
        blend(black, shadowPlane(middle), bench::kShadowAlpha / 255.0, shadowArea);
        const cv::Rect faceMiddle((turnedW - kPictureW) / 2, (turnedH - kPictureH) / 2, kPictureW,
                                  kPictureH);
        cv::extractChannel(turned(faceMiddle), alpha, 3);
        blend(turned(faceMiddle), alpha, 1.0, face);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}
BENCHMARK(BM_TurnedOpenCv)->Name("turned/opencv")->Unit(benchmark::kMillisecond);
#endif

const int kRegistered = [] {
    struct Row {
        const char* name;
        FrameKind kind;
    };
    for (const Row& row :
         {Row{"static", FrameKind::Static}, Row{"moved", FrameKind::Moved},
          Row{"turned", FrameKind::Turned}, Row{"motion_blurred", FrameKind::MotionBlurred}})
        for (int32_t workers : {1, 4}) {
            const std::string name = std::string(row.name) + "/engine_w" + std::to_string(workers);
            benchmark::RegisterBenchmark(name.c_str(), [kind = row.kind,
                                                        workers](benchmark::State& s) {
                RunFrames(s, kind, workers);
            })->Unit(benchmark::kMillisecond);
        }
    return 0;
}();

}  // namespace

// The turn of a 960 x 540 photo-like picture by 15 degrees onto its turned bounding box, as
// the face layer sizes it, at each kernel level the processor runs, beside OpenCV's
// warpAffine of the same picture to the same size (VOM_BENCH_OPENCV; built in only when
// found). Rows are <row>/<candidate>, so bench/run.sh divides each engine figure by the
// peer of its row. OpenCV runs on one thread, as the engine's kernel does. BM_Memcpy, the frame
// copy, runs beside them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchFrames.h"
#include "bench/LayerSizes.h"
#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/Transform.h"

#ifdef VOM_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using bench::Frame;

constexpr int32_t kWidth = 960, kHeight = 540;
constexpr double kDegrees = 15;

bench::LayerSize TurnedBox() { return bench::TurnedBox(kWidth, kHeight, kDegrees); }

const Frame& Picture(bool softEdge) {
    static const Frame opaque = bench::MakeFrame(kWidth, kHeight);
    static const Frame soft = bench::MakeFrame(kWidth, kHeight, true);
    return softEdge ? soft : opaque;
}

void EngineTurn(benchmark::State& state, bool sharp, bool softEdge, int32_t level) {
    if (level > velmora::CpuLevel()) {
        state.SkipWithError("variant not supported by this processor");
        return;
    }
    const Frame& src = Picture(softEdge);
    const bench::LayerSize box = TurnedBox();
    std::vector<uint8_t> dst(size_t(box.width) * box.height * 4);
    velmora::TurnDraw draw{1, 1, 0, 0, sharp, false};
    velmora::TurnOf(kDegrees, &draw.cosine, &draw.sine);
    const velmora::ConstPixelArea from{src.pixels.data(), src.width, src.height, src.pitch()};
    const velmora::PixelArea to{dst.data(), box.width, box.height, box.width * 4};
    for (auto _ : state) {
        velmora::TransformPicture(to, from, draw, 0, box.height, level);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(box.width) * box.height);
    state.SetBytesProcessed(state.iterations() * int64_t(box.width) * box.height * 4);
}

#ifdef VOM_BENCH_OPENCV
// The same turn about the same centres (OpenCV's angles run counter-clockwise), corners
// transparent black.
void OpenCvTurn(benchmark::State& state, int interpolation, bool softEdge) {
    const Frame& src = Picture(softEdge);
    const bench::LayerSize box = TurnedBox();
    const cv::Mat from(src.height, src.width, CV_8UC4, const_cast<uint8_t*>(src.pixels.data()));
    cv::Mat to(box.height, box.width, CV_8UC4);
    cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(kWidth / 2.f, kHeight / 2.f), -kDegrees, 1);
    turn.at<double>(0, 2) += (box.width - kWidth) / 2.0;
    turn.at<double>(1, 2) += (box.height - kHeight) / 2.0;
    for (auto _ : state) {
        cv::warpAffine(from, to, turn, to.size(), interpolation, cv::BORDER_CONSTANT);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(box.width) * box.height);
}
#endif

const int kRegistered = [] {
    struct Row {
        const char* name;
        bool sharp, softEdge;
    };
    const Row rows[] = {{"turn_960x540_15deg_q3", true, false},
                        {"turn_960x540_15deg_q1", false, false},
                        {"turn_960x540_15deg_q3_soft_alpha", true, true},
                        {"turn_960x540_15deg_q1_soft_alpha", false, true}};
    for (const Row& r : rows) {
        const std::string row = r.name;
        const auto engine = [&](const char* name, int32_t level) {
            benchmark::RegisterBenchmark((row + name).c_str(), [r, level](benchmark::State& s) {
                EngineTurn(s, r.sharp, r.softEdge, level);
            });
        };
        engine("/engine_plain", velmora::kLevelPlain);
        engine("/engine_avx2", velmora::kLevelAvx2);
#ifdef VOM_BENCH_OPENCV
        const int interpolation = r.sharp ? cv::INTER_CUBIC : cv::INTER_LINEAR;
        benchmark::RegisterBenchmark(
            (row + (r.sharp ? "/opencv_cubic" : "/opencv_linear")).c_str(),
            [r, interpolation](benchmark::State& s) { OpenCvTurn(s, interpolation, r.softEdge); });
#endif
    }
#ifdef VOM_BENCH_OPENCV
    cv::setNumThreads(1);
#endif
    return 0;
}();

}  // namespace

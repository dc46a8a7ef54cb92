// Whole frames through the public interface, driven as a host drives the engine: GetPiPHost,
// SetOutput, the setters and keys, then RenderFrame per frame into the host's 1920 x 1080
// BGRA frame. The picture is a 960 x 540 host buffer placed at half the frame's width and
// height, with a border of 2 and a blurred shadow. Three kinds of frame:
//   static   no keys: every frame is the same, and the render cache serves it;
//   moved    position keys only: the centre moves by a fraction of a pixel each frame;
//   turned   turned by 15 degrees, with a size key that changes each frame, so that every
//            frame rebuilds its layers.
// Each runs with WorkerCount 1 and 4, named <kind>/engine_w1 and <kind>/engine_w4; beside
// them, in the same run, frame_copy/memcpy copies one frame, and turned/opencv does the turned
// frame's work with OpenCV on one thread when it is found (VOM_BENCH_OPENCV). bench/run.sh
// prints each figure against its target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "VOM_Picture.h"
#include "bench/BenchFrames.h"

#ifdef VOM_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int32_t kFrameW = 1920, kFrameH = 1080;
constexpr int32_t kPictureW = 960, kPictureH = 540;
constexpr float kTurnDegrees = 15.0f;
// The shadow record's radius and offsets are in units of a 320 x 240 frame: at 1080 rows the
// radius of 8 is 8 * 1080 / 240 = 36 pixels.
constexpr int32_t kShadowBlur = 8;
constexpr int32_t kShadowBlurPixels = kShadowBlur * kFrameH / 240;
constexpr uint8_t kShadowAlpha = 150;
constexpr float kShadowOffset = 7.0f;
// Frames step through the clip in this many steps and start again.
constexpr int32_t kSteps = 1000;

// The tracks of AddMotionKeyframe.
constexpr uint32_t kPositionTrack = 1;
constexpr uint32_t kSizeTrack = 2;
constexpr uint32_t kDegreeTrack = 16;

enum class Kind { Static, Moved, Turned };

struct EngineRelease {
    void operator()(IVOM_Picture* engine) const { ReleasePiPHost(engine); }
};
using Engine = std::unique_ptr<IVOM_Picture, EngineRelease>;

const bench::Frame& Picture() {
    static const bench::Frame picture = bench::MakeFrame(kPictureW, kPictureH);
    return picture;
}

bool AddKey(IVOM_Picture& engine, float t, MetaPosition position, uint32_t tracks) {
    return SUCCEEDED(engine.AddMotionKeyframe(t, &position, tracks, nullptr, nullptr, 0));
}

// An engine set up for `kind`, or null when a step fails (the benchmark then reports it).
Engine MakeEngine(Kind kind, int32_t workers) {
    Engine engine(GetPiPHost());
    if (!engine) return nullptr;
    MetaOutput output;
    engine->GetOutput(&output);
    output.Width = kFrameW;
    output.Height = kFrameH;
    output.Stride = kFrameW * 4;
    output.OutputAspectRatioX = 16;
    output.OutputAspectRatioY = 9;
    output.YUVFormat = 0;  // BGRA
    output.WorkerCount = workers;
    output.Duration = 3000;
    output.FrameRate = 30.0f;
    if (FAILED(engine->SetOutput(&output))) return nullptr;

    const bench::Frame& picture = Picture();
    const MetaBufferSource buffer{kPictureW, kPictureH, const_cast<BYTE*>(picture.pixels.data()),
                                  picture.pitch(), 1};
    MetaSource source;
    engine->GetSource(&source);
    source.Type = 3;  // a host buffer
    if (FAILED(engine->SetBufferSource(&buffer)) || FAILED(engine->SetSource(&source)))
        return nullptr;

    MetaBorder border;
    engine->GetBorder(&border);
    border.Enable = 1;
    border.Size = 2;
    MetaShadow shadow;
    engine->GetShadow(&shadow);
    shadow.EnableShape = 1;
    shadow.Color1 = shadow.Color2 = 0x000000;
    shadow.Alpha = kShadowAlpha;
    shadow.BlurRadius = kShadowBlur;
    shadow.OffsetX = shadow.OffsetY = kShadowOffset;
    if (FAILED(engine->SetBorder(&border)) || FAILED(engine->SetShadow(&shadow))) return nullptr;

    MetaPosition position;
    engine->GetPosition(&position);
    position.CenterX = position.CenterY = 0.5f;
    position.Width = position.Height = 0.5f;
    position.Degree = kind == Kind::Turned ? kTurnDegrees : 0.0f;
    position.Alpha = 255;
    if (FAILED(engine->SetPosition(&position))) return nullptr;
    bool keyed = true;
    if (kind == Kind::Moved) {
        // 0.4 of the width and 0.2 of the height over the clip: 0.77 and 0.22 pixels a frame.
        MetaPosition from = position, to = position;
        from.CenterX = 0.3f, from.CenterY = 0.4f;
        to.CenterX = 0.7f, to.CenterY = 0.6f;
        keyed = AddKey(*engine, 0.0f, from, kPositionTrack) &&
                AddKey(*engine, 1.0f, to, kPositionTrack);
    } else if (kind == Kind::Turned) {
        MetaPosition to = position;
        to.Width = to.Height = 0.52f;
        keyed = AddKey(*engine, 0.0f, position, kSizeTrack | kDegreeTrack) &&
                AddKey(*engine, 1.0f, to, kSizeTrack | kDegreeTrack);
    }
    return keyed ? std::move(engine) : nullptr;
}

void RunFrames(benchmark::State& state, Kind kind, int32_t workers) {
    const Engine engine = MakeEngine(kind, workers);
    if (!engine) {
        state.SkipWithError("the engine refused the set-up");
        return;
    }
    bench::Frame frame = bench::MakeFrame(kFrameW, kFrameH);
    // The first frame imports the host buffer; the loop measures frames after it. A frame
    // that draws nothing would measure nothing.
    RECT drawn{};
    if (FAILED(engine->RenderFrame(frame.pixels.data(), 0.0f)) ||
        FAILED(engine->GetDrawnRect(&drawn)) || drawn.right - drawn.left < kPictureW ||
        drawn.bottom - drawn.top < kPictureH) {
        state.SkipWithError("the first frame was not drawn");
        return;
    }
    int32_t step = 1;
    for (auto _ : state) {
        const float t = kind == Kind::Static ? 0.0f : float(step) / kSteps;
        if (FAILED(engine->RenderFrame(frame.pixels.data(), t))) {
            state.SkipWithError("RenderFrame failed");
            return;
        }
        benchmark::ClobberMemory();
        step = step % kSteps + 1;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}

void BM_FrameCopy(benchmark::State& state) {
    const bench::Frame source = bench::MakeFrame(kFrameW, kFrameH);
    std::vector<uint8_t> frame(source.pixels.size());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.pixels.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}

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
    const double radians = kTurnDegrees * CV_PI / 180.0;
    const int turnedW =
        int(std::ceil(kPictureW * std::cos(radians) + kPictureH * std::sin(radians)));
    const int turnedH =
        int(std::ceil(kPictureW * std::sin(radians) + kPictureH * std::cos(radians)));
    cv::Mat turn =
        cv::getRotationMatrix2D({kPictureW / 2.0f, kPictureH / 2.0f}, -kTurnDegrees, 1.0);
    turn.at<double>(0, 2) += (turnedW - kPictureW) / 2.0;
    turn.at<double>(1, 2) += (turnedH - kPictureH) / 2.0;

    bench::Frame frame = bench::MakeFrame(kFrameW, kFrameH);
    cv::Mat frameMat(kFrameH, kFrameW, CV_8UC4, frame.pixels.data());
    const cv::Rect face((kFrameW - kPictureW) / 2, (kFrameH - kPictureH) / 2, kPictureW, kPictureH);
    const int offset = int(kShadowOffset * kFrameH / 240);
    const cv::Rect shadowArea = face + cv::Point(offset, offset);
    const cv::Mat black(kPictureH, kPictureW, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    const int boxSize = 2 * (kShadowBlurPixels / 3) + 1;
    const int margin = kShadowBlurPixels;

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
        blend(black, shadowPlane(middle), kShadowAlpha / 255.0, shadowArea);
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

BENCHMARK(BM_FrameCopy)->Name("frame_copy/memcpy")->Unit(benchmark::kMillisecond);

const int kRegistered = [] {
    struct Row {
        const char* name;
        Kind kind;
    };
    for (const Row& row :
         {Row{"static", Kind::Static}, Row{"moved", Kind::Moved}, Row{"turned", Kind::Turned}})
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

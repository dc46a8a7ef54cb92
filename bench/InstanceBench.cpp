// A render instance whose source is fixed and whose picture only moves, drawn through
// RenderInstanceFrame into a 1920 x 1080 BGRA frame, beside the main picture's frame of the
// same moving picture (RenderFrame) and a copy of one frame, all in the same run. The
// picture is a 960 x 540 host buffer at half the frame's width and height with a border of 2
// and a blurred shadow; position keys move its centre by a fraction of a pixel each frame,
// so neither road rebuilds a layer and both blend at fractional positions. The instance's
// figure is read against the main picture's (bench/instance_ratios.sh).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "VOM_Picture.h"

namespace {

constexpr int32_t kFrameW = 1920, kFrameH = 1080;
constexpr int32_t kPictureW = 960, kPictureH = 540;
constexpr int32_t kSteps = 1000;  // frames step through the clip in this many steps
constexpr uint32_t kPositionTrack = 1;

struct EngineRelease {
    void operator()(IVOM_Picture* engine) const { ReleasePiPHost(engine); }
};
using Engine = std::unique_ptr<IVOM_Picture, EngineRelease>;

// Opaque BGRA with smooth gradients, so no run of the picture is uniform.
std::vector<uint8_t> Gradient(int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x + y) & 0xFF);
            p[3] = 255;
        }
    return pixels;
}

const std::vector<uint8_t>& Picture() {
    static const std::vector<uint8_t> picture = Gradient(kPictureW, kPictureH);
    return picture;
}

// The moving picture set up through the interface, with one render instance made from it;
// null when a step fails.
Engine MovingPicture() {
    Engine engine(GetPiPHost());
    if (!engine) return nullptr;
    MetaOutput output;
    engine->GetOutput(&output);
    output.Width = kFrameW;
    output.Height = kFrameH;
    output.Stride = kFrameW * 4;
    output.OutputAspectRatioX = 16;
    output.OutputAspectRatioY = 9;
    output.WorkerCount = 1;
    output.Duration = 3000;
    output.FrameRate = 30.0f;
    const MetaBufferSource buffer{kPictureW, kPictureH, const_cast<BYTE*>(Picture().data()),
                                  kPictureW * 4, 1};
    MetaSource source;
    engine->GetSource(&source);
    source.Type = 3;
    source.SrcFixed = 1;
    MetaBorder border;
    engine->GetBorder(&border);
    border.Enable = 1;
    border.Size = 2;
    MetaShadow shadow;
    engine->GetShadow(&shadow);
    shadow.EnableShape = 1;
    shadow.Alpha = 150;
    shadow.BlurRadius = 8;
    shadow.OffsetX = shadow.OffsetY = 7.0f;
    MetaPosition from;
    engine->GetPosition(&from);
    from.Width = from.Height = 0.5f;
    from.CenterX = 0.3f;
    from.CenterY = 0.4f;
    from.Alpha = 255;
    MetaPosition to = from;
    to.CenterX = 0.7f;
    to.CenterY = 0.6f;
    const bool ready =
        SUCCEEDED(engine->SetOutput(&output)) && SUCCEEDED(engine->SetBufferSource(&buffer)) &&
        SUCCEEDED(engine->SetSource(&source)) && SUCCEEDED(engine->SetBorder(&border)) &&
        SUCCEEDED(engine->SetShadow(&shadow)) && SUCCEEDED(engine->SetPosition(&from)) &&
        SUCCEEDED(engine->AddMotionKeyframe(0.0f, &from, kPositionTrack, nullptr, nullptr, 0)) &&
        SUCCEEDED(engine->AddMotionKeyframe(1.0f, &to, kPositionTrack, nullptr, nullptr, 0)) &&
        SUCCEEDED(engine->SetInstanceCount(1));
    return ready ? std::move(engine) : nullptr;
}

// Frames of the moving picture, by the main road or as instance 0.
void RunMoving(benchmark::State& state, bool instance) {
    const Engine engine = MovingPicture();
    if (!engine) {
        state.SkipWithError("the engine refused the set-up");
        return;
    }
    std::vector<uint8_t> frame = Gradient(kFrameW, kFrameH);
    const auto draw = [&](float t) {
        return instance ? engine->RenderInstanceFrame(Picture().data(), frame.data(), t, 0)
                        : engine->RenderFrame(frame.data(), t);
    };
    // The first frame prepares the source and builds the layers; the loop measures after it.
    if (FAILED(draw(0.0f))) {
        state.SkipWithError("the first frame was not drawn");
        return;
    }
    int32_t step = 1;
    for (auto _ : state) {
        if (FAILED(draw(float(step) / kSteps))) {
            state.SkipWithError("a frame failed");
            return;
        }
        benchmark::ClobberMemory();
        step = step % kSteps + 1;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}

void BM_MainMoved(benchmark::State& state) { RunMoving(state, false); }
void BM_InstanceMoved(benchmark::State& state) { RunMoving(state, true); }

void BM_FrameCopy(benchmark::State& state) {
    const std::vector<uint8_t> source = Gradient(kFrameW, kFrameH);
    std::vector<uint8_t> frame(source.size());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFrameW) * kFrameH);
}

BENCHMARK(BM_MainMoved)->Name("moved/main")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceMoved)->Name("moved/instance")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCopy)->Name("frame_copy/memcpy")->Unit(benchmark::kMillisecond);

}  // namespace

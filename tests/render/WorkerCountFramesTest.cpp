// Frames as a host drives them, rendered with 1, 2, 4 and 7 workers: the bands the work is
// cut into do not depend on the worker count, so every frame is the same bytes. The cases
// take each shared road: the cache blend of a still picture, the sub-pixel blend of a
// moving one, the turn of a picture that also changes size on every frame, and a turned,
// shadowed, blurred and translucent picture. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/EngineHandle.h"

namespace {

constexpr int32_t kW = 640;
constexpr int32_t kH = 360;
constexpr int32_t kPitch = kW * 4 + 12;
constexpr int32_t kPictureW = 320;
constexpr int32_t kPictureH = 180;

constexpr uint32_t kPositionTrack = 1;
constexpr uint32_t kSizeTrack = 2;
constexpr uint32_t kDegreeTrack = 16;

struct Key {
    float t;
    float centerX, centerY, size, degree;
};

struct FrameCase {
    const char* name;
    int32_t quality;
    bool translucent;  // the picture's own alpha varies and its opacity is below full
    bool shadow;       // a shadow, blurred, and a blurred face
    // One black colour at quality 2 or 3 blurs the shadow's alpha plane alone.
    COLORREF shadowColours[2];
    float stillDegree;  // the turn of a picture without keys
    std::vector<Key> keys;
    std::vector<float> times;
    int32_t borderType = -1;  // the border's type, -1 for none
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// A picture with detail in every row and column, so that a band drawn from the wrong rows
// or a blur cut at a band's edge would show; translucent pictures fade across.
std::vector<uint32_t> Picture(bool translucent) {
    std::vector<uint32_t> p(size_t(kPictureW) * kPictureH);
    for (int32_t y = 0; y < kPictureH; ++y)
        for (int32_t x = 0; x < kPictureW; ++x) {
            const uint32_t alpha = translucent ? uint32_t((x + 2 * y) % 256) : 255u;
            const uint32_t r = uint32_t(x * 7 + y) & 0xFF, g = uint32_t(y * 5 + x / 3) & 0xFF;
            const uint32_t b = ((x / 8 + y / 8) % 2) * 200u;
            p[size_t(y) * kPictureW + x] = alpha << 24 | r << 16 | g << 8 | b;
        }
    return p;
}

class WorkerCountFrames : public testing::TestWithParam<FrameCase> {
protected:
    // Every frame of the case, one after another, rendered by a new engine with `workers`.
    std::vector<BYTE> Frames(int32_t workers, uint32_t* poolWorkers) {
        const FrameCase& c = GetParam();
        EngineHandle engine;
        // The machine's own count would let a one-processor machine keep everything here.
        engine.picture()->ProcessorCount = 8;
        const std::vector<uint32_t> picture = Picture(c.translucent);
        const MetaBufferSource buffer{
            kPictureW, kPictureH, reinterpret_cast<BYTE*>(const_cast<uint32_t*>(picture.data())),
            kPictureW * 4, c.translucent ? 0 : 1};
        EXPECT_EQ(engine->SetBufferSource(&buffer), S_OK);
        MetaSource source;
        engine->GetSource(&source);
        source.Type = 3;
        source.UseAlpha = c.translucent;
        EXPECT_EQ(engine->SetSource(&source), S_OK);

        MetaOutput out;
        engine->GetOutput(&out);
        out.Width = kW;
        out.Height = kH;
        out.Stride = kPitch;
        out.OutputQuality = c.quality;
        out.UseSourceAlpha = 1;
        out.WorkerCount = workers;
        EXPECT_EQ(engine->SetOutput(&out), S_OK);

        if (c.shadow) {
            MetaShadow shadow;
            engine->GetShadow(&shadow);
            shadow.EnableShape = 1;
            shadow.Color1 = c.shadowColours[0];
            shadow.Color2 = c.shadowColours[1];
            shadow.Alpha = 170;
            shadow.BlurRadius = 9;
            shadow.OffsetX = shadow.OffsetY = 7.5f;
            EXPECT_EQ(engine->SetShadow(&shadow), S_OK);
            MetaFace face;
            engine->GetFace(&face);
            face.BlurRadius = 2;
            EXPECT_EQ(engine->SetFace(&face), S_OK);
        }

        if (c.borderType >= 0) {
            MetaBorder border;
            engine->GetBorder(&border);
            border.Enable = 1;
            border.Size = 4;
            border.BorderType = c.borderType;
            EXPECT_EQ(engine->SetBorder(&border), S_OK);
        }

        MetaPosition position;
        engine->GetPosition(&position);
        position.Width = position.Height = 0.5f;
        position.Degree = c.stillDegree;
        if (c.translucent) position.Alpha = 190;
        EXPECT_EQ(engine->SetPosition(&position), S_OK);
        for (const Key& key : c.keys) {
            position.CenterX = key.centerX;
            position.CenterY = key.centerY;
            position.Width = position.Height = key.size;
            position.Degree = key.degree;
            EXPECT_EQ(engine->AddMotionKeyframe(key.t, &position,
                                                kPositionTrack | kSizeTrack | kDegreeTrack, nullptr,
                                                nullptr, 0),
                      S_OK);
        }

        std::vector<BYTE> frames;
        std::vector<BYTE> frame(size_t(kPitch) * kH);
        for (float t : c.times) {
            // An opaque background with detail, so that every blend mixes something.
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kPitch; ++x)
                    frame[size_t(y) * kPitch + x] = x % 4 == 3 ? 255 : BYTE((x + 3 * y) % 251);
            EXPECT_EQ(engine->RenderFrame(frame.data(), t), S_OK) << "t " << t;
            RECT drawn{};
            engine->GetDrawnRect(&drawn);
            EXPECT_GT(drawn.right - drawn.left, kPictureW / 2) << "t " << t;
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        *poolWorkers = engine.picture()->ThreadPool.WorkerCount();
        return frames;
    }
};

TEST_P(WorkerCountFrames, EveryWorkerCountGivesTheSameBytes) {
    uint32_t poolWorkers = 0;
    const std::vector<BYTE> alone = Frames(1, &poolWorkers);
    EXPECT_EQ(poolWorkers, 0u) << "one worker keeps everything on the calling thread";
    for (int32_t workers : {2, 4, 7}) {
        const std::vector<BYTE> shared = Frames(workers, &poolWorkers);
        EXPECT_GE(poolWorkers, 1u) << workers << " workers: the work was not shared";
        EXPECT_LT(poolWorkers, uint32_t(workers)) << "the calling thread is one of the workers";
        EXPECT_TRUE(shared == alone) << workers << " workers";
    }
}

// clang-format off
const FrameCase kCases[] = {
    {"StillPictureServedFromTheCache", 1, false, false, {}, 0.f, {}, {0.2f, 0.6f}},
    {"MovedOnly", 2, false, false, {}, 0.f,
     {{0.f, 0.3f, 0.4f, 0.5f, 0.f}, {1.f, 0.7f, 0.55f, 0.5f, 0.f}}, {0.1f, 0.37f, 0.8f}},
    {"TurnedWithASizeKeyChangingEachFrame", 3, false, false, {}, 0.f,
     {{0.f, 0.5f, 0.5f, 0.45f, 15.f}, {1.f, 0.52f, 0.48f, 0.6f, 15.f}}, {0.15f, 0.5f, 0.85f}},
    {"TurnedShadowedBlurredTranslucent", 1, true, true, {0x203040, 0x605040}, 15.f, {}, {0.3f}},
    {"TurnedShadowedBlurredTranslucentMoving", 3, true, true, {0x203040, 0x605040}, 0.f,
     {{0.f, 0.45f, 0.5f, 0.5f, 15.f}, {1.f, 0.55f, 0.5f, 0.5f, 20.f}}, {0.25f, 0.75f}},
    {"TurnedBlackShadowBlurredAsAlphaTranslucentMoving", 3, true, true, {0, 0}, 0.f,
     {{0.f, 0.45f, 0.5f, 0.5f, 15.f}, {1.f, 0.55f, 0.5f, 0.5f, 20.f}}, {0.25f, 0.75f}},
    {"TurnedTranslucentWithAnInnerBorderChangingSize", 3, true, false, {}, 0.f,
     {{0.f, 0.5f, 0.5f, 0.45f, 15.f}, {1.f, 0.52f, 0.48f, 0.6f, 15.f}}, {0.15f, 0.85f}, 0},
    {"TurnedTranslucentWithAnOuterBorderChangingSize", 3, true, false, {}, 0.f,
     {{0.f, 0.5f, 0.5f, 0.45f, 15.f}, {1.f, 0.52f, 0.48f, 0.6f, 15.f}}, {0.15f, 0.85f}, 1},
    {"TurnedShadowedWithACentredBorderChangingSize", 3, false, true, {0x203040, 0x605040}, 0.f,
     {{0.f, 0.5f, 0.5f, 0.45f, 15.f}, {1.f, 0.52f, 0.48f, 0.6f, 15.f}}, {0.15f, 0.85f}, 2},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Frames, WorkerCountFrames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// The layer parts of the memory estimate and the categories they add up to, against sizes
// worked out by hand: the face of an upright rectangle, the largest of the motion keys
// whatever the current time, the categories that count nothing, and a total beyond 2^31
// bytes that keeps its true value.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/estimate/MemoryEstimate.h"
#include "tests/engine/estimate/EstimateSetup.h"
#include "tests/support/EngineHandle.h"

namespace {

using estimate_test::LayerBytes;
using estimate_test::Megabytes;
using estimate_test::PaddedBytes;

class LayerEstimate640 : public testing::Test {
protected:
    void SetUp() override {
        UseHostPicture(engine.get(), &pixels, 640, 360);
        estimate_test::SetSquareOutput(engine.get(), 640, 360);
        SetPositionSize(engine.get(), 1.0f, 1.0f);
    }
    std::vector<uint32_t> pixels = std::vector<uint32_t>(640 * 360, 0xFF204060u);
    EngineHandle engine;
    CPicture& p = *engine.picture();
};

TEST_F(LayerEstimate640, UprightFaceCountsItsFittedSourceAndLayer) {
    struct Case {
        const char* name;
        int32_t blurRadius;
        int32_t margin;  // radius x min(640 / 320, 360 / 240)
    };
    for (const Case c : {Case{"no blur", 0, 0}, Case{"blur 10", 10, 15}}) {
        p.Face.BlurRadius = c.blurRadius;
        RenderState sizes = InitialRenderState();
        int64_t bytes = -1;
        ASSERT_EQ(ComputeLayerBufferSizes(p, &bytes, &sizes), S_OK) << c.name;
        EXPECT_EQ(sizes.ScaledSource.Width, 640) << c.name;
        EXPECT_EQ(sizes.ScaledSource.Height, 360) << c.name;
        EXPECT_EQ(sizes.FaceLayer.StridePixels(), 640 + 2 * c.margin) << c.name;
        EXPECT_EQ(sizes.FaceLayer.Rows(), 360 + 2 * c.margin) << c.name;
        EXPECT_EQ(bytes,
                  PaddedBytes(640, 360) + 32 + (640 + 2 * c.margin) * 4 * (360 + 2 * c.margin))
            << c.name;
    }
    // Without a blur: (640 x 4 + 8) x 362 + 32 + 32 + 640 x 4 x 360.
    RenderState sizes = InitialRenderState();
    int64_t bytes = 0;
    p.Face.BlurRadius = 0;
    ComputeLayerBufferSizes(p, &bytes, &sizes);
    EXPECT_EQ(bytes, (640 * 4 + 8) * 362 + 32 + 32 + 640 * 4 * 360);
}

TEST_F(LayerEstimate640, CategoriesAddTheirParts) {
    // A plain picture: no mask, no effect, no scratch; the source is the 640 x 360 buffer.
    const int64_t source = PaddedBytes(640, 360);
    const int64_t layers = PaddedBytes(640, 360) + LayerBytes(640, 360, 0, false);
    struct Case {
        uint32_t category;
        int64_t bytes;
    };
    const Case cases[] = {{0, source + layers},
                          {1, source + layers},
                          {3, layers},
                          {8, layers},
                          {7, 0},
                          // No buffers of their own, no mask, no sequence, no such category.
                          {2, 0},
                          {4, 0},
                          {5, 0},
                          {6, 0},
                          {9, 0},
                          {0xFFFFFFFFu, 0}};
    for (const Case c : cases)
        EXPECT_EQ(engine->GetMemoryUsage(nullptr, c.category), Megabytes(c.bytes))
            << "category " << c.category;
}

TEST_F(LayerEstimate640, CategoriesWithoutBuffersStayZeroWhateverTheEffects) {
    p.Face.BlurRadius = 10;
    p.Border.Enable = 1;
    p.Border.Size = 4;
    p.Shadow.EnableShape = 1;
    p.Shadow.BlurRadius = 6;
    p.Reflection.Enable = 1;
    for (const uint32_t category : {2u, 4u, 5u, 6u, 12u})
        EXPECT_EQ(engine->GetMemoryUsage(nullptr, category), 0.0f) << "category " << category;
    EXPECT_GT(engine->GetMemoryUsage(nullptr, 3), 0.0f);
}

TEST_F(LayerEstimate640, BorderAndShadowLayersFollowTheFace) {
    // Scale 2 across, 1.5 down: sizes in 320 x 240 units become trunc(1.5 x size) pixels.
    p.Border.Enable = 1;
    p.Border.Size = 4;        // 6 pixels
    p.Border.BlurRadius = 2;  // 3 pixels
    p.Shadow.EnableBorder = 1;
    p.Shadow.BlurRadius = 4;  // 6 pixels
    RenderState sizes = InitialRenderState();
    const int64_t bytes = EstimateLayerBuffers(p, p.MotionBlurVector, &sizes).bytes;
    EXPECT_EQ(sizes.BorderLayer.StridePixels(), 640 + 12 + 6);
    EXPECT_EQ(sizes.BorderLayer.Rows(), 360 + 12 + 6);
    EXPECT_EQ(sizes.ShadowLayer.StridePixels(), 640 + 12 + 12);
    EXPECT_EQ(sizes.ShadowLayer.Rows(), 360 + 12 + 12);
    EXPECT_EQ(bytes, PaddedBytes(640, 360) + LayerBytes(640, 360, 0, false) +
                         LayerBytes(652, 372, 3, true) + LayerBytes(652, 372, 6, true));
}

TEST_F(LayerEstimate640, KeyedSearchTakesTheLargestKeyWhateverTheTime) {
    // Keys grow, then shrink; the equal last key does not replace the first.
    struct Key {
        float t, size;
    };
    for (const Key k : {Key{0.0f, 0.25f}, Key{0.4f, 0.5f}, Key{0.6f, 0.75f}, Key{1.0f, 0.5f}}) {
        const MetaPosition pos = SizedPosition(k.size, k.size);
        ASSERT_EQ(engine->AddMotionKeyframe(k.t, &pos, 0, nullptr, nullptr, 0), S_OK);
    }
    for (const float now : {0.0f, 0.5f, 1.0f}) {
        ASSERT_EQ(engine->ApplyMotionAtTime(now, 0, 0), S_OK);
        RenderState sizes = InitialRenderState();
        int64_t bytes = 0;
        ASSERT_EQ(ComputeLayerBufferSizes(p, &bytes, &sizes), S_OK);
        // A keyed picture is fitted to its exact size, whole pixels rounded up.
        EXPECT_EQ(sizes.ScaledSource.Width, 480) << now;
        EXPECT_EQ(sizes.ScaledSource.Height, 270) << now;
        EXPECT_EQ(sizes.FaceLayer.StridePixels(), 480) << now;
        EXPECT_EQ(sizes.FaceLayer.Rows(), 270) << now;
        EXPECT_EQ(bytes, PaddedBytes(480, 270) + LayerBytes(480, 270, 0, false)) << now;
    }
}

TEST_F(LayerEstimate640, EvaluatesIntoCopies) {
    const MetaPosition small = SizedPosition(0.25f, 0.25f), large = SizedPosition(0.75f, 0.5f);
    ASSERT_EQ(engine->AddMotionKeyframe(0.0f, &small, 0, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->AddMotionKeyframe(1.0f, &large, 0, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(engine->ApplyMotionAtTime(0.25f, 0, 0), S_OK);
    const MetaPosition position = p.MainView.Position;
    const Placement placement = p.MainView.Placement;
    for (const uint32_t category : {0u, 1u, 3u, 7u}) engine->GetMemoryUsage(nullptr, category);
    EXPECT_EQ(std::memcmp(&position, &p.MainView.Position, sizeof position), 0);
    EXPECT_EQ(std::memcmp(&placement, &p.MainView.Placement, sizeof placement), 0);
}

TEST(LayerEstimateTotal, AboveTwoGigabytesKeepsItsTrueValue) {
    // A face over a 16384 x 16384 frame and its shadow: every buffer within the picture
    // bound, together beyond 2^31 bytes.
    EngineHandle engine;
    estimate_test::SetSquareOutput(engine.get(), 16384, 16384);
    SetPositionSize(engine.get(), 1.0f, 1.0f);
    engine.picture()->Shadow.EnableShape = 1;
    engine.picture()->Shadow.BlurRadius = 0;
    const int64_t layers = PaddedBytes(16384, 16384) + LayerBytes(16384, 16384, 0, false) +
                           LayerBytes(16384, 16384, 0, true);
    ASSERT_GT(layers, int64_t{1} << 31);
    EXPECT_EQ(engine->GetMemoryUsage(nullptr, 3), Megabytes(layers));
    EXPECT_GT(engine->GetMemoryUsage(nullptr, 3), 3000.0f);
}

}  // namespace

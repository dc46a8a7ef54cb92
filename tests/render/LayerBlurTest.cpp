// The layer blurs: shared in bands between the calling thread and the pool, or whole on the
// calling thread, with the same bytes; a radius without whole pixels blurs nothing. Run
// under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <vector>

#include "tests/render/EffectLayerFixture.h"

namespace {

class LayerBlurTest : public EffectLayerTest {
protected:
    void SetUp() override {
        EffectLayerTest::SetUp();
        picture().ProcessorCount = 2;
        picture().Face.BlurRadius = 3;
        picture().Shadow.EnableShape = 1;
        picture().Shadow.BlurRadius = 4;
        picture().Shadow.Color1 = 0x102030;
        picture().Shadow.Color2 = 0x302010;
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 30; ++x)
                src_.SetPixel(
                    x, y, (x + y) % 7 == 0 ? 0x00000000u : 0xFF000000u | (x * 8) << 16 | (y * 12));
    }
    // The face and shadow buffers after a build with workerCount.
    std::vector<BYTE> Layers(int32_t workerCount) {
        picture().Output.WorkerCount = workerCount;
        EXPECT_EQ(BuildAll(src_.buffer(), TurnedPlacement(30, 20, 10.f)), S_OK);
        std::vector<BYTE> bytes;
        for (const LayerBuffer* layer : {&state().FaceLayer, &state().ShadowLayer}) {
            EXPECT_EQ(layer->Rect.right, layer->StridePixels());
            EXPECT_EQ(layer->Rect.bottom, layer->Rows());
            bytes.insert(bytes.end(), layer->Bits,
                         layer->Bits + size_t(layer->StridePixels()) * 4 * layer->Rows());
        }
        return bytes;
    }
    PaddedPicture src_{30, 20};
};

TEST_F(LayerBlurTest, PoolAndCallingThreadGiveTheSameLayers) {
    const std::vector<BYTE> alone = Layers(1);
    EXPECT_EQ(spy_.blurs, 2);
    EXPECT_EQ(spy_.blurBands, 0);
    EXPECT_EQ(Layers(2), alone);
    EXPECT_EQ(spy_.blurs, 2);
    // Both layers, each by its row phase and its column phase.
    EXPECT_GE(spy_.blurBands, 4);
}

TEST_F(LayerBlurTest, ARadiusWithoutWholePixelsSubmitsNothing) {
    picture().ScaleX = picture().ScaleY = 0.5f;
    picture().Face.BlurRadius = 1;
    picture().Shadow.EnableShape = 0;
    picture().Output.WorkerCount = 2;
    ASSERT_EQ(BuildAll(src_.buffer(), UprightPlacement(30, 20)), S_OK);
    EXPECT_EQ(state().FaceLayer.Margin, 0);
    EXPECT_EQ(spy_.blurs, 0);
    EXPECT_EQ(spy_.blurBands, 0);
    EXPECT_EQ(state().FaceLayer.Rect.right, 30) << "the layer is not widened";
}

}  // namespace

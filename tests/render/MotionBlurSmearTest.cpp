// The motion-blur layer builder over a stand-in image module (this test links only the
// layer builders): the module is handed square pixels and the movement measured on them, the
// smear comes back at the output's pixel width and offset, and every failure leaves the layer
// empty with no block held.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/PixelMemoryGrant.h"
#include "render/compose/MotionBlurSmear.h"
#include "tests/support/FailingPixelMemory.h"
#include "tests/support/VelmoraStub.h"

namespace {

constexpr uint32_t kCombinedPixel = 0xFF2040C0u;
constexpr uint32_t kSmearPixel = 0x80336699u;
constexpr uint32_t kStretchPixel = 0xC0112233u;

// Answers the bounds with a fixed growth and offset, draws kSmearPixel everywhere and
// stretches to kStretchPixel, recording what it was handed.
class SmearSpy final : public VelmoraStub {
public:
    struct Image {
        const BYTE* pixels;
        int32_t width, height, pitch;
    };
    struct Stretch {
        bool sharp;  // ResampleHQ rather than ResampleReduce
        int32_t srcWidth, srcHeight, dstWidth, dstHeight;
    };

    int32_t growX = 40, growY = 10, offsetX = -20, offsetY = -5;
    int32_t fixedWidth = 0, fixedHeight = 0;  // when not 0, the bounds' size whatever the source
    HRESULT boundsResult = S_OK, drawResult = S_OK, stretchResult = S_OK;

    std::vector<Image> boundsSources, drawSources;
    std::vector<float> boundsDx, drawDx;
    std::vector<Stretch> stretches;
    bool drawnOnClearedPixels = true;

    HRESULT GetMotionBlurBounds(const VelmoraImage* src, VelmoraImage* dst,
                                const VelmoraMotionVector* vector, int32_t* ox,
                                int32_t* oy) noexcept override {
        boundsSources.push_back({src->Pixels, src->Width, src->Height, src->Pitch});
        boundsDx.push_back(DxOf(vector));
        if (FAILED(boundsResult)) return boundsResult;
        dst->Width = fixedWidth ? fixedWidth : src->Width + growX;
        dst->Height = fixedHeight ? fixedHeight : src->Height + growY;
        *ox = offsetX;
        *oy = offsetY;
        return S_OK;
    }
    HRESULT DrawMotionBlur(const VelmoraImage* src, VelmoraImage* dst,
                           const VelmoraMotionVector* vector) noexcept override {
        drawSources.push_back({src->Pixels, src->Width, src->Height, src->Pitch});
        drawDx.push_back(DxOf(vector));
        if (FAILED(drawResult)) return drawResult;
        for (int32_t y = 0; y < dst->Height; ++y)
            for (int32_t x = 0; x < dst->Width; ++x) {
                BYTE* p = dst->Pixels + y * dst->Pitch + x * 4;
                uint32_t old;
                std::memcpy(&old, p, 4);
                drawnOnClearedPixels = drawnOnClearedPixels && old == 0;
                std::memcpy(p, &kSmearPixel, 4);
            }
        return S_OK;
    }
    HRESULT ResampleReduce(BYTE* dst, int32_t dw, int32_t dh, int32_t pitch, const BYTE*,
                           int32_t sw, int32_t sh, int32_t, uint32_t) override {
        return Stretched(false, dst, dw, dh, pitch, sw, sh);
    }
    HRESULT ResampleHQ(BYTE* dst, int32_t dw, int32_t dh, int32_t pitch, const BYTE*, int32_t sw,
                       int32_t sh, int32_t, uint32_t, uint32_t, uint32_t) override {
        return Stretched(true, dst, dw, dh, pitch, sw, sh);
    }

private:
    static float DxOf(const VelmoraMotionVector* vector) { return vector->Dx; }
    HRESULT Stretched(bool sharp, BYTE* dst, int32_t dw, int32_t dh, int32_t pitch, int32_t sw,
                      int32_t sh) {
        stretches.push_back({sharp, sw, sh, dw, dh});
        if (FAILED(stretchResult)) return stretchResult;
        for (int32_t y = 0; y < dh; ++y)
            for (int32_t x = 0; x < dw; ++x)
                std::memcpy(dst + y * pitch + x * 4, &kStretchPixel, 4);
        return S_OK;
    }
};

// A combined layer of one colour, where the combined builder would leave it relative to the
// face buffer.
CompositeBuffer Combined(int32_t width, int32_t height, RECT where) {
    CompositeBuffer c{};
    c.Base = platform::VirtualBlock::Allocate(size_t(width) * height * 4);
    c.Bits = c.Base.Get();
    c.Width = width;
    c.Height = height;
    c.Rect = where;
    for (int32_t i = 0; i < width * height; ++i) std::memcpy(c.Bits + i * 4, &kCombinedPixel, 4);
    return c;
}

MotionBlurLook Look(float pixelAspect, int32_t quality, float dx = 12.0f) {
    return {{1.0f, 16, dx, 3.0f, 1.0f, 1.0f, 0.0f}, pixelAspect, quality};
}

bool EveryPixelIs(const HeapCompositeBuffer& layer, uint32_t pixel) {
    for (int32_t i = 0; i < layer.Width * layer.Height; ++i)
        if (std::memcmp(layer.Bits + i * 4, &pixel, 4) != 0) return false;
    return true;
}

struct AspectCase {
    const char* name;
    float pixelAspect;
    int32_t quality;
    int32_t blurredWidth;  // the width the module is handed
    int32_t layerWidth;    // the smear's width back in output pixels
    int32_t left;          // the layer's left edge: the combined layer's 7 plus the offset
    int32_t stretches;
    bool sharp;
};

// The combined layer is 300 x 50 at (7, 9); the module grows the picture by 40 x 10 and
// puts the smear (-20, -5) from it.
const AspectCase kAspects[] = {
    // 720 x 576 at 4:3: pa = 2160 / 2304 = 0.9375; 300 / 0.9375 = 320; the smear is 360
    // wide, 337.5 output pixels, and starts trunc(-20 x 0.9375) = -18 pixels off.
    {"pal_sharp", 0.9375f, 3, 320, 337, 7 - 18, 2, true},
    {"pal_fast", 0.9375f, 0, 320, 337, 7 - 18, 2, false},
    {"pal_bilinear_quality", 0.9375f, 1, 320, 337, 7 - 18, 2, false},
    // Wide pixels: 300 / 1.5 = 200, the smear 240 wide, 360 output pixels, offset -30.
    {"wide", 1.5f, 2, 200, 360, 7 - 30, 2, true},
    // Square pixels: the combined layer itself, the offset unscaled.
    {"square", 1.0f, 3, 300, 340, 7 - 20, 0, false},
    // Only exactly 1 is square: trunc(300 / 1.0000001 + 0.5) = 300 still goes both ways.
    {"nearly_square", 1.0000001f, 3, 300, 340, 7 - 20, 2, true},
};

class SquarePixels : public testing::TestWithParam<AspectCase> {};

TEST_P(SquarePixels, TheModuleBlursSquarePixelsAndTheLayerComesBackInOutputPixels) {
    const AspectCase& c = GetParam();
    SmearSpy spy;
    const CompositeBuffer combined = Combined(300, 50, RECT{7, 9, 307, 59});
    HeapCompositeBuffer layer{};
    ASSERT_EQ(BuildSmearedLayer(&layer, combined, Look(c.pixelAspect, c.quality), spy), S_OK);

    ASSERT_EQ(spy.boundsSources.size(), 1u);
    ASSERT_EQ(spy.drawSources.size(), 1u);
    const SmearSpy::Image& blurred = spy.boundsSources[0];
    EXPECT_EQ(blurred.width, c.blurredWidth);
    EXPECT_EQ(blurred.height, 50);
    EXPECT_EQ(blurred.pitch, c.blurredWidth * 4);
    EXPECT_EQ(spy.drawSources[0].pixels, blurred.pixels);
    EXPECT_EQ(blurred.pixels == combined.Bits, c.stretches == 0);
    // The movement is measured on the pixels the module blurs.
    EXPECT_FLOAT_EQ(spy.boundsDx[0], 12.0f / c.pixelAspect);
    EXPECT_FLOAT_EQ(spy.drawDx[0], 12.0f / c.pixelAspect);
    EXPECT_TRUE(spy.drawnOnClearedPixels);

    ASSERT_EQ(spy.stretches.size(), static_cast<size_t>(c.stretches));
    if (c.stretches) {
        const SmearSpy::Stretch& in = spy.stretches[0];
        const SmearSpy::Stretch& out = spy.stretches[1];
        EXPECT_EQ(in.sharp, c.sharp);
        EXPECT_EQ(out.sharp, c.sharp);
        EXPECT_EQ(in.srcWidth, 300);
        EXPECT_EQ(in.dstWidth, c.blurredWidth);
        EXPECT_EQ(in.srcHeight, 50);
        EXPECT_EQ(in.dstHeight, 50);
        EXPECT_EQ(out.srcWidth, c.blurredWidth + 40);
        EXPECT_EQ(out.dstWidth, c.layerWidth);
        EXPECT_EQ(out.srcHeight, 60);
        EXPECT_EQ(out.dstHeight, 60);
    }
    EXPECT_EQ(layer.Width, c.layerWidth);
    EXPECT_EQ(layer.Height, 60);
    EXPECT_EQ(layer.Capacity, c.layerWidth * 60 * 4);
    EXPECT_EQ(layer.Requested, layer.Capacity);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(layer.Bits) % 32, 0u);
    EXPECT_EQ(layer.Bits, layer.Base.Get());
    const RECT expected{c.left, 9 - 5, c.left + c.layerWidth, 9 - 5 + 60};
    EXPECT_EQ(layer.Rect.left, expected.left);
    EXPECT_EQ(layer.Rect.top, expected.top);
    EXPECT_EQ(layer.Rect.right, expected.right);
    EXPECT_EQ(layer.Rect.bottom, expected.bottom);
    EXPECT_TRUE(EveryPixelIs(layer, c.stretches ? kStretchPixel : kSmearPixel));
}

INSTANTIATE_TEST_SUITE_P(Aspects, SquarePixels, testing::ValuesIn(kAspects),
                         [](const testing::TestParamInfo<AspectCase>& info) {
                             return std::string(info.param.name);
                         });

struct FailureCase {
    const char* name;
    float pixelAspect;
    void (*arrange)(SmearSpy& spy);
    long pixelBlocks;  // granted to the build; negative: no limit
    HRESULT expected;
};

const FailureCase kFailures[] = {
    {"bounds_refused", 1.0f, [](SmearSpy& s) { s.boundsResult = E_INVALIDARG; }, -1, E_INVALIDARG},
    {"bounds_refused_stretched", 0.9375f, [](SmearSpy& s) { s.boundsResult = E_INVALIDARG; }, -1,
     E_INVALIDARG},
    {"draw_refused", 1.0f, [](SmearSpy& s) { s.drawResult = E_FAIL; }, -1, E_FAIL},
    {"draw_refused_stretched", 0.9375f, [](SmearSpy& s) { s.drawResult = E_FAIL; }, -1, E_FAIL},
    {"stretch_refused", 0.9375f, [](SmearSpy& s) { s.stretchResult = E_INVALIDARG; }, -1,
     E_INVALIDARG},
    {"empty_bounds", 1.0f, [](SmearSpy& s) { s.fixedWidth = -4, s.fixedHeight = 8; }, -1, E_FAIL},
    // 40000 x 40000 pixels would be 6.4 GB: refused before the heap is asked.
    {"bounds_beyond_the_bound", 1.0f,
     [](SmearSpy& s) { s.fixedWidth = 40000, s.fixedHeight = 40000; }, -1, E_OUTOFMEMORY},
    {"no_block_for_the_smear", 1.0f, [](SmearSpy&) {}, 0, E_OUTOFMEMORY},
    {"no_block_for_square_pixels", 0.9375f, [](SmearSpy&) {}, 0, E_OUTOFMEMORY},
    {"no_block_for_the_stretched_smear", 0.9375f, [](SmearSpy&) {}, 1, E_OUTOFMEMORY},
    {"no_block_for_output_pixels", 0.9375f, [](SmearSpy&) {}, 2, E_OUTOFMEMORY},
};

class SmearFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SmearFailure, LeavesTheLayerEmptyWithNoBlockHeldAndTheNextBuildWorks) {
    const FailureCase& c = GetParam();
    const CompositeBuffer combined = Combined(300, 50, RECT{7, 9, 307, 59});
    // An earlier, smaller smear, whose block is too small to be kept.
    HeapCompositeBuffer layer{};
    {
        SmearSpy spy;
        const CompositeBuffer small = Combined(100, 20, RECT{0, 0, 100, 20});
        ASSERT_EQ(BuildSmearedLayer(&layer, small, Look(1.0f, 3), spy), S_OK);
    }
    ASSERT_NE(layer.Bits, nullptr);
    const long held = platform::LivePixelBlocks();
    SmearSpy spy;
    c.arrange(spy);
    const MotionBlurLook look = Look(c.pixelAspect, 3);
    const HRESULT hr = c.pixelBlocks < 0
                           ? BuildSmearedLayer(&layer, combined, look, spy)
                           : WithPixelBlocks(c.pixelBlocks, [&] {
                                 return BuildSmearedLayer(&layer, combined, look, spy);
                             });
    EXPECT_EQ(hr, c.expected);
    EXPECT_EQ(layer.Bits, nullptr);
    EXPECT_FALSE(layer.Base);
    EXPECT_EQ(layer.Width, 0);
    EXPECT_EQ(layer.Height, 0);
    EXPECT_EQ(layer.Capacity, 0);
    EXPECT_EQ(layer.Requested, 0);
    EXPECT_EQ(layer.Rect.right - layer.Rect.left, 0);
    // The earlier smear's block went, and nothing of the failed build stayed.
    EXPECT_EQ(platform::LivePixelBlocks(), held - 1);

    SmearSpy healthy;
    EXPECT_EQ(BuildSmearedLayer(&layer, combined, look, healthy), S_OK);
    EXPECT_GT(layer.Width, 0);
}

INSTANTIATE_TEST_SUITE_P(Failures, SmearFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

struct KeptCase {
    const char* name;
    float pixelAspect;
    long temporaries;  // blocks a smear takes besides its layer's
};

const KeptCase kKept[] = {{"square", 1.0f, 0}, {"narrow", 0.9375f, 2}};

class SmearBlock : public testing::TestWithParam<KeptCase> {};

TEST_P(SmearBlock, IsKeptWhileLargeEnough) {
    const KeptCase& c = GetParam();
    const CompositeBuffer combined = Combined(300, 50, RECT{7, 9, 307, 59});
    const MotionBlurLook look = Look(c.pixelAspect, 3);
    HeapCompositeBuffer layer{};
    SmearSpy spy;
    ASSERT_EQ(BuildSmearedLayer(&layer, combined, look, spy), S_OK);
    const BYTE* first = layer.Bits;
    const int32_t capacity = layer.Capacity;
    const long held = platform::LivePixelBlocks();
    // The same smear again, then a narrower one, each in the block the first took.
    for (int32_t grow : {40, 10}) {
        spy.growX = grow;
        const HRESULT hr = WithPixelBlocks(
            c.temporaries, [&] { return BuildSmearedLayer(&layer, combined, look, spy); });
        ASSERT_EQ(hr, S_OK) << grow;
        EXPECT_EQ(layer.Bits, first) << grow;
        EXPECT_EQ(layer.Capacity, capacity) << grow;
        EXPECT_EQ(layer.Requested, layer.Width * layer.Height * 4) << grow;
        EXPECT_TRUE(EveryPixelIs(layer, c.temporaries ? kStretchPixel : kSmearPixel)) << grow;
        EXPECT_EQ(platform::LivePixelBlocks(), held) << grow;
    }
    EXPECT_LT(layer.Requested, capacity);
    // A wider one needs a larger block.
    spy.growX = 80;
    ASSERT_EQ(BuildSmearedLayer(&layer, combined, look, spy), S_OK);
    EXPECT_GT(layer.Capacity, capacity);
    EXPECT_EQ(platform::LivePixelBlocks(), held);
}

INSTANTIATE_TEST_SUITE_P(Aspects, SmearBlock, testing::ValuesIn(kKept),
                         [](const testing::TestParamInfo<KeptCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MotionBlurSmear, ACombinedLayerWithoutPixelsIsRefused) {
    SmearSpy spy;
    HeapCompositeBuffer layer{};
    EXPECT_EQ(BuildSmearedLayer(&layer, CompositeBuffer{}, Look(1.0f, 3), spy), E_INVALIDARG);
    EXPECT_EQ(layer.Bits, nullptr);
    EXPECT_TRUE(spy.boundsSources.empty());
}

}  // namespace

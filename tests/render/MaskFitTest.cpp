// Fitting a mask to the layer: the stretch modes' letterbox and centre cut, each resampler's
// exact copy and constant mask, the stretch factors' part of the layer, the inset that leaves
// no pixel, and the hostile factors, all with the engine's own image module behind a spy
// that counts the resampler calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/layers/MaskBuffer.h"
#include "support/EngineHandle.h"
#include "tests/render/MaskSpy.h"

namespace {

// A mask image in test memory, padded as the loader pads it (Stride = Width + 2).
struct Mask {
    template <typename ValueAt>
    Mask(int32_t w, int32_t h, ValueAt valueAt) : bytes(size_t(w + 2) * (h + 2), 0) {
        record.Width = w;
        record.Height = h;
        record.Stride = w + 2;
        record.Bits = bytes.data() + record.Stride + 1;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) record.Bits[y * record.Stride + x] = valueAt(x, y);
    }
    std::vector<BYTE> bytes;
    MaskImageRecord record{};
};

Mask Constant(int32_t w, int32_t h, BYTE v) {
    return Mask(w, h, [v](int32_t, int32_t) { return v; });
}

enum class Filter { Fast, Bilinear, Best };

MaskFit FitWith(int32_t mode, Filter filter) {
    return {mode, 0, 1, 0, 1, 0, 1.0f, filter == Filter::Fast, filter == Filter::Best ? 3 : 2};
}

struct Fixture {
    EngineHandle engine;
    MaskSpy spy{engine.picture()->Velmora};
    MaskPlane plane{};

    HRESULT Fit(const Mask& mask, const MaskFit& fit, int32_t w = 200, int32_t h = 200) {
        return PrepareMaskBuffer(&plane, RECT{10, 20, 10 + w, 20 + h}, mask.record, fit, spy);
    }
    int At(int32_t x, int32_t y) const { return plane.Bits[y * plane.RowBytes + x]; }
    // The rows (or with columns, the columns) whose every value is v.
    bool RowsAre(int32_t from, int32_t to, int v) const {
        for (int32_t y = from; y <= to; ++y)
            for (int32_t x = 0; x < plane.Width; ++x)
                if (At(x, y) != v) return false;
        return true;
    }
};

const Filter kFilters[] = {Filter::Fast, Filter::Bilinear, Filter::Best};

TEST(MaskFitTest, FitInsideLetterboxesAWideMask) {
    for (const int32_t mode : {1, 3})
        for (const Filter filter : kFilters) {
            Fixture f;
            ASSERT_EQ(f.Fit(Constant(400, 100, 200), FitWith(mode, filter)), S_OK);
            EXPECT_EQ(f.plane.RowBytes, 200);
            EXPECT_TRUE(f.RowsAre(0, 74, 0)) << mode;
            EXPECT_TRUE(f.RowsAre(75, 124, 200)) << mode;
            EXPECT_TRUE(f.RowsAre(125, 199, 0)) << mode;
        }
}

TEST(MaskFitTest, FillCutsTheCentreOut) {
    // Columns 150 .. 249 are the centre of the 400 x 100 mask that fills a square layer.
    const Mask mask(400, 100, [](int32_t x, int32_t) -> BYTE {
        return x < 150 ? 10 : x >= 250 ? 30 : 20;
    });
    for (const Filter filter : kFilters) {
        Fixture f;
        ASSERT_EQ(f.Fit(mask, FitWith(2, filter)), S_OK);
        EXPECT_TRUE(f.RowsAre(0, 199, 20));
    }
}

TEST(MaskFitTest, EachResamplerCopiesASameSizeMaskAndKeepsAConstantOne) {
    const Mask pattern(200, 200, [](int32_t x, int32_t y) { return BYTE(x * 7 + y * 13); });
    for (const Filter filter : kFilters) {
        Fixture f;
        ASSERT_EQ(f.Fit(pattern, FitWith(0, filter)), S_OK);
        int wrong = 0;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 200; ++x) wrong += f.At(x, y) != BYTE(x * 7 + y * 13);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(f.spy.fast, filter == Filter::Fast ? 1 : 0);
        EXPECT_EQ(f.spy.best, filter == Filter::Best ? 1 : 0);

        Fixture g;
        ASSERT_EQ(g.Fit(Constant(37, 23, 123), FitWith(0, filter)), S_OK);
        EXPECT_TRUE(g.RowsAre(0, 199, 123));
    }
}

TEST(MaskFitTest, StretchFactorsPlaceTheMaskOnTheirPartOfTheLayer) {
    Fixture f;
    MaskFit fit = FitWith(0, Filter::Bilinear);
    fit.x0 = 0.25f;
    ASSERT_EQ(f.Fit(Constant(50, 50, 255), fit), S_OK);
    for (int32_t y = 0; y < 200; y += 7) {
        EXPECT_EQ(f.At(0, y), 0);
        EXPECT_EQ(f.At(49, y), 0);
        EXPECT_EQ(f.At(50, y), 255);
        EXPECT_EQ(f.At(199, y), 255);
    }
}

TEST(MaskFitTest, HostileFactorsCountAsTheWholeLayer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float factors[][4] = {{-1, 2, -1, 2}, {nan, 1, 0, nan}, {0.75f, 0.25f, 0.6f, 0.6f}};
    for (const auto& v : factors) {
        Fixture f;
        MaskFit fit = FitWith(0, Filter::Bilinear);
        fit.x0 = v[0];
        fit.x1 = v[1];
        fit.y0 = v[2];
        fit.y1 = v[3];
        ASSERT_EQ(f.Fit(Constant(50, 50, 90), fit, 64, 48), S_OK);
        EXPECT_TRUE(f.RowsAre(0, 47, 90)) << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
    }
}

TEST(MaskFitTest, AnInsetOfHalfTheLayerLeavesTheMaskZeroWithoutResampling) {
    Fixture f;
    MaskFit fit = FitWith(1, Filter::Bilinear);
    fit.blurPixels = 100;
    ASSERT_EQ(f.Fit(Constant(400, 100, 200), fit), S_OK);
    EXPECT_TRUE(f.RowsAre(0, 199, 0));
    EXPECT_EQ(f.spy.Resamples(), 0);
    EXPECT_EQ(f.spy.blurs, 0);

    // A smaller inset resamples, then blurs by it.
    fit.blurPixels = 3;
    ASSERT_EQ(f.Fit(Constant(400, 100, 200), fit), S_OK);
    EXPECT_EQ(f.spy.Resamples(), 1);
    EXPECT_EQ(f.spy.blurs, 1);
    EXPECT_EQ(f.At(100, 0), 0);
}

TEST(MaskFitTest, EmptyOrUnboundedLayersAreRefused) {
    Fixture f;
    const Mask mask = Constant(8, 8, 1);
    EXPECT_EQ(f.Fit(mask, FitWith(1, Filter::Fast), 0, 10), S_FALSE);
    EXPECT_EQ(f.Fit(mask, FitWith(1, Filter::Fast), 10, -1), S_FALSE);
    EXPECT_EQ(f.plane.Bits, nullptr);
    EXPECT_EQ(f.Fit(mask, FitWith(1, Filter::Fast), 40000, 10), E_OUTOFMEMORY);
    EXPECT_EQ(PrepareMaskBuffer(&f.plane, RECT{0, 0, 8, 8}, MaskImageRecord{},
                                FitWith(1, Filter::Fast), f.spy),
              E_INVALIDARG);
    EXPECT_EQ(f.spy.Resamples(), 0);
}

}  // namespace

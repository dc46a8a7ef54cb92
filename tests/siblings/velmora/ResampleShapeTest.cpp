// A long thin picture turned the other way round (32768 x 8 to 8 x 32768 and back) costs
// work in proportion to its pixels, not to the product of both lengths: without that the
// first shape alone would take billions of multiply-adds here. The values are worked out
// from a ramp along the long side: output position d averages source positions
// 4096 d .. 4096 d + 4095, whose grey levels x / 128 run from 32 d to 32 d + 31, 128 times
// each, so their mean 32 d + 15.5 rounds to 32 d + 16; along the short side it stays.
#include <gtest/gtest.h>

#include "siblings/velmora/ResizeTest.h"

namespace {

class ResampleShapeTest : public ResizeTest {};

constexpr int32_t kLong = 32768, kShort = 8;

TEST_F(ResampleShapeTest, LongThinPictureTurnsRoundInEitherDirection) {
    for (bool wide : {true, false}) {
        TestPicture src(wide ? kLong : kShort, wide ? kShort : kLong);
        for (int32_t y = 0; y < src.height; ++y)
            for (int32_t x = 0; x < src.width; ++x)
                src.SetPixel(x, y, OpaqueGrey(uint32_t((wide ? x : y) / 128)));
        TestPicture dst(src.height, src.width);
        for (Resize how : {Resize::Bilinear, Resize::AreaAverage}) {
            ASSERT_EQ(Run(how, dst, src), S_OK);
            for (int32_t y = 0; y < dst.height; ++y)
                for (int32_t x = 0; x < dst.width; ++x) {
                    const int32_t d = wide ? x : y;
                    ASSERT_EQ(dst.Pixel(x, y), OpaqueGrey(uint32_t(32 * d + 16)))
                        << (wide ? "wide" : "tall") << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace

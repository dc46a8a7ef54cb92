// A picture pushed row by row through the row resampler gives the bytes the whole-picture
// resampler gives for it, whichever pass goes first, for every filter and kernel variant.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "siblings/velmora/CpuLevel.h"
#include "siblings/velmora/NoisePicture.h"
#include "siblings/velmora/Resample.h"
#include "siblings/velmora/RowResampler.h"

namespace {

using velmora::AxisFilter;

struct Shape {
    int32_t srcW, srcH, dstW, dstH;
};

// Equal sizes, 2x and 4x reductions, strong reductions (long vertical runs held as source
// rows), enlargements, and wide short pictures made narrow and tall (the columns first).
const Shape kShapes[] = {
    {1, 1, 1, 1},
    {7, 5, 7, 5},
    {1, 1, 9, 5},
    {9, 5, 1, 1},
    {2, 2, 1, 1},
    {36, 14, 18, 7},
    {64, 40, 16, 10},
    {33, 19, 65, 40},
    {65, 40, 33, 19},
    {300, 97, 20, 6},
    {17, 300, 5, 3},
    {3, 3, 1, 2},
    {1000, 3, 37, 50},
    {200, 6, 40, 30},
    {16, 7, 48, 5},
    {64, 7, 24, 5},
    {8, 400, 50, 2},
    {19, 23, 18, 22},
    {5, 64, 5, 9},
    {6, 9, 6, 31},
    // Extreme reductions, summed into running totals, with odd factors and both pass orders.
    {3, 16384, 3, 3},
    {2, 32768, 1, 1},
    {4, 9999, 2, 7},
    {301, 4099, 3, 5},
    {5, 3001, 4, 13},
};

// Pushes src's rows one at a time, and checks that each output row is complete no later
// than the whole picture is in.
HRESULT PushRows(velmora::RowResampler& resampler, const TestPicture& src) {
    for (int32_t y = 0; y < src.height; ++y) {
        std::memcpy(resampler.NextRow(), src.at(0, y), static_cast<size_t>(src.width) * 4);
        resampler.Push();
    }
    return resampler.Complete() ? S_OK : E_FAIL;
}

TEST(RowResamplerTest, GivesTheBytesOfTheWholePictureResampler) {
    const AxisFilter filters[] = {AxisFilter::Area, AxisFilter::Linear, AxisFilter::Cubic};
    uint32_t seed = 500;
    for (const Shape& s : kShapes)
        for (AxisFilter columns : filters)
            for (AxisFilter rows : filters)
                for (bool ignoreAlpha : {false, true}) {
                    ++seed;
                    const TestPicture src = Noise(s.srcW, s.srcH, seed, seed % 2 ? 8 : 0);
                    for (int32_t level : {velmora::kLevelPlain, velmora::CpuLevel()}) {
                        TestPicture whole(s.dstW, s.dstH, 4), streamed(s.dstW, s.dstH, 8);
                        ASSERT_EQ(velmora::ResampleSeparable(Area(whole), Area(src), ignoreAlpha,
                                                             level, columns, rows),
                                  S_OK);
                        velmora::RowResampler resampler;
                        ASSERT_EQ(resampler.Start(Area(streamed), s.srcW, s.srcH, ignoreAlpha,
                                                  level, columns, rows),
                                  S_OK);
                        ASSERT_EQ(PushRows(resampler, src), S_OK);
                        for (int32_t y = 0; y < s.dstH; ++y)
                            ASSERT_EQ(0, std::memcmp(whole.at(0, y), streamed.at(0, y),
                                                     static_cast<size_t>(s.dstW) * 4))
                                << s.srcW << "x" << s.srcH << " to " << s.dstW << "x" << s.dstH
                                << " filters " << int(columns) << int(rows) << " level " << level
                                << " row " << y;
                        // The row padding is left alone.
                        for (int32_t y = 0; y < s.dstH; ++y)
                            for (int32_t b = s.dstW * 4; b < streamed.pitch; ++b)
                                ASSERT_EQ(streamed.at(0, y)[b], TestPicture::kRowPadding);
                    }
                }
}

// A resampler started again for other sizes forgets the rows of the last picture.
TEST(RowResamplerTest, StartsAfreshForEachPicture) {
    velmora::RowResampler resampler;
    TestPicture out(10, 6), expected(10, 6);
    for (const Shape& s : {Shape{40, 30, 10, 6}, Shape{23, 61, 10, 6}, Shape{10, 6, 10, 6}}) {
        const TestPicture src = Noise(s.srcW, s.srcH, uint32_t(s.srcH));
        ASSERT_EQ(velmora::ResampleSeparable(Area(expected), Area(src), false, velmora::CpuLevel(),
                                             AxisFilter::Area, AxisFilter::Area),
                  S_OK);
        ASSERT_EQ(resampler.Start(Area(out), s.srcW, s.srcH, false, velmora::CpuLevel(),
                                  AxisFilter::Area, AxisFilter::Area),
                  S_OK);
        ASSERT_EQ(PushRows(resampler, src), S_OK);
        EXPECT_EQ(out.bytes, expected.bytes) << s.srcW << "x" << s.srcH;
    }
}

// How far a child's peak memory rises above what it starts with (the parent's pages, and a
// sanitizer's own memory) while it streams a `height`-row picture of `width` pixels, every
// row the same noise, into `dstWidth` x `dstHeight`; -1 when the child fails.
long PeakRiseKbOfStreaming(int32_t width, int32_t height, int32_t dstWidth, int32_t dstHeight) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const TestPicture row = Noise(width, 1, 7);
        TestPicture out(dstWidth, dstHeight);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long start = usage.ru_maxrss;
        velmora::RowResampler resampler;
        bool ok = resampler.Start(Area(out), width, height, false, velmora::CpuLevel(),
                                  AxisFilter::Area, AxisFilter::Area) == S_OK;
        for (int32_t y = 0; ok && y < height; ++y) {
            std::memcpy(resampler.NextRow(), row.at(0, 0), static_cast<size_t>(width) * 4);
            resampler.Push();
        }
        getrusage(RUSAGE_SELF, &usage);
        const long rise = ok && resampler.Complete() ? usage.ru_maxrss - start : -1;
        _exit(write(channel[1], &rise, sizeof rise) == sizeof rise ? 0 : 1);
    }
    close(channel[1]);
    long rise = -1;
    if (child < 0 || read(channel[0], &rise, sizeof rise) != sizeof rise) rise = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return rise;
}

// A very tall picture made a few rows tall keeps a bounded number of rows, not the picture:
// holding its rows would take 128 MiB (the rows kept wide) or the lines of every tap.
TEST(RowResamplerTest, AStrongReductionHoldsABoundedNumberOfRows) {
    constexpr long kRiseLimitKb = 32 * 1024;
    struct Case {
        int32_t width, height, dstWidth, dstHeight;
    };
    for (const Case& c :
         {Case{2048, 16384, 2048, 3}, Case{2048, 32768, 1024, 1}, Case{8192, 16384, 3, 3}}) {
        const long rise = PeakRiseKbOfStreaming(c.width, c.height, c.dstWidth, c.dstHeight);
        EXPECT_GE(rise, 0) << c.width << "x" << c.height;
        EXPECT_LT(rise, kRiseLimitKb)
            << c.width << "x" << c.height << " to " << c.dstWidth << "x" << c.dstHeight;
    }
}

}  // namespace

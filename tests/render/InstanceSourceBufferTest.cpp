// A render instance's working picture: the size the output quality keeps it at, the ring
// around it, its flips and its alpha, and what it leaves of the picture's own records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/EngineHandle.h"
#include "tests/support/EngineSetup.h"

namespace {

// Prepares the working buffer of one instance from small host pictures and reads the result back
// byte for byte. A test points the instance at its pixels with Host, calls PrepareSourceBuffer or
// PrepareSourceBufferOnce, then looks at the buffer, at single pixels through Ring, or at the
// instance's size and region. Host stores a raw pointer into the host vector, so it has to be
// called again after the vector is refilled. It also replaces the whole BufferSource record, so
// changes to single fields come after it.
class InstanceSource : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(p.Velmora, nullptr);
        std::vector<uint32_t> none(1, 0);
        // The vector none ends with SetUp, so a test has to supply its own pixels through Host
        // before it prepares anything.
        UseHostPicture(engine.get(), &none, 1, 1);
        ASSERT_EQ(engine->SetInstanceCount(1), S_OK);
    }
    // The instance's host buffer: width x height pixels of `pixel`, rows packed.
    void Host(int32_t width, int32_t height, uint32_t pixel = 0xFF808080u) {
        host.assign(size_t(width) * height, pixel);
        // The type of the third argument picks the overload: width * 4 is signed and reaches the
        // stride version below, while an unsigned value is taken as a pixel and refills the
        // vector.
        Host(width, height, width * 4);
    }
    void Host(int32_t width, int32_t height, int32_t stride) {
        instance().View.BufferSource = {width, height, reinterpret_cast<BYTE*>(host.data()), stride,
                                        0};
    }
    RenderInstance& instance() { return p.Instances[0]; }
    const SourceWorkingBuffer& buffer() { return instance().View.SourceBuffer; }
    // Pixel (x, y) of the buffer counted from the ring's top-left corner.
    uint32_t Ring(int32_t x, int32_t y) {
        // Aligned points at the ring's corner and a row is the picture's width plus two pixels, so
        // picture pixel (0, 0) is Ring(1, 1).
        uint32_t v;
        std::memcpy(&v, buffer().Aligned + y * buffer().RowBytes() + x * 4, 4);
        return v;
    }

    EngineHandle engine;
    CPicture& p = *engine.picture();
    std::vector<uint32_t> host;
};

TEST_F(InstanceSource, WorkingSizeByOutputQuality) {
    struct Case {
        int32_t Quality, OutW, OutH, HostW, HostH, W, H;
    };
    // Quality 3 fits the picture into the output with its shape kept: 1000 x 2000 is scaled by 360
    // / 2000 to 180 x 360. Quality 2 works from twice the output, 1280 x 720, yet 1200 x 1000
    // stays as it is. Qualities 1 and 0 keep the host's size. In the last case the width would be
    // 0.641 of a pixel and comes out as 1, not 0.
    const Case cases[] = {
        {3, 640, 360, 1920, 1080, 640, 360},   {3, 640, 360, 1000, 2000, 180, 360},
        {2, 640, 360, 1920, 1080, 1280, 720},  {2, 640, 360, 1200, 1000, 1200, 1000},
        {1, 640, 360, 1920, 1080, 1920, 1080}, {0, 640, 360, 1920, 1080, 1920, 1080},
        {0, 64, 36, 100, 50, 100, 50},         {3, 640, 1, 641, 1000, 1, 1},
    };
    for (const Case& c : cases) {
        p.Output.OutputQuality = c.Quality;
        p.Output.Width = c.OutW;
        p.Output.Height = c.OutH;
        Host(c.HostW, c.HostH);
        ASSERT_EQ(p.PrepareSourceBuffer(0, &instance()), S_OK) << c.HostW << "x" << c.HostH;
        EXPECT_EQ(buffer().Width, c.W) << c.Quality << ": " << c.HostW << "x" << c.HostH;
        EXPECT_EQ(buffer().Height, c.H) << c.Quality << ": " << c.HostW << "x" << c.HostH;
        EXPECT_EQ(buffer().RowBytes(), c.W * 4 + 8);
    }
}

TEST_F(InstanceSource, RingAndFlipsOfANinePixelPicture) {
    // a b c / d e f / g h i
    const uint32_t a = 0xFF000001, b = 0xFF000002, c = 0xFF000003, d = 0xFF000004, e = 0xFF000005,
                   f = 0xFF000006, g = 0xFF000007, h = 0xFF000008, i = 0xFF000009;
    host = {a, b, c, d, e, f, g, h, i};
    struct Case {
        int32_t Flip;
        uint32_t Grid[5][5];
    };
    // Flip 1 reverses the rows and flip 2 the columns. The ring repeats the nearest edge pixel of
    // the flipped picture, so the top-left corner is a, then g, then c.
    const Case cases[] = {
        {0, {{a, a, b, c, c}, {a, a, b, c, c}, {d, d, e, f, f}, {g, g, h, i, i}, {g, g, h, i, i}}},
        {1, {{g, g, h, i, i}, {g, g, h, i, i}, {d, d, e, f, f}, {a, a, b, c, c}, {a, a, b, c, c}}},
        {2, {{c, c, b, a, a}, {c, c, b, a, a}, {f, f, e, d, d}, {i, i, h, g, g}, {i, i, h, g, g}}},
    };
    for (const Case& k : cases) {
        // 12 is the stride of three pixels; being signed, it leaves the nine pixels in place.
        Host(3, 3, 12);
        instance().View.Source.DrawFlipType = k.Flip;
        ASSERT_EQ(p.PrepareSourceBuffer(1, &instance()), S_OK);
        ASSERT_EQ(buffer().Width, 3);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(Ring(x, y), k.Grid[y][x])
                    << "flip " << k.Flip << " at (" << x << ", " << y << ")";
    }
}

TEST_F(InstanceSource, AlphaIsForcedUnlessThePictureUsesItAndTheHostDoesNotFill) {
    struct Case {
        BOOL UseAlpha, FillAlpha;
        uint32_t Pixel;
    };
    const Case cases[] = {
        {0, 0, 0xFF112233u},
        {0, 1, 0xFF112233u},
        {1, 0, 0x40112233u},
        {1, 1, 0xFF112233u},
    };
    for (const Case& c : cases) {
        Host(4, 2, 0x40112233u);
        instance().View.BufferSource.FillAlpha = c.FillAlpha;
        p.MainView.Source.UseAlpha = c.UseAlpha;
        ASSERT_EQ(p.PrepareSourceBufferOnce(&instance()), S_OK);
        EXPECT_EQ(buffer().SourceFrameValid, 1u);
        // Covers the 4 x 2 picture and its ring, 6 x 4 pixels, since the ring must carry the same
        // alpha as the picture.
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 6; ++x)
                EXPECT_EQ(Ring(x, y), c.Pixel) << c.UseAlpha << c.FillAlpha;
    }
}

TEST_F(InstanceSource, HostSizeStaysWithTheInstance) {
    p.DecodedWidth = 77;
    p.DecodedHeight = 55;
    // Sixty pixels are 240 bytes, enough for six rows of 39. Each row holds 36 bytes of pixels and
    // 3 of padding, so the rows have to be stepped in bytes.
    host.assign(10 * 6, 0xFF0000FFu);
    Host(9, 6, 39);  // a stride that is not a whole number of pixels
    // A zero aspect ratio is filled in from the host's size, here 9 : 6.
    instance().View.Source.SrcAspectRatioX = 0;
    ASSERT_EQ(p.PrepareSourceBuffer(1, &instance()), S_OK);
    EXPECT_EQ(instance().HostWidth, 9);
    EXPECT_EQ(instance().HostHeight, 6);
    EXPECT_EQ(instance().View.Source.SrcAspectRatioX, 9);
    EXPECT_EQ(instance().View.Source.SrcAspectRatioY, 6);
    EXPECT_EQ(p.DecodedWidth, 77);
    EXPECT_EQ(p.DecodedHeight, 55);
    // Without a region of its own the instance shows the whole host picture.
    EXPECT_EQ(instance().View.Region.Enabled, 0u);
    EXPECT_EQ(instance().View.Region.Region.Right, 9);
    EXPECT_EQ(instance().View.Region.Region.Bottom, 6);
    EXPECT_EQ(instance().View.Region.RectF.Right, 9.0f);
}

TEST_F(InstanceSource, RegionFollowsAReducedPicture) {
    p.Output.OutputQuality = 3;
    p.Output.Width = 40;
    p.Output.Height = 20;
    Host(160, 80);
    instance().View.Region.Enabled = 1;
    // The region is given in host pixels. The picture shrinks from 160 x 80 to 40 x 20, so RectF
    // becomes a quarter of it, (10, 5)-(30, 15), while Region keeps the host's numbers.
    instance().View.Region.Region = {40, 20, 120, 60, 0.0f};
    ASSERT_EQ(p.PrepareSourceBuffer(1, &instance()), S_OK);
    ASSERT_EQ(buffer().Width, 40);
    EXPECT_EQ(instance().View.Region.RectF.Left, 10.0f);
    EXPECT_EQ(instance().View.Region.RectF.Top, 5.0f);
    EXPECT_EQ(instance().View.Region.RectF.Right, 30.0f);
    EXPECT_EQ(instance().View.Region.RectF.Bottom, 15.0f);
    EXPECT_EQ(instance().View.Region.Region.Right, 120);
}

TEST_F(InstanceSource, SameSizeAgainKeepsItsBlock) {
    Host(32, 16);
    ASSERT_EQ(p.PrepareSourceBuffer(1, &instance()), S_OK);
    const BYTE* block = buffer().Base.Get();
    // A 16 x 16 picture fits in the block taken for 32 x 16, so only the recorded size changes.
    Host(16, 16);
    ASSERT_EQ(p.PrepareSourceBuffer(1, &instance()), S_OK);
    EXPECT_EQ(buffer().Base.Get(), block);
    EXPECT_EQ(buffer().Width, 16);
}

TEST_F(InstanceSource, WhatCannotBePreparedLeavesItInvalid) {
    Host(4, 4);
    // Set to 1 beforehand so that the refused call has to clear it.
    instance().View.SourceBuffer.SourceFrameValid = 1;
    p.MainView.Source.Type = 1;
    EXPECT_EQ(p.PrepareSourceBufferOnce(&instance()), E_INVALIDARG);
    EXPECT_EQ(buffer().SourceFrameValid, 0u);
    // Type 3 is accepted again, which leaves the null pixel pointer as the cause of the next
    // failure.
    p.MainView.Source.Type = 3;
    instance().View.BufferSource.Bits = nullptr;
    EXPECT_EQ(p.PrepareSourceBufferOnce(&instance()), E_FAIL);
    EXPECT_EQ(buffer().SourceFrameValid, 0u);
    EXPECT_EQ(p.PrepareSourceBufferOnce(nullptr), E_POINTER);
    EXPECT_EQ(p.PrepareSourceBuffer(1, nullptr), E_POINTER);
}

}  // namespace

// Blending a rectangle of a buffer into a frame: the arithmetic of each blend variant in
// both pixel layouts, and where the rectangle lands. Expected pixels are worked out by
// hand from the blend rules; AYUV ones from the BT.601 full-range matrix in doubles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/compose/BlendVariant.h"
#include "tests/render/LayerFixtures.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/GuardedFrame.h"
#include "tests/support/Sentinel.h"
#include "tests/support/VelmoraStub.h"

namespace {

// Copies the bytes because a row may start at an address that is not a multiple of 4, where
// reading through a uint32_t pointer is not allowed.
uint32_t PixelAt(const BYTE* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Each test gets a new engine, so a changed YUVFormat or a replaced Velmora does not carry over.
// SetUp stops a test whose picture has no image module, since the blends go through it.
class BlendBufferTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(picture().Velmora, nullptr); }
    CPicture& picture() { return *engine_.picture(); }

    // One pixel of src blended onto one pixel of dst.
    uint32_t BlendOne(uint32_t variant, uint32_t src, uint32_t dst, uint32_t tint = 0) {
        // The by-value dst serves as a whole frame of 1 by 1 pixel with a pitch of 4 bytes. The
        // check is an EXPECT because ASSERT cannot be used in a function that returns a value;
        // after a failure the pixel is still returned and compared.
        const RECT rect{0, 0, 1, 1};
        EXPECT_EQ(picture().BlendBuffer(reinterpret_cast<BYTE*>(&dst),
                                        reinterpret_cast<const BYTE*>(&src), 1, 1, 4, 4, 255, tint,
                                        &rect, variant),
                  S_OK);
        return dst;
    }

private:
    EngineHandle engine_;
};

// Variant 0 keeps the frame's alpha and mixes colours by source alpha: 0x80C08040 onto zeros gives
// 192 * 128 / 255 = 96 (0x60), then 0x40 and 0x20. Variants 1 and 2 also produce an alpha, and a
// fully transparent frame pixel adds nothing to the colour, so the source pixel comes out
// unchanged. Onto 0x00108080, variant 0 does count the hidden colour: (192 * 128 + 16 * 127) / 255
// = 104 (0x68).
struct TableRow {
    const char* name;
    uint32_t src, dst;
    uint32_t expected[3];  // for variants 0, 1, 2
};

// The same rules hold in both layouts: only the tint looks at what the channels mean.
const TableRow kTable[] = {
    {"opaque over opaque", 0xFF3366CCu, 0xFF102030u, {0xFF3366CCu, 0xFF3366CCu, 0xFF3366CCu}},
    {"alpha 128 over opaque", 0x80FFFFFFu, 0xFF000000u, {0xFF808080u, 0xFF808080u, 0xFF808080u}},
    {"alpha 0", 0x00FFFFFFu, 0x7F123456u, {0x7F123456u, 0x7F123456u, 0x7F123456u}},
    {"frame alpha under variant 0",
     0xFF804020u,
     0x40000000u,
     {0x40804020u, 0xFF804020u, 0xFF804020u}},
    {"onto zeros", 0x80C08040u, 0x00000000u, {0x00604020u, 0x80C08040u, 0x80C08040u}},
    {"onto transparent AYUV", 0x80C08040u, 0x00108080u, {0x00688060u, 0x80C08040u, 0x80C08040u}},
};

TEST_F(BlendBufferTest, EachVariantFollowsItsRuleInBothLayouts) {
    for (uint32_t yuv : {0u, 1u}) {
        picture().Output.YUVFormat = yuv;
        for (const TableRow& row : kTable)
            for (uint32_t variant = 0; variant < 3; ++variant)
                EXPECT_EQ(BlendOne(variant, row.src, row.dst), row.expected[variant])
                    << row.name << ", variant " << variant << ", YUVFormat " << yuv;
    }
}

// An all-ones tint multiplies by one and changes nothing; 0xFFFF0000 keeps the red 0x33 and clears
// green and blue. The source is opaque, so the three variants agree.
TEST_F(BlendBufferTest, BgraTintMultipliesTheColourChannels) {
    for (uint32_t variant = 0; variant < 3; ++variant) {
        EXPECT_EQ(BlendOne(variant, 0xFF3366CCu, 0xFF000000u, 0xFFFFFFFFu), 0xFF3366CCu);
        EXPECT_EQ(BlendOne(variant, 0xFF3366CCu, 0xFF000000u, 0xFFFF0000u), 0xFF330000u);
    }
}

struct Rgb {
    double r, g, b;
};

// Reads V from the lowest byte, then U, then Y, with U and V centred on 128. The result is neither
// rounded nor clamped, so a channel may come out slightly below 0 or above 255.
Rgb RgbOfAyuv(uint32_t pixel) {
    const double v = (pixel & 0xFF) - 128.0, u = ((pixel >> 8) & 0xFF) - 128.0,
                 y = (pixel >> 16) & 0xFF;
    return {y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u};
}

// A red tint has to turn (200, 150, 100) into about (200, 0, 0), stored as Y 60, U 94, V 228;
// reading back gives r = 60 + 1.402 * 100 = 200.2. Multiplying Y, U and V directly would end far
// from that. The tolerances cover channels rounded to whole numbers, where one step of V alone
// moves red by 1.4.
TEST_F(BlendBufferTest, AyuvTintMultipliesInRgb) {
    picture().Output.YUVFormat = 1;
    const uint32_t source = AyuvPixel(200, 150, 100);
    for (uint32_t variant = 0; variant < 3; ++variant) {
        EXPECT_EQ(BlendOne(variant, source, 0xFF108080u, AyuvPixel(255, 255, 255)), source);
        const Rgb red = RgbOfAyuv(BlendOne(variant, source, 0xFF108080u, AyuvPixel(255, 0, 0)));
        EXPECT_NEAR(red.r, 200.0, 3.0) << variant;
        EXPECT_NEAR(red.g, 0.0, 2.0) << variant;
        EXPECT_NEAR(red.b, 0.0, 2.0) << variant;
    }
}

// The call still returns S_OK, which BlendOne checks; only the pixel shows that nothing was drawn.
TEST_F(BlendBufferTest, UnknownVariantDrawsNothing) {
    EXPECT_EQ(BlendOne(7, 0xFFFFFFFFu, 0x11223344u), 0x11223344u);
}

// Records the blends asked of it instead of drawing.
class SpyVelmora final : public VelmoraStub {
public:
    // The real module is saved by the initialiser before the body puts the spy in its place. The
    // spy is a local of the test, so its destructor gives the module back before the fixture
    // destroys the engine.
    explicit SpyVelmora(CPicture& picture) : picture_(picture), real_(picture.Velmora) {
        picture.Velmora = this;
    }
    ~SpyVelmora() { picture_.Velmora = real_; }

    HRESULT BlendRect(BYTE* dst, const BYTE* src, int32_t w, int32_t h, int32_t dstPitch,
                      int32_t srcPitch, uint8_t, uint32_t, uint32_t, uint32_t, float,
                      float) noexcept override {
        ++calls;
        last = {dst, src, w, h, dstPitch, srcPitch};
        return S_OK;
    }

    struct Call {
        BYTE* dst;
        const BYTE* src;
        int32_t w, h, dstPitch, srcPitch;
    };
    int calls = 0;
    Call last{};

private:
    CPicture& picture_;
    ::Velmora* real_;
};

// Covers zero width, zero height, reversed edges, a place left of and above the frame, and one
// starting at x = 16, just past the last column. Having nothing to draw counts as success, not as
// a bad argument.
TEST_F(BlendBufferTest, EmptyOrOutsideRectanglesCallNothing) {
    SpyVelmora spy(picture());
    std::vector<BYTE> frame(64 * 16), buffer(64 * 16);
    const RECT rects[] = {
        {5, 5, 5, 9}, {5, 5, 9, 5}, {8, 3, 2, 6}, {-10, -10, -1, -1}, {16, 0, 20, 4}};
    for (const RECT& r : rects)
        EXPECT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), 16, 16, 64, 64, 255, 0, &r,
                                        kBlendMix),
                  S_OK);
    EXPECT_EQ(spy.calls, 0);
}

TEST_F(BlendBufferTest, RectangleStartsAtItsByteOffsetWhateverThePitch) {
    SpyVelmora spy(picture());
    // 320 pixels take 1280 bytes, so each row has 2 spare bytes. Rounding the pitch down to 320
    // pixels would put row 2 at byte 2560 instead of 2564.
    const int32_t pitch = 1282;  // not a whole number of pixels
    std::vector<BYTE> frame(size_t(pitch) * 8), buffer(size_t(pitch) * 8);
    const RECT rect{3, 2, 10, 6};
    ASSERT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), 320, 8, pitch, pitch, 255, 0,
                                    &rect, kBlendMix),
              S_OK);
    // Stops here if there was no call, because last would then hold only null pointers and zeros.
    ASSERT_EQ(spy.calls, 1);
    EXPECT_EQ(spy.last.dst, frame.data() + 2 * 1282 + 3 * 4);
    EXPECT_EQ(spy.last.src, buffer.data() + 2 * 1282 + 3 * 4);
    EXPECT_EQ(spy.last.w, 7);
    EXPECT_EQ(spy.last.h, 4);
    EXPECT_EQ(spy.last.dstPitch, pitch);
    EXPECT_EQ(spy.last.srcPitch, pitch);
}

TEST_F(BlendBufferTest, RectangleReachingPastTheFrameIsClipped) {
    const int32_t w = 16, h = 8, pitch = 72;
    GuardedFrame frame(w, h, pitch), buffer(w, h, pitch);
    FillPixels(frame.data(), w, h, pitch, 0xFF000000u);
    FillPixels(buffer.data(), w, h, pitch, 0xFFFFFFFFu);
    // Right and bottom lie outside the 16 by 8 frame, so the drawn part is {10, 4, 16, 8}, 6
    // pixels by 4. Both its first and last pixel have to turn white while the rest keeps its fill.
    const RECT rect{10, 4, 40, 20};
    ASSERT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), w, h, pitch, pitch, 255, 0, &rect,
                                    kBlendSource),
              S_OK);
    EXPECT_EQ(PixelAt(frame.at(w - 1, h - 1)), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(frame.at(10, 4)), 0xFFFFFFFFu);
    EXPECT_EQ(CountChangedOutside(frame.data(), w, h, pitch, {10, 4, w, h}, 0xFF000000u), 0);
}

// Each call spoils one argument: the frame, the buffer, the width, the frame's pitch, then the
// rectangle.
TEST_F(BlendBufferTest, BadArgumentsAreRefused) {
    std::vector<BYTE> frame(64), buffer(64);
    const RECT rect{0, 0, 1, 1};
    EXPECT_EQ(picture().BlendBuffer(nullptr, buffer.data(), 4, 4, 16, 16, 255, 0, &rect, 0),
              E_INVALIDARG);
    EXPECT_EQ(picture().BlendBuffer(frame.data(), nullptr, 4, 4, 16, 16, 255, 0, &rect, 0),
              E_INVALIDARG);
    EXPECT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), 0, 4, 16, 16, 255, 0, &rect, 0),
              E_INVALIDARG);
    EXPECT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), 4, 4, 0, 16, 255, 0, &rect, 0),
              E_INVALIDARG);
    EXPECT_EQ(picture().BlendBuffer(frame.data(), buffer.data(), 4, 4, 16, 16, 255, 0, nullptr, 0),
              E_INVALIDARG);
}

}  // namespace
